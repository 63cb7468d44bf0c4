/*
 * Wraps a window-modal QProgressDialog on a fixed 0–1000 scale. step maps done/total onto that
 * scale and processes events, so windows repaint and Cancel is noticed. It then reports whether to
 * go on. The dialog is held through a QPointer, so a dialog deleted by its parent counts as
 * cancelled.
 */
#include "window_kit/save_progress.h"

#include <algorithm>

#include <QCoreApplication>
#include <QProgressDialog>

namespace window_kit {

namespace {
constexpr int steps = 1000;
}

SaveProgress::SaveProgress(QWidget* parent, const QString& label, int show_after_ms)
    : dialog_(new QProgressDialog(label, QStringLiteral("Cancel"), 0, steps, parent)) {
    dialog_->setObjectName(QString::fromLatin1(object_name));
    dialog_->setWindowTitle(parent ? parent->windowTitle() : label);
    dialog_->setWindowModality(Qt::WindowModal);
    // With both off, a bar that reaches its end neither hides nor resets while the save is
    // finishing.
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setMinimumDuration(show_after_ms);
    dialog_->setValue(0);
}

SaveProgress::~SaveProgress() { delete dialog_.data(); }

bool SaveProgress::step(std::size_t done, std::size_t total) {
    // For example, 50 of 200 sets 250. done is clamped to total, and a total of 0 leaves the bar
    // as it was.
    if (dialog_ && total > 0) dialog_->setValue(int(std::min(done, total) * steps / total));
    // The bar lets the windows draw once it is shown; before that the save does so itself.
    QCoreApplication::processEvents();
    return !stopped_ && !cancelled();
}

bool SaveProgress::cancelled() const { return cancelled_ || !dialog_ || dialog_->wasCanceled(); }

}  // namespace window_kit
