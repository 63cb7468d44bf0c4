#pragma once
// A single-line box that selects its whole text whenever it gets the focus, by Tab or by mouse,
// so that the next key typed replaces what it holds.

#include <QLineEdit>

namespace mervak_win {

class TextBox final : public QLineEdit {
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The click that brought the focus would put the cursor where it landed, after the focus
    // event; the selection is made again once that click has been handled.
    bool select_after_click_ = false;
};

}  // namespace mervak_win
