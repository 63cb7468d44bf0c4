/*
 * Runs one save at a time. save registers its own SaveProgress in progress_ while make runs, so
 * stop and cancel, called from the window's event handlers during the progress steps, reach it.
 * progress_ is cleared before anything is written. A cancelled save returns quietly, and a stopped
 * one returns the window's message. Only non-empty bytes go to replace_file. save_buttons and
 * tell_save_result wire the window's foot buttons and report failures.
 */
#include "window_kit/save_with_progress.h"

#include <filesystem>
#include <string_view>
#include <utility>

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QWidget>

#include "platform/file_replace.h"
#include "window_kit/message_presenter.h"
#include "window_kit/save_progress.h"
#include "window_kit/window_access.h"

namespace window_kit {

SaveWithProgress::SaveWithProgress(QWidget& window, QString busy, QString stopped)
    : window_(window), busy_(std::move(busy)), stopped_(std::move(stopped)) {}

SaveResult SaveWithProgress::save(const QString& path, const Make& make, QString& err) {
    // A save under way lets the window answer keys: a second one must not start meanwhile.
    if (progress_) {
        err = busy_;
        return SaveResult::failed;
    }
    SaveProgress progress(&window_, QStringLiteral("Saving %1...").arg(QFileInfo(path).fileName()),
                          show_after_ms_);
    // progress_ points at this local and is cleared at once after make returns, so stop and cancel
    // after that do nothing.
    progress_ = &progress;
    std::string failure;
    const QByteArray bytes = make(progress, failure);
    progress_ = nullptr;
    // Nothing is written once the save has ended early; Cancel asked for that, so it says nothing.
    if (progress.cancelled()) return SaveResult::cancelled;
    if (progress.stopped()) {
        err = stopped_;
        return SaveResult::failed;
    }
    // Empty bytes skip the write. err then carries whatever make put in failure.
    if (!bytes.isEmpty() &&
        platform::replace_file(std::filesystem::path(path.toStdU16String()),
                               std::string_view(bytes.constData(), std::size_t(bytes.size())),
                               platform::Whose::person, failure))
        return SaveResult::saved;
    err = QString::fromUtf8(failure.data(), qsizetype(failure.size()));
    return SaveResult::failed;
}

void SaveWithProgress::stop() {
    if (progress_) progress_->stop();
}

void SaveWithProgress::cancel() {
    if (progress_) progress_->cancel();
}

void tell_save_result(MessagePresenter& presenter, QWidget& window, const QString& caption,
                      const QString& what, SaveResult result, const QString& err) {
    // Only a failure speaks; saved and cancelled results show nothing.
    if (result == SaveResult::failed)
        presenter.show_message(&window, caption, what + QStringLiteral("\n\n") + err);
}

SaveButtons save_buttons(QWidget& window, const QString& save_name, const QString& save_tip,
                         const QString& close_name, const std::function<void()>& save) {
    SaveButtons buttons;
    buttons.save = new QPushButton(QStringLiteral("Save..."), &window);
    buttons.save->setObjectName(QStringLiteral("save"));
    buttons.save->setAccessibleName(save_name);
    buttons.save->setToolTip(save_tip);
    buttons.close = new QPushButton(QStringLiteral("Close"), &window);
    buttons.close->setObjectName(QStringLiteral("close"));
    buttons.close->setAccessibleName(close_name);
    buttons.close->setToolTip(QStringLiteral("Close this window (Esc)"));
    press_on_enter(*buttons.save);
    press_on_enter(*buttons.close);
    QObject::connect(buttons.save, &QPushButton::clicked, &window, save);
    // Ctrl+S runs the same save callback as the button. Both connections use the window as
    // context, so they end with it.
    QObject::connect(new QShortcut(QKeySequence::Save, &window), &QShortcut::activated, &window, save);
    QObject::connect(buttons.close, &QPushButton::clicked, &window, &QWidget::close);
    buttons.row = new QHBoxLayout;
    buttons.row->addStretch();
    buttons.row->addWidget(buttons.save);
    buttons.row->addWidget(buttons.close);
    return buttons;
}

}  // namespace window_kit
