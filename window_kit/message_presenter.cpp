/*
 * Shows a modal box with one OK button and no icon, blocking until closed.
 */
#include "window_kit/message_presenter.h"

#include <QMessageBox>

namespace window_kit {

void DialogPresenter::show_message(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

}  // namespace window_kit
