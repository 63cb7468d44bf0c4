// The window helpers on a small window of their own, offscreen: the window's role for screen
// readers, Return and Enter on buttons, the focus ring, and when text boxes select their text.

#include "window_kit/window_access.h"

#include <memory>

#include <QAccessible>
#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "test_support/qt/focus_arrival.h"

using test_support::Arrival;

namespace {

// A small fixed layout that the tests below depend on: the check box sits at the window's top-left
// corner, the text boxes are beside it, and the button fills the bottom strip, so each test can
// reason about edges and focus order.
class ToolWindow final : public QWidget {
    Q_OBJECT

public:
    ToolWindow() {
        window_kit::expose_as_window(*this);
        setWindowTitle(QStringLiteral("Tool"));
        resize(300, 120);
        tick = new QCheckBox(this);
        tick->setGeometry(0, 0, 17, 17);
        first = new window_kit::SelectingLineEdit(QStringLiteral("First box"), this);
        first->setGeometry(24, 0, 120, 19);
        second = new window_kit::SelectingLineEdit(QStringLiteral("Second box"), this);
        second->setGeometry(24, 24, 120, 19);
        notes = new window_kit::SelectingPlainTextEdit(QStringLiteral("Example line"), this);
        notes->setGeometry(150, 0, 150, 60);
        notes->setTabChangesFocus(true);
        // The multi-line box selects on focus only while it still holds exactly its example text;
        // once the text differs, focus leaves the cursor where it lands, as
        // multi_line_box_keeps_a_text_of_the_users_own checks.
        notes->select_only_while([this] { return notes->toPlainText() == QStringLiteral("Example line"); });
        button = new QPushButton(QStringLiteral("Run"), this);
        // 0 + 300 and 90 + 30 reach the window's right and bottom edges (300 by 120), so any ring
        // drawn around the button would fall outside the window; the focus ring test expects it
        // inside the button instead.
        button->setGeometry(0, 90, 300, 30);  // against the window's edges, as the designs have buttons
        window_kit::press_on_enter(*button);
        // The ring is built last, after every control it may follow already exists.
        ring = new window_kit::FocusRing(*this);
    }

    // The controls are created with the window as their Qt parent, so destroying the window
    // deletes them; these are non-owning handles.
    QCheckBox* tick;
    window_kit::SelectingLineEdit* first;
    window_kit::SelectingLineEdit* second;
    window_kit::SelectingPlainTextEdit* notes;
    QPushButton* button;
    window_kit::FocusRing* ring;
};

// Only the line and multi-line text boxes may be passed: anything not a QLineEdit is treated as a
// QPlainTextEdit by the static_cast.
QString selected_text(QWidget* box) {
    if (auto* line = qobject_cast<QLineEdit*>(box)) return line->selectedText();
    return static_cast<QPlainTextEdit*>(box)->textCursor().selectedText();
}

// Same precondition as selected_text: a QLineEdit or a QPlainTextEdit only.
QString text_of(QWidget* box) {
    if (auto* line = qobject_cast<QLineEdit*>(box)) return line->text();
    return static_cast<QPlainTextEdit*>(box)->toPlainText();
}

}  // namespace

// Registers Arrival with Qt's type system so it can be a QTest data column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(test_support::Arrival)

class WindowAccessTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function and every data row, so each starts from a new, active
    // window; focus handling depends on the window being active, hence the wait.
    void init() {
        window_ = std::make_unique<ToolWindow>();
        window_->show();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }
    // Destroys the window after each test so no focus or text state carries into the next.
    void cleanup() { window_.reset(); }

    void window_is_exposed_as_a_window_named_by_its_caption() {
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(window_.get());
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Tool"));
        // The ring is drawing, not a control: only the five controls are children.
        window_->tick->setFocus();
        // The child count is taken while the ring is showing, so a visible ring must still not
        // count: five means tick, first, second, notes and button.
        QVERIFY(window_->ring->isVisible());
        QCOMPARE(window->childCount(), 5);
        for (int i = 0; i < window->childCount(); ++i) QVERIFY(window->child(i)->object() != window_->ring);

        // Only the classes asked for: any other plain window stays what Qt makes of it.
        QWidget plain;
        plain.setWindowTitle(QStringLiteral("Plain"));
        // This widget never goes through expose_as_window, so its role must stay Qt's default.
        QVERIFY(QAccessible::queryAccessibleInterface(&plain)->role() != QAccessible::Window);
    }

    // A plain line is a "frame" to screen readers, which is what they call a window.
    void separator_is_exposed_as_a_separator() {
        window_kit::Separator line(window_.get());
        QCOMPARE(QAccessible::queryAccessibleInterface(&line)->role(), QAccessible::Separator);
        QFrame plain(window_.get());
        plain.setFrameShape(QFrame::HLine);
        // A horizontal-line QFrame looks the same but keeps Qt's own role; only the Separator
        // class changes it.
        QVERIFY(QAccessible::queryAccessibleInterface(&plain)->role() != QAccessible::Separator);
    }

    // Each row gives a key, its modifiers, whether the press is an auto-repeat, and how many
    // clicks the button must emit; for example, Ctrl+Return gives 0.
    void return_and_enter_press_the_focused_button_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("auto_repeat");
        QTest::addColumn<int>("clicks");

        QTest::newRow("return") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << false << 1;
        QTest::newRow("keypad_enter")
            << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << false << 1;
        QTest::newRow("space_as_before") << int(Qt::Key_Space) << Qt::KeyboardModifiers() << false << 1;
        QTest::newRow("repeats_of_a_held_return_press_no_more")
            << int(Qt::Key_Return) << Qt::KeyboardModifiers() << true << 0;
        QTest::newRow("ctrl_return_is_not_a_press")
            << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier) << false << 0;
        QTest::newRow("shift_enter_is_not_a_press")
            << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::KeypadModifier) << false
            << 0;
    }
    void return_and_enter_press_the_focused_button() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, auto_repeat);
        QFETCH(int, clicks);
        QSignalSpy clicked(window_->button, &QPushButton::clicked);
        window_->button->setFocus(Qt::TabFocusReason);

        // QTest::keyClick sends a fresh press and release; a held key is imitated by one press
        // built with its auto-repeat flag set and sent directly, with no release.
        if (auto_repeat) {
            // The repeats of a key held down since before the focus came here.
            QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), true);
            QApplication::sendEvent(window_->button, &press);
        } else {
            QTest::keyClick(window_->button, static_cast<Qt::Key>(key), modifiers);
        }

        // The space row confirms the button's usual activation still gives exactly one click
        // alongside the new Return and Enter handling.
        QCOMPARE(clicked.size(), clicks);
    }

    void enter_leaves_other_controls_alone() {
        window_->tick->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window_->tick, Qt::Key_Return);
        // Return reaches the check box but must not toggle it: only buttons treat Return as a
        // press.
        QVERIFY(!window_->tick->isChecked());
    }

    void focus_ring_follows_buttons_and_check_boxes() {
        window_kit::FocusRing* ring = window_->ring;
        const QColor highlight = window_->palette().color(QPalette::Active, QPalette::Highlight);
        // Grabs the window afresh on every call, so each pixel read reflects the ring's current
        // position.
        auto ring_pixel = [&](QPoint at) { return window_->grab().toImage().pixelColor(at); };

        window_->tick->setFocus(Qt::TabFocusReason);
        QCOMPARE(ring->target(), window_->tick);
        QVERIFY(ring->isVisible());
        // Around the box, outside it, within the window; the top edge of the window is the limit.
        QVERIFY(ring->geometry().contains(window_->tick->geometry().center()));
        // The check box starts at y 0, so a ring drawn outside it is cut at the window's top
        // rather than given a negative top.
        QCOMPARE(ring->geometry().top(), 0);
        QVERIFY(ring->geometry().bottom() > window_->tick->geometry().bottom());
        // The ring's left edge, at its vertical middle, must be painted in the active palette's
        // highlight colour.
        QCOMPARE(ring_pixel(QPoint(ring->geometry().left(), ring->geometry().center().y())), highlight);

        window_->first->setFocus(Qt::TabFocusReason);
        QVERIFY(!ring->isVisible());
        // A text box is neither button nor check box, so the ring hides and drops its target.
        QCOMPARE(ring->target(), nullptr);

        window_->button->setFocus(Qt::TabFocusReason);
        QVERIFY(ring->isVisible());
        QVERIFY(window_->button->geometry().contains(ring->geometry()));
        // The window is 120 high, so the last row is 119; the ring's bottom must stay above it,
        // inside the button.
        QVERIFY(ring->geometry().bottom() < window_->height() - 1);
        QCOMPARE(ring_pixel(QPoint(ring->geometry().center().x(), ring->geometry().bottom())), highlight);

        // Another window in front: no focus to show here until the window is back.
        {
            // The scope ends the other window's life; while it is active, the tool window has no
            // focus to show.
            test_support::OtherWindow other;
            QVERIFY(other.active());
            QVERIFY(!ring->isVisible());
        }
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        // Polled, because showing the ring again may follow activation only after further events
        // are processed.
        QTRY_VERIFY(ring->isVisible());
        QCOMPARE(ring->target(), window_->button);
    }

    // Rows give the box to focus, the control that had focus before, how focus arrives, and
    // whether the box's whole text must end up selected.
    void selection_when_the_focus_comes_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("previous");  // the control with the focus before
        QTest::addColumn<Arrival>("arrival");
        QTest::addColumn<bool>("selects");

        QTest::newRow("tab") << "second"
                             << "first" << Arrival::tab << true;
        QTest::newRow("backtab") << "second"
                                 << "notes" << Arrival::backtab << true;
        QTest::newRow("click") << "second"
                               << "first" << Arrival::click << true;
        QTest::newRow("click_into_the_box_that_has_the_focus") << "second"
                                                               << "second" << Arrival::click << false;
        QTest::newRow("first_click_before_the_window_is_active")
            << "second"
            << "tick" << Arrival::click_then_activation << true;
        QTest::newRow("back_into_another_box_without_window_manager")
            << "second"
            << "first" << Arrival::click_then_activation << true;
        QTest::newRow("back_into_another_box_with_window_manager")
            << "second"
            << "first" << Arrival::activation_then_click << true;
        QTest::newRow("back_from_a_button_without_window_manager")
            << "first"
            << "button" << Arrival::click_then_activation << true;
        QTest::newRow("back_into_the_same_box_without_window_manager")
            << "second"
            << "second" << Arrival::click_then_activation << false;
        QTest::newRow("back_into_the_same_box_with_window_manager")
            << "second"
            << "second" << Arrival::activation_then_click << false;
        QTest::newRow("multi_line_example_by_tab") << "notes"
                                                   << "second" << Arrival::tab << true;
        QTest::newRow("multi_line_example_by_click_without_window_manager")
            << "notes"
            << "second" << Arrival::click_then_activation << true;
    }
    void selection_when_the_focus_comes() {
        QFETCH(QString, box);
        QFETCH(QString, previous);
        QFETCH(Arrival, arrival);
        QFETCH(bool, selects);
        // Names come from the data rows and are mapped to controls by control().
        QWidget* target = control(box);
        const QString before = text_of(target);

        QVERIFY(test_support::bring_focus(*target, *control(previous), arrival));

        QCOMPARE(QApplication::focusWidget(), target);
        if (selects) {
            // With a selection, the whole earlier text is selected, so typing "18" replaces it
            // entirely.
            QCOMPARE(selected_text(target), before);
            QTest::keyClicks(target, "18");
            QCOMPARE(text_of(target), QStringLiteral("18"));
        } else {
            QCOMPARE(selected_text(target), QString());
            QTest::keyClicks(target, "18");
            // Without a selection, typing inserts: "Second box" is 10 characters, so 12 are
            // expected; the actual text is printed on failure.
            QVERIFY2(text_of(target).size() == before.size() + 2, qPrintable(text_of(target)));
        }
    }

    void return_by_keyboard_keeps_the_cursor_where_it_was() {
        window_->second->setFocus(Qt::TabFocusReason);
        // The cursor is placed at 3 inside "Second box" before focus leaves and returns by
        // keyboard.
        window_->second->setCursorPosition(3);
        QVERIFY(test_support::bring_focus(*window_->second, *window_->second, Arrival::return_by_keyboard));
        QCOMPARE(QApplication::focusWidget(), window_->second);
        QVERIFY(!window_->second->hasSelectedText());
        QCOMPARE(window_->second->cursorPosition(), 3);
    }

    // Shown and activated for the first time, the window gives its first box the focus: typing at
    // once replaces what the box holds.
    void first_activation_selects_the_first_box() {
        // A separate window, not window_, so this is its first show and first activation.
        ToolWindow fresh;
        // With the check box hidden, the first text box must be the control that receives focus on
        // first activation, as the comparison below requires.
        fresh.tick->hide();
        fresh.show();
        fresh.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fresh));
        QCOMPARE(QApplication::focusWidget(), fresh.first);
        QCOMPARE(fresh.first->selectedText(), QStringLiteral("First box"));

        // The user has not been in the box yet: the first click into it keeps the text selected, as
        // a click that brings the focus would; the next one places the cursor.
        test_support::click_into(*fresh.first);
        // The first click keeps the whole text selected; only the second click places the cursor
        // and clears the selection.
        QCOMPARE(fresh.first->selectedText(), QStringLiteral("First box"));
        test_support::click_into(*fresh.first);
        QVERIFY(!fresh.first->hasSelectedText());
    }

    void empty_box_takes_the_focus_quietly() {
        window_->second->clear();
        QVERIFY(test_support::bring_focus(*window_->second, *window_->first, Arrival::tab));
        // An empty box has nothing to select, and typing "7" still gives exactly "7".
        QCOMPARE(window_->second->selectedText(), QString());
        QTest::keyClicks(window_->second, "7");
        QCOMPARE(window_->second->text(), QStringLiteral("7"));
    }

    // A text of the user's own is not the example: the focus leaves the cursor where it lands.
    void multi_line_box_keeps_a_text_of_the_users_own() {
        // Any text other than the example makes the selection predicate false, so none of the
        // three arrivals below may select.
        window_->notes->setPlainText(QStringLiteral("Ann 30 F 20 30 12 0\nBob 41 M 31 40 13 5"));
        for (Arrival arrival : {Arrival::tab, Arrival::click, Arrival::click_then_activation}) {
            QVERIFY(test_support::bring_focus(*window_->notes, *window_->second, arrival));
            QCOMPARE(QApplication::focusWidget(), window_->notes);
            QVERIFY(!window_->notes->textCursor().hasSelection());
        }
    }

private:
    // Any name not listed falls through to the button, which is how the "button" data row finds
    // it.
    QWidget* control(const QString& name) const {
        if (name == "tick") return window_->tick;
        if (name == "first") return window_->first;
        if (name == "second") return window_->second;
        if (name == "notes") return window_->notes;
        return window_->button;
    }

    std::unique_ptr<ToolWindow> window_;
};

// QTEST_MAIN creates the application and runs the private slots with their data rows; the moc
// include is needed because Q_OBJECT classes are declared in this file.
QTEST_MAIN(WindowAccessTest)
#include "window_access_test.moc"
