#include "test_support/qt/modal_guard.h"

#include <utility>

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QWidget>

namespace test_support {

ModalGuard::ModalGuard() { QCoreApplication::instance()->installEventFilter(this); }

ModalGuard::~ModalGuard() {
    if (QCoreApplication* application = QCoreApplication::instance()) application->removeEventFilter(this);
}

QStringList ModalGuard::take_seen() { return std::exchange(seen_, {}); }

bool ModalGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show) return false;
    if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && !answer_) {
        seen_ << dialog->windowTitle();
        // Queued: the dialog's own exec() must have started for reject() to end it.
        QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
    } else if (dialog) {
        // Queued: the dialog's own exec() must have started for an answer or reject() to end it.
        QMetaObject::invokeMethod(
            dialog,
            [this, dialog] {
                if (answer_ && answer_(*dialog)) return;
                seen_ << dialog->windowTitle();
                dialog->reject();
            },
            Qt::QueuedConnection);
    } else if (auto* widget = qobject_cast<QWidget*>(watched);
               widget && widget->isWindow() && widget->isModal()) {
        seen_ << widget->windowTitle();
        QMetaObject::invokeMethod(widget, &QWidget::close, Qt::QueuedConnection);
    }
    return false;
}

}  // namespace test_support
