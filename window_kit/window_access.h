#pragma once
// What a person expects of a desktop window beyond its design: screen readers meet the window as
// a window, Return and Enter press the focused button, the focus can be seen on buttons and check
// boxes, and text boxes select their whole text whenever the focus comes to them, so that typing
// replaces what they hold.

#include <functional>
#include <utility>

#include <QFocusEvent>
#include <QFocusFrame>
#include <QFrame>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPoint>
#include <QPointer>

class QAbstractButton;

namespace window_kit {

/// Makes screen readers meet `window` as a window named by its caption; a plain top-level widget
/// is otherwise exposed as an anonymous filler. Applies to every window of the same class; call it
/// first thing in the constructor, before the caption is set.
void expose_as_window(QWidget& window);

/// A sunken horizontal line between two parts of a window, which screen readers meet as a
/// separator rather than as a frame.
class Separator final : public QFrame {
    Q_OBJECT

public:
    explicit Separator(QWidget* parent);
};

/// Lets Return and Enter press `button` while it has the focus, as the space bar does.
void press_on_enter(QAbstractButton& button);

/// A ring in the desktop's highlight colour around the window's push button or check box that has
/// the focus. Styles draw that focus faintly or, on a check box without a caption, not at all.
class FocusRing final : public QFocusFrame {
    Q_OBJECT

public:
    /// Follows the focus among `window`'s controls; a child of the window, deleted with it.
    explicit FocusRing(QWidget& window);

    /// The control the ring is drawn around, while one of this window's buttons has the focus.
    QWidget* target() const { return target_; }

    static constexpr int thickness = 2;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void follow(QWidget* focused);

    QWidget& window_;
    QPointer<QWidget> target_;
};

/// When a text box selects its whole text, from the focus and mouse events it receives. A click
/// that brings the focus selects as well as Tab does, also when the window was not active: without
/// a window manager such a click reaches the box first and the window is activated only afterwards.
/// So do the focus that a window's first activation gives and the first click into the box that
/// got it. Coming back to the window by the keyboard, or by clicking into the box that had the
/// focus when the window was left, keeps the cursor where the user left it.
class FocusSelection {
public:
    /// The focus arrived for `reason`; true when the text is to be selected now.
    bool focus_in(Qt::FocusReason reason);
    /// The window lost its activation; `had_focus` tells whether this box had the window's focus.
    void window_deactivated(bool had_focus);
    /// A mouse button went down at `at`, after the box handled it; `window_active` at that moment.
    bool pressed(bool window_active, QPoint at);
    /// The button came up at `at`, after the box handled it.
    bool released(QPoint at);

private:
    bool click_brought_focus_ = false;  // select again once the click itself has placed the cursor
    bool first_click_selects_ = false;  // the focus came with the window, not from the user
    bool had_focus_when_window_left_ = false;
    QPoint pressed_at_;
};

/// A text box (QLineEdit or QPlainTextEdit) that selects its whole text whenever it gets the focus.
template <typename Box>
class SelectingBox final : public Box {
public:
    using Box::Box;

    /// Selects only while `condition` holds; by default always.
    void select_only_while(std::function<bool()> condition) { condition_ = std::move(condition); }

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::WindowDeactivate)
            selection_.window_deactivated(this->window()->focusWidget() == this);
        return Box::event(event);
    }
    void focusInEvent(QFocusEvent* event) override {
        Box::focusInEvent(event);
        if (selection_.focus_in(event->reason())) select();
    }
    void mousePressEvent(QMouseEvent* event) override {
        Box::mousePressEvent(event);
        if (selection_.pressed(this->isActiveWindow(), event->position().toPoint())) select();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        Box::mouseReleaseEvent(event);
        if (selection_.released(event->position().toPoint())) select();
    }

private:
    void select() {
        if (!condition_ || condition_()) this->selectAll();
    }

    FocusSelection selection_;
    std::function<bool()> condition_;
};

using SelectingLineEdit = SelectingBox<QLineEdit>;
using SelectingPlainTextEdit = SelectingBox<QPlainTextEdit>;

}  // namespace window_kit
