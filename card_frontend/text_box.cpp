#include "card_frontend/text_box.h"

#include <QFocusEvent>
#include <QMouseEvent>

namespace mervak_win {

void TextBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Coming back to the window or from a menu keeps the cursor where the user left it.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
    selectAll();
    select_after_click_ = event->reason() == Qt::MouseFocusReason;
}

void TextBox::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    if (select_after_click_) selectAll();
    select_after_click_ = false;
}

}  // namespace mervak_win
