#pragma once
// The ways the focus comes to a text box in a real window, played offscreen for window tests: by the
// keyboard, by a click into the active window, and by a click into a window that another window
// had covered, with the window manager activating the window before the click reaches the box, or,
// without a window manager, only after it.

#include <QAbstractScrollArea>
#include <QApplication>
#include <QTest>
#include <QWidget>

namespace test_support {

enum class Arrival {
    tab,
    backtab,
    click,
    click_then_activation,  // back from another window without a window manager
    activation_then_click,  // back from another window with a window manager
    return_by_keyboard,     // back from another window to the control that had the focus
};

/// Another window in front of the program's, active while it exists.
class OtherWindow {
public:
    OtherWindow() {
        widget_.setWindowTitle(QStringLiteral("another program"));
        widget_.resize(100, 50);
        widget_.show();
        widget_.activateWindow();
        active_ = QTest::qWaitForWindowActive(&widget_);
    }
    bool active() const { return active_; }

private:
    QWidget widget_;
    bool active_ = false;
};

/// Where a click into `box` lands: the scroll area's viewport for a multi-line box.
inline QWidget* click_target(QWidget& box) {
    if (auto* area = qobject_cast<QAbstractScrollArea*>(&box)) return area->viewport();
    return &box;
}

/// Clicks near the end of the first line, away from where a selection made by the click would start.
inline void click_into(QWidget& box) {
    QWidget* target = click_target(box);
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(target->width() - 6, qMin(8, target->height() / 2)));
}

/// Brings the focus to `box` as `how` says; `previous` is the control that has the focus first
/// (for Tab, the control before the box; for Backtab, the one after it). False when the window
/// could not be made active as the arrival needs.
inline bool bring_focus(QWidget& box, QWidget& previous, Arrival how) {
    QWidget* window = box.window();
    if (QApplication::focusWidget() != &previous) previous.setFocus(Qt::OtherFocusReason);
    switch (how) {
        case Arrival::tab:
            QTest::keyClick(&previous, Qt::Key_Tab);
            return true;
        case Arrival::backtab:
            QTest::keyClick(&previous, Qt::Key_Backtab, Qt::ShiftModifier);
            return true;
        case Arrival::click:
            click_into(box);
            return true;
        case Arrival::click_then_activation: {
            {
                OtherWindow other;
                if (!other.active()) return false;
                click_into(box);
            }
            window->activateWindow();
            return QTest::qWaitForWindowActive(window);
        }
        case Arrival::activation_then_click: {
            {
                OtherWindow other;
                if (!other.active()) return false;
            }
            window->activateWindow();
            if (!QTest::qWaitForWindowActive(window)) return false;
            click_into(box);
            return true;
        }
        case Arrival::return_by_keyboard: {
            {
                OtherWindow other;
                if (!other.active()) return false;
            }
            window->activateWindow();
            return QTest::qWaitForWindowActive(window);
        }
    }
    return false;
}

}  // namespace test_support
