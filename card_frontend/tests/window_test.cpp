// The main window and the explanation window, offscreen, with recording fakes for the launcher and
// the message boxes.

#include <memory>
#include <optional>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTimer>

#include "card_frontend/application_font.h"
#include "card_frontend/form1.h"
#include "card_frontend/form2.h"
#include "test_support/files.h"
#include "test_support/qt/control.h"
#include "test_support/qt/focus_arrival.h"
#include "test_support/qt/modal_guard.h"
#include "test_support/qt/printers.h"
#include "test_support/qt/recording_fakes.h"
#include "test_support/qt/spoken_controls.h"
#include "test_support/system.h"
#include "window_kit/system_colours.h"
#include "window_kit/window_access.h"

using mervak_win::Form1;
using mervak_win::Form2;
using test_support::Arrival;
using test_support::control;
using test_support::RecordingLauncher;
using test_support::RecordingPresenter;
using test_support::Spoken;

namespace {

// Lists the order Tab should visit the controls when all six rows are ticked: each row's check box
// and then its four boxes (30 names), then the seven controls along the bottom, 37 names in all.
// The focus tests also use it to find the control before or after a box.
const QStringList tab_chain = [] {
    QStringList names;
    // The rows are built in order, so a row's check box comes just before its name box. Row 2's
    // check box therefore follows CHARGE_1.
    for (int n = 1; n <= 6; ++n)
        names << QString("Check%1").arg(n) << QString("NAME_%1").arg(n) << QString("INTEREST_%1").arg(n)
              << QString("DEBT_%1").arg(n) << QString("CHARGE_%1").arg(n);
    // These bottom controls follow CHARGE_6 in Tab order, not in order of position: High_debts
    // comes before High_priority.
    return names << "Payments"
                 << "High_debts"
                 << "High_priority"
                 << "GO"
                 << "howto_read"
                 << "help_high_debts"
                 << "help_high_priority";
}();

// Gives the four boxes of row n that its check box enables or disables. The check box itself is
// left out because it stays enabled whatever its state.
QStringList row_boxes(int n) {
    return {QString("NAME_%1").arg(n), QString("INTEREST_%1").arg(n), QString("DEBT_%1").arg(n),
            QString("CHARGE_%1").arg(n)};
}

// What a screen reader says of each control, by the control's design name.
const QMap<QString, Spoken> spoken = [] {
    // The map is keyed by design name, and QMap keeps its keys sorted. Comparing its keys() with
    // those heard therefore shows that no control is missing and none is extra.
    QMap<QString, Spoken> controls;
    for (int n = 1; n <= 6; ++n) {
        // The trailing space lets each box's name read, for example, "Card 3 name".
        const QString card = QString("Card %1 ").arg(n);
        controls[QString("Check%1").arg(n)] = {
            QString("Use card %1").arg(n),
            QString("While ticked, card %1 is part of the plan and its boxes can be filled in").arg(n)};
        controls[QString("NAME_%1").arg(n)] = {card + "name", "Name of Credit Card (No spaces)"};
        controls[QString("INTEREST_%1").arg(n)] = {card + "interest rate in percent",
                                                   "Interest rate (Ex 9.2)"};
        controls[QString("DEBT_%1").arg(n)] = {card + "debt in dollars", "Amount of debt. (Ex. 1500.00)"};
        controls[QString("CHARGE_%1").arg(n)] = {card + "charge limit in dollars",
                                                 "Max amount you can charge to the card."};
    }
    // The line has a name but an empty description. Its role is checked separately as a separator.
    controls["Line1"] = {"Line between the cards and the budget", ""};
    controls["Payments"] = {"Monthly payment",
                            "The amount paid on all cards together each month, in dollars"};
    controls["High_debts"] = {"Part of the monthly payment for high debts",
                              "Amount of your payment to be a high debt cache"};
    controls["High_priority"] = {"Part of the monthly payment for high-priority cards",
                                 "Amount of your payment to be a High Priority cache"};
    controls["GO"] = {"GO: work out the payoff plan and show it", "Let it go to work!"};
    controls["howto_read"] = {"How to Read the output", "The output text explained"};
    controls["help_high_debts"] = {"High Debts? Explained", "What's a High Debt?"};
    controls["help_high_priority"] = {"High Priority? Explained", "What's a High Priority?"};
    return controls;
}();

// The help texts are compared whole. Any change to the wording of a help box must be made here
// too.
const char* const high_debts_text =
    "High Debts are determined if they are above $500.00. if so, this amount is divided by ALL that "
    "qualify. If none qualify, it pools back with the main pool. In this way, the payments can be "
    "divided to pay off larger sums and help avoid longer terms of interest and loss of money.";
const char* const high_priority_text =
    "High Priority, is determined merely if the interest returned from this (or any) month is above $5.00. "
    "The High Priority, is divided to all that qualify for this. If none qualify, it pools back with the "
    "main pool. This is to help reduce your debts to under $5 interest per each, if it's not a high "
    "priority, it will probably be paid off very soon.";

}  // namespace

// Registering the type lets Arrival be a column of test data and be read back with QFETCH.
Q_DECLARE_METATYPE(test_support::Arrival)

class WindowTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before any test, so that the geometry and text-fit checks measure with the
    // program's own font.
    void initTestCase() { mervak_win::use_application_font(*qApp); }

    // Runs before each test function and before each of its data rows. Every test gets a new
    // scratch folder as its current folder, so files written by GO land there and nothing carries
    // over between tests.
    void init() {
        // The scratch folder is made before it is entered, and cleanup undoes these steps in
        // reverse order.
        scratch_ = std::make_unique<test_support::ScratchDir>();
        folder_.emplace(scratch_->path());
        // The form is built on these two members, so they are reset to empty records before it is
        // made.
        launcher_ = RecordingLauncher{};
        presenter_ = RecordingPresenter{};
        form_ = std::make_unique<Form1>(launcher_, presenter_);
        // The tests tick the pattern themselves; a tick of the real timer in a slow run would
        // draw over the background and move the sequence on.
        auto* timer = control<QTimer>(*form_, "Timer1");
        // Reads the interval before the timer is stopped, so window_starts_as_designed can tell
        // that the timer was running from the start. A timer that was not running records 0.
        timer_interval_at_start_ = timer->isActive() ? timer->interval() : 0;
        timer->stop();
        form_->show();
        // Focus and key tests expect an active window, so setup waits until the window manager (or
        // the offscreen platform) reports it active.
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        // Clears whatever the guard saw during setup. Cleanup then reports only boxes raised by
        // the test itself.
        guard_.take_seen();
    }
    // Undoes init in reverse order: the window first, then the current folder, then the scratch
    // folder.
    void cleanup() {
        form_.reset();
        folder_.reset();
        scratch_.reset();
        // Any real modal box seen during the test fails it. The failure message lists the titles
        // of those boxes.
        const QStringList seen = guard_.take_seen();
        QVERIFY2(seen.isEmpty(), qPrintable("a real modal box appeared: " + seen.join(", ")));
    }

    // The window's minimum and maximum sizes are equal and there are no minimise or maximise
    // buttons, so its size is fixed at 491 by 201. Focus starts on row 1's check box.
    void window_starts_as_designed() {
        QCOMPARE(form_->windowTitle(), QString("Quillaby"));
        QCOMPARE(form_->size(), QSize(491, 201));
        QCOMPARE(form_->minimumSize(), form_->maximumSize());
        QVERIFY(!(form_->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(QApplication::focusWidget(), control<QWidget>(*form_, "Check1"));
        // This is the interval recorded in init. A value of 0 would mean the timer was not running
        // when the window was built.
        QCOMPARE(timer_interval_at_start_, 3000);  // running from the start
    }

    // One row per control checked. The rows cover the first card row, rows 2, 3 and 6 (row 3's
    // check box is shorter), the separator, the budget boxes and the buttons.
    void controls_start_as_designed_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("pixels");
        QTest::addColumn<QString>("text");  // caption, text, or "ticked"/"clear" for check boxes
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("tooltip");

        // Geometry is x, y, width and height in pixels. Card rows are 24 pixels apart, so row 6
        // starts at y = 5 × 24 = 120.
        QTest::newRow("Check1") << "Check1" << QRect(8, 0, 17, 17) << "ticked" << true << "";
        QTest::newRow("NAME_1") << "NAME_1" << QRect(24, 0, 113, 19) << "Credit Card" << true
                                << "Name of Credit Card (No spaces)";
        QTest::newRow("INTEREST_1") << "INTEREST_1" << QRect(144, 0, 105, 19) << "Interest" << true
                                    << "Interest rate (Ex 9.2)";
        QTest::newRow("DEBT_1") << "DEBT_1" << QRect(256, 0, 113, 19) << "Debt" << true
                                << "Amount of debt. (Ex. 1500.00)";
        QTest::newRow("CHARGE_1") << "CHARGE_1" << QRect(376, 0, 113, 19) << "Max Chargability" << true
                                  << "Max amount you can charge to the card.";
        QTest::newRow("Check2") << "Check2" << QRect(8, 24, 17, 17) << "clear" << true << "";
        // Row 3's check box is 13 pixels high rather than 17.
        QTest::newRow("Check3_is_lower") << "Check3" << QRect(8, 48, 17, 13) << "clear" << true << "";
        // A disabled row also has no tooltip, unlike row 1.
        QTest::newRow("NAME_2_disabled_no_tooltip")
            << "NAME_2" << QRect(24, 24, 113, 19) << "Credit Card" << false << "";
        QTest::newRow("CHARGE_6") << "CHARGE_6" << QRect(376, 120, 113, 19) << "Max Chargability" << false
                                  << "";
        QTest::newRow("Line1") << "Line1" << QRect(8, 144, 480, 2) << "" << true << "";
        QTest::newRow("Payments") << "Payments" << QRect(8, 152, 129, 19) << "Payment Per Month" << true
                                  << "";
        QTest::newRow("High_debts") << "High_debts" << QRect(144, 152, 105, 19) << "Amount for High Debts"
                                    << true << "Amount of your payment to be a high debt cache";
        QTest::newRow("High_priority")
            << "High_priority" << QRect(256, 152, 113, 19) << "Amount for High Priority" << true
            << "Amount of your payment to be a High Priority cache";
        // GO is 49 pixels high, spanning y = 152 to 200. It covers both bottom lines, beside the
        // budget boxes and the three buttons under them.
        QTest::newRow("GO") << "GO" << QRect(376, 152, 113, 49) << "GO" << true << "Let it go to work!";
        QTest::newRow("howto_read") << "howto_read" << QRect(8, 176, 129, 25) << "How to Read the output"
                                    << true << "The output text explained";
        QTest::newRow("help_high_debts") << "help_high_debts" << QRect(144, 176, 105, 25) << "High Debts?"
                                         << true << "What's a High Debt?";
        QTest::newRow("help_high_priority") << "help_high_priority" << QRect(256, 176, 113, 25)
                                            << "High Priority?" << true << "What's a High Priority?";
    }
    // Checks geometry, enabled state and tooltip for every control, then checks text by type. A
    // check box must match "ticked" or "clear" and have no caption. A box's start text must be
    // real text, not a placeholder. A button must show its caption. Line1 is none of these, so it
    // gets only the common checks.
    void controls_start_as_designed() {
        QFETCH(QString, name);
        QFETCH(QRect, pixels);
        QFETCH(QString, text);
        QFETCH(bool, enabled);
        QFETCH(QString, tooltip);

        QWidget* widget = control<QWidget>(*form_, name);
        QCOMPARE(widget->geometry(), pixels);
        QCOMPARE(widget->isEnabled(), enabled);
        QCOMPARE(widget->toolTip(), tooltip);
        if (auto* check = qobject_cast<QCheckBox*>(widget)) {
            QCOMPARE(check->isChecked() ? "ticked" : "clear", text);
            QVERIFY(check->text().isEmpty());
        } else if (auto* box = qobject_cast<QLineEdit*>(widget)) {
            QCOMPARE(box->text(), text);
            QVERIFY(box->placeholderText().isEmpty());
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            QCOMPARE(button->text(), text);
        }
    }

    // Nothing may be cut off at the design size with the font the program uses: a line of text fits
    // the boxes' height, and each caption fits its button.
    void texts_fit_their_controls() {
        // For each box, works out the text area the way the style does, frame width included. A
        // line of the font must not be taller than that area.
        for (QLineEdit* box : form_->findChildren<QLineEdit*>()) {
            QStyleOptionFrame option;
            option.initFrom(box);
            option.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
            const QRect text_area = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
            QVERIFY2(box->fontMetrics().height() <= text_area.height(), qPrintable(box->objectName()));
        }
        // For each button, the caption centred in the style's content area must not be wider than
        // that area.
        for (QPushButton* button : form_->findChildren<QPushButton*>()) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const QRect text_area =
                button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            QVERIFY2(button->fontMetrics().boundingRect(text_area, Qt::AlignCenter, button->text()).width() <=
                         text_area.width(),
                     qPrintable(button->objectName()));
        }
        // A long placeholder shows its beginning, not its end.
        QCOMPARE(control<QLineEdit>(*form_, "High_priority")->cursorPosition(), 0);
    }

    // Only row 1 starts ticked, so rows 2 to 6 are ticked first to put every box in the chain.
    void tab_order_runs_through_every_control_when_all_rows_are_ticked() {
        for (int n = 2; n <= 6; ++n)
            QTest::mouseClick(control<QCheckBox>(*form_, QString("Check%1").arg(n)), Qt::LeftButton);
        control<QWidget>(*form_, "Check1")->setFocus(Qt::OtherFocusReason);
        QStringList visited{QApplication::focusWidget()->objectName()};
        // Starts at 1 because Check1, where focus was put, is already recorded. This makes 36
        // presses of Tab for the 37 names.
        for (qsizetype i = 1; i < tab_chain.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, tab_chain);
    }

    // Each row lists clicks and the card rows whose four boxes should then be enabled. For
    // example, tick_all_then_clear_some ticks rows 2 to 6, clears row 2 with the space bar and row
    // 5 by mouse, leaving rows 1, 3, 4 and 6.
    void row_refresh_follows_every_check_box_data() {
        QTest::addColumn<QStringList>("clicks");  // check boxes clicked, "space:" for the space bar
        QTest::addColumn<QList<int>>("enabled_rows");

        QTest::newRow("start") << QStringList{} << QList<int>{1};
        QTest::newRow("tick_Check3_by_mouse") << QStringList{"Check3"} << QList<int>{1, 3};
        QTest::newRow("tick_Check3_by_space_bar") << QStringList{"space:Check3"} << QList<int>{1, 3};
        // Row 1 starts ticked, so one click clears it and leaves no row enabled.
        QTest::newRow("clear_Check1") << QStringList{"Check1"} << QList<int>{};
        QTest::newRow("clear_and_tick_Check1") << QStringList{"Check1", "Check1"} << QList<int>{1};
        QTest::newRow("tick_all_then_clear_some")
            << QStringList{"Check2", "Check3", "Check4", "Check5", "Check6", "space:Check2", "Check5"}
            << QList<int>{1, 3, 4, 6};
    }
    void row_refresh_follows_every_check_box() {
        QFETCH(QStringList, clicks);
        QFETCH(QList<int>, enabled_rows);
        // DEBT_1 is set before the clicks and read afterwards. Its text must survive even when row
        // 1 is disabled and ticked again.
        control<QLineEdit>(*form_, "DEBT_1")->setText("1500.00");  // typed texts survive any refresh

        for (const QString& click : clicks) {
            if (click.startsWith("space:")) {
                // The 6 skipped characters are the "space:" prefix. Focus is given first so that
                // the space bar goes to this check box.
                auto* check = control<QCheckBox>(*form_, click.mid(6));
                check->setFocus(Qt::TabFocusReason);
                QTest::keyClick(check, Qt::Key_Space);
            } else {
                QTest::mouseClick(control<QCheckBox>(*form_, click), Qt::LeftButton);
            }
        }

        for (int n = 1; n <= 6; ++n) {
            // Check boxes stay enabled in every case, so any row can be ticked again.
            QCOMPARE(control<QCheckBox>(*form_, QString("Check%1").arg(n))->isEnabled(), true);
            for (const QString& name : row_boxes(n))
                QVERIFY2(control<QLineEdit>(*form_, name)->isEnabled() == enabled_rows.contains(n),
                         qPrintable(name));
        }
        // Row 1's name box must still show its start text after every sequence of clicks.
        QCOMPARE(control<QLineEdit>(*form_, "DEBT_1")->text(), QString("1500.00"));
        QCOMPARE(control<QLineEdit>(*form_, "NAME_1")->text(), QString("Credit Card"));
        // The bottom controls stay enabled even when no card row is ticked.
        for (const char* name : {"Payments", "High_debts", "High_priority", "GO", "howto_read",
                                 "help_high_debts", "help_high_priority"})
            QVERIFY2(control<QWidget>(*form_, name)->isEnabled(), name);
    }

    // With rows 1 and 3 ticked, Tab from Check1 passes the check boxes of rows 2, 4, 5 and 6 but
    // none of their boxes. This makes 14 presses to reach Payments.
    void tab_skips_disabled_rows() {
        QTest::mouseClick(control<QCheckBox>(*form_, "Check3"), Qt::LeftButton);
        control<QWidget>(*form_, "Check1")->setFocus(Qt::OtherFocusReason);
        const QStringList expected{"NAME_1", "INTEREST_1", "DEBT_1",     "CHARGE_1", "Check2",
                                   "Check3", "NAME_3",     "INTEREST_3", "DEBT_3",   "CHARGE_3",
                                   "Check4", "Check5",     "Check6",     "Payments"};
        QStringList visited;
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, expected);
    }

    // Every box, whichever way the focus comes to it: typing replaces the placeholder whole.
    void focus_selects_the_whole_text_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<Arrival>("arrival");

        for (const QString& box : tab_chain) {
            if (box.startsWith("Check") || tab_chain.indexOf(box) > tab_chain.indexOf("High_priority"))
                continue;
            QTest::addRow("%s_by_tab", qPrintable(box)) << box << Arrival::tab;
            QTest::addRow("%s_by_click", qPrintable(box)) << box << Arrival::click;
            QTest::addRow("%s_by_click_before_the_window_is_active", qPrintable(box))
                << box << Arrival::click_then_activation;
        }
        QTest::newRow("NAME_1_back_from_another_window_with_window_manager")
            << "NAME_1" << Arrival::activation_then_click;
        QTest::newRow("High_priority_by_backtab") << "High_priority" << Arrival::backtab;
    }
    void focus_selects_the_whole_text() {
        QFETCH(QString, box);
        QFETCH(Arrival, arrival);
        // Every row is ticked so that every box is enabled and the neighbours in tab_chain are the
        // real ones.
        for (int n = 2; n <= 6; ++n)
            QTest::mouseClick(control<QCheckBox>(*form_, QString("Check%1").arg(n)), Qt::LeftButton);
        auto* edit = control<QLineEdit>(*form_, box);
        // The start text is the placeholder that should end up wholly selected.
        const QString placeholder = edit->text();
        // Tab comes from the control before; Backtab from the one after; a click from a box elsewhere.
        const qsizetype at = tab_chain.indexOf(box);
        // Picks the control focus comes from. Tab comes from the entry before in tab_chain and
        // Backtab from the entry after. A click comes from CHARGE_6, or from NAME_1 when the box
        // is CHARGE_6 itself, so the focus really moves. For example, DEBT_1 by Tab comes from
        // INTEREST_1, and High_priority by Backtab comes from GO.
        const QString previous = arrival == Arrival::tab       ? tab_chain[at - 1]
                                 : arrival == Arrival::backtab ? tab_chain[at + 1]
                                 : box == "CHARGE_6"           ? "NAME_1"
                                                               : "CHARGE_6";

        QVERIFY(test_support::bring_focus(*edit, *control<QWidget>(*form_, previous), arrival));

        QCOMPARE(QApplication::focusWidget(), edit);
        // With the whole start text selected, typing "18" replaces it instead of being added to
        // it.
        QCOMPARE(edit->selectedText(), placeholder);
        QTest::keyClicks(edit, "18");
        QCOMPARE(edit->text(), QString("18"));
    }

    // Clears INTEREST_1 before each of the three arrivals, so text typed on one pass does not
    // carry into the next. An empty box has nothing to select, and "9.2" must be the whole result.
    void focus_into_an_empty_box_selects_nothing_and_types_on() {
        for (Arrival arrival : {Arrival::tab, Arrival::click, Arrival::click_then_activation}) {
            auto* edit = control<QLineEdit>(*form_, "INTEREST_1");
            edit->clear();
            QVERIFY(test_support::bring_focus(*edit, *control<QWidget>(*form_, "NAME_1"), arrival));
            QCOMPARE(QApplication::focusWidget(), edit);
            QCOMPARE(edit->selectedText(), QString());
            QTest::keyClicks(edit, "9.2");
            QCOMPARE(edit->text(), QString("9.2"));
        }
    }

    // The issue's own steps: the first click after the start, before the window manager (if any)
    // has activated the window, and the click after a message box.
    void click_after_a_message_box_selects_the_box() {
        QTest::mouseClick(control<QPushButton>(*form_, "help_high_priority"), Qt::LeftButton);
        QCOMPARE(presenter_.messages.size(), 1u);
        QVERIFY(test_support::bring_focus(*control<QLineEdit>(*form_, "INTEREST_1"),
                                          *control<QWidget>(*form_, "help_high_priority"),
                                          Arrival::click_then_activation));
        QTest::keyClicks(control<QLineEdit>(*form_, "INTEREST_1"), "18");
        QCOMPARE(control<QLineEdit>(*form_, "INTEREST_1")->text(), QString("18"));
    }

    // Checks the window's spoken name and role, then every control's spoken name and description
    // against the table above.
    void every_control_is_named_for_screen_readers() {
        QAccessible::Role role = QAccessible::NoRole;
        QCOMPARE(test_support::spoken_window(*form_, &role).name, QString("Quillaby"));
        QCOMPARE(role, QAccessible::Window);

        QMap<QString, Spoken> heard = test_support::spoken_controls(*form_);
        QCOMPARE(heard.keys(), spoken.keys());
        QSet<QString> names;
        // Collects every expected name. A set as large as the table shows that no two controls
        // share a name.
        for (auto [control, expected] : spoken.asKeyValueRange()) {
            QCOMPARE(heard[control].name, expected.name);
            QCOMPARE(heard[control].description, expected.description);
            names.insert(expected.name);
        }
        QCOMPARE(names.size(), spoken.size());  // no two controls sound alike
        QCOMPARE(QAccessible::queryAccessibleInterface(control<QWidget>(*form_, "Line1"))->role(),
                 QAccessible::Separator);
        // Once a placeholder is typed over, the name still says what the box is for.
        control<QLineEdit>(*form_, "DEBT_2")->setText("1500.00");
        QCOMPARE(QAccessible::queryAccessibleInterface(control<QWidget>(*form_, "DEBT_2"))
                     ->text(QAccessible::Name),
                 QString("Card 2 debt in dollars"));
    }

    // The explanation window is not shown here. Its accessible role, name and description are read
    // directly, and the description must contain each listed note.
    void explanation_window_is_named_and_described() {
        Form2 form2;
        QAccessible::Role role = QAccessible::NoRole;
        const Spoken window = test_support::spoken_window(form2, &role);
        QCOMPARE(role, QAccessible::Window);
        QCOMPARE(window.name, QString("Howto Read the output"));
        const QString description = window.description;
        for (const char* note : {"Names of Debts", "Current Debts", "Interest this time", "Actually Paid off",
                                 "Suggested Payments", "Percent of Interest", "Interest and Debt This time",
                                 "Lost to Interest", "The interest it would Be if they were all together"})
            QVERIFY2(description.contains(note), note);
    }

    // Return and keypad Enter for each of the four buttons, making eight rows.
    void return_and_enter_press_the_focused_button_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");

        for (const char* button : {"GO", "howto_read", "help_high_debts", "help_high_priority"}) {
            QTest::addRow("%s_return", button) << button << int(Qt::Key_Return);
            QTest::addRow("%s_enter", button) << button << int(Qt::Key_Enter);
        }
    }
    void return_and_enter_press_the_focused_button() {
        QFETCH(QString, button);
        QFETCH(int, key);
        control<QWidget>(*form_, button)->setFocus(Qt::TabFocusReason);

        // Enter is sent with the keypad modifier, as the keypad key arrives from a keyboard.
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key),
                        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);

        // GO with the start texts fails validation and shows one message about row 1's name.
        // howto_read opens the explanation window. Each help button shows one message with its own
        // title.
        if (button == "GO") {
            QCOMPARE(presenter_.messages.size(), 1u);  // the placeholders are not a card
            QVERIFY(presenter_.messages[0].text.startsWith("Row 1, card name"));
        } else if (button == "howto_read") {
            QVERIFY(form_->explanation_window());
            QVERIFY(form_->explanation_window()->isVisible());
        } else {
            QCOMPARE(presenter_.messages.size(), 1u);
            const QString title =
                button == "help_high_debts" ? "High Debts - Explained" : "High Priority - Explained";
            QCOMPARE(presenter_.messages[0].title, title);
        }
    }

    // At the start the focus is on row 1's check box: the ring shows it, so that nobody types into
    // it unawares; on a button the ring stands inside the button.
    void focus_ring_shows_the_focused_check_box_or_button() {
        // At start the ring targets Check1 and is visible. The pixels at its left and right edges,
        // half-way down, must be the active palette's highlight colour.
        auto* ring = form_->findChild<window_kit::FocusRing*>();
        QVERIFY(ring);
        QCOMPARE(ring->target(), control<QWidget>(*form_, "Check1"));
        QVERIFY(ring->isVisible());
        const QColor highlight = form_->palette().color(QPalette::Active, QPalette::Highlight);
        const QImage shown = form_->grab().toImage();
        QCOMPARE(shown.pixelColor(ring->geometry().left(), ring->geometry().center().y()), highlight);
        QCOMPARE(shown.pixelColor(ring->geometry().right(), ring->geometry().center().y()), highlight);

        // Tab moves focus to NAME_1, a box, and the ring hides. In this test it appears only for
        // check boxes and buttons.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(!ring->isVisible());

        for (const char* name : {"GO", "howto_read", "help_high_debts", "help_high_priority", "Check6"}) {
            control<QWidget>(*form_, name)->setFocus(Qt::TabFocusReason);
            QCOMPARE(ring->target(), control<QWidget>(*form_, name));
            QVERIFY2(ring->isVisible(), name);
            // The ring must lie within the window. GO ends at x 489 of a 491-pixel window, so a
            // ring drawn around it would be cut off, which is why it stands inside the button.
            QVERIFY2(form_->rect().contains(ring->geometry()), name);
        }
    }

    // Each help button, the title of its box, and the exact text expected in it.
    void help_buttons_show_their_boxes_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");

        // The thresholds as the engine applies them: a debt of exactly 500.00 and interest of exactly
        // 5.00 do not qualify.
        QTest::newRow("high_debts") << "help_high_debts"
                                    << "High Debts - Explained" << high_debts_text;
        QTest::newRow("high_priority") << "help_high_priority"
                                       << "High Priority - Explained" << high_priority_text;
    }
    void help_buttons_show_their_boxes() {
        QFETCH(QString, button);
        QFETCH(QString, title);
        QFETCH(QString, text);

        QTest::mouseClick(control<QPushButton>(*form_, button), Qt::LeftButton);

        // Exactly one box, parented to the main window, and nothing started by the launcher.
        QCOMPARE(presenter_.messages.size(), 1u);
        QCOMPARE(presenter_.messages[0].parent, form_.get());
        QCOMPARE(presenter_.messages[0].title, title);
        QCOMPARE(presenter_.messages[0].text, text);
        QVERIFY(launcher_.starts.empty());
    }

    // Fills rows 1 and 3 and the budget. The boxes of unticked row 3 can be set by code before
    // Check3 is clicked to enable them.
    void GO_runs_the_engine_on_the_boxes() {
        const char* texts[][2] = {{"NAME_1", "Visa"},      {"INTEREST_1", "18"}, {"DEBT_1", "1000"},
                                  {"CHARGE_1", "5000"},    {"NAME_3", "Store"},  {"INTEREST_3", "24"},
                                  {"DEBT_3", "300"},       {"CHARGE_3", "1000"}, {"Payments", "200"},
                                  {"High_priority", "20"}, {"High_debts", "30"}};
        for (const auto& [name, text] : texts) control<QLineEdit>(*form_, name)->setText(text);
        QTest::mouseClick(control<QCheckBox>(*form_, "Check3"), Qt::LeftButton);

        QTest::mouseClick(control<QPushButton>(*form_, "GO"), Qt::LeftButton);

        // The input file gives the card count, each ticked card's name, rate, debt and limit in
        // row order, then the payment, the High_priority amount and the High_debts amount (200,
        // 20, 30), each line ending in CRLF.
        QCOMPARE(test_support::read_file(scratch_->path() / "temp.txt"),
                 std::string(
                     "2\r\nVisa\r\n18\r\n1000\r\n5000\r\nStore\r\n24\r\n300\r\n1000\r\n200\r\n20\r\n30\r\n"));
        // The batch file runs the engine into temp2.txt and then u2d.exe into out.txt, each
        // followed by the same two exit checks.
        QCOMPARE(test_support::read_file(scratch_->path() / "temp.bat"),
                 std::string("mervak.exe <temp.txt >temp2.txt\r\nif errorlevel 3 exit /b 3\r\nif not "
                             "errorlevel 0 exit /b 3\r\nu2d.exe <temp2.txt >out.txt\r\nif errorlevel 3 exit "
                             "/b 3\r\nif not errorlevel 0 exit /b 3\r\n"));
        // Only the batch file has started, minimised. Nothing more starts until it is finished.
        QCOMPARE(launcher_.starts.size(), 1u);
        QCOMPARE(launcher_.starts[0].command_line, QString("temp.bat"));
        QCOMPARE(launcher_.starts[0].style, platform::WindowStyle::minimized);

        // Finishing with an empty failure text plays a successful end. The form then starts the
        // viewer on out.txt in a normal window.
        launcher_.finish(0);
        QCOMPARE(launcher_.starts.size(), 2u);
        QCOMPARE(launcher_.starts[1].command_line, QString("notepad.exe out.txt"));
        QCOMPARE(launcher_.starts[1].style, platform::WindowStyle::normal);
        QVERIFY(presenter_.messages.empty());

        // Until the viewer has the report, GO runs nothing and says why.
        QTest::mouseClick(control<QPushButton>(*form_, "GO"), Qt::LeftButton);
        QCOMPARE(launcher_.starts.size(), 2u);
        QCOMPARE(presenter_.messages.size(), 1u);
        QVERIFY2(presenter_.messages[0].text.startsWith("The payoff planner is still running in this folder"),
                 qPrintable(presenter_.messages[0].text));
    }

    // The start texts fail on row 1's name. The message carries the window title, focus moves to
    // NAME_1 with its text selected, nothing is launched, and no input file is written in the
    // current (scratch) folder.
    void GO_with_a_bad_box_says_which_and_focuses_it() {
        // The start texts are placeholders: "Credit Card" is two words.
        QTest::mouseClick(control<QPushButton>(*form_, "GO"), Qt::LeftButton);

        QCOMPARE(presenter_.messages.size(), 1u);
        QCOMPARE(presenter_.messages[0].title, QString("Quillaby"));
        QVERIFY2(presenter_.messages[0].text.startsWith("Row 1, card name has a space in it."),
                 qPrintable(presenter_.messages[0].text));
        QCOMPARE(QApplication::focusWidget(), control<QWidget>(*form_, "NAME_1"));
        QCOMPARE(control<QLineEdit>(*form_, "NAME_1")->selectedText(), QString("Credit Card"));
        QVERIFY(launcher_.starts.empty());
        QVERIFY(!QFileInfo::exists(QDir::current().filePath("temp.txt")));
    }

    // A real message box is the active window when GO's handler moves the focus; the main window
    // is activated only after the box has gone. The bad box must still be ready to be typed over.
    void bad_box_is_selected_when_the_window_becomes_active_again() {
        QWidget message_box;
        message_box.show();
        message_box.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&message_box));

        QTest::mouseClick(control<QPushButton>(*form_, "GO"), Qt::LeftButton);
        QCOMPARE(presenter_.messages.size(), 1u);
        message_box.hide();
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));

        QCOMPARE(QApplication::focusWidget(), control<QWidget>(*form_, "NAME_1"));
        QCOMPARE(control<QLineEdit>(*form_, "NAME_1")->selectedText(), QString("Credit Card"));
        QTest::keyClicks(control<QLineEdit>(*form_, "NAME_1"), "Visa");
        QCOMPARE(control<QLineEdit>(*form_, "NAME_1")->text(), QString("Visa"));
    }

    // A second click must reuse the open explanation window, not open another. The QPointer goes
    // null once that window is deleted.
    void howto_read_shows_one_explanation_window_that_outlives_the_main_window() {
        QTest::mouseClick(control<QPushButton>(*form_, "howto_read"), Qt::LeftButton);
        QPointer<Form2> form2 = form_->explanation_window();
        QVERIFY(form2);
        QTest::mouseClick(control<QPushButton>(*form_, "howto_read"), Qt::LeftButton);

        QCOMPARE(form_->explanation_window(), form2.data());
        int open_explanations = 0;
        // Counts the visible top-level explanation windows, which must be exactly one.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<Form2*>(window) && window->isVisible()) ++open_explanations;
        QCOMPARE(open_explanations, 1);
        QCOMPARE(form2->windowTitle(), QString("Howto Read the output"));
        QCOMPARE(form2->size(), QSize(800, 600));
        QCOMPARE(form2->minimumSize(), form2->maximumSize());
        // Having no parent lets the explanation window stay open after the main window closes, as
        // checked next.
        QVERIFY(!form2->parentWidget());

        QVERIFY(form_->close());
        QVERIFY(form2);
        QVERIFY(form2->isVisible());

        // Closed, it is gone; the next click opens it anew.
        form_->show();
        QVERIFY(form2->close());
        // QTRY waits, because the window may be deleted after close() has returned.
        QTRY_VERIFY(!form2);
        QTest::mouseClick(control<QPushButton>(*form_, "howto_read"), Qt::LeftButton);
        QVERIFY(form_->explanation_window());
        QVERIFY(form_->explanation_window()->isVisible());
    }

    // The usual keys with the explanation window open: F1 in either window shows the About box; Esc
    // and Ctrl+W close the explanation window alone; Ctrl+Q closes both, which ends the program.
    void usual_keys_with_the_explanation_window_open_data() {
        QTest::addColumn<bool>("in_main_window");
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<bool>("about_shown");
        QTest::addColumn<bool>("main_open_after");
        QTest::addColumn<bool>("explanation_open_after");
        const QKeySequence f1(Qt::Key_F1);
        QTest::newRow("F1 in the main window") << true << f1 << true << true << true;
        QTest::newRow("F1 in the explanation window") << false << f1 << true << true << true;
        QTest::newRow("Esc") << false << QKeySequence(Qt::Key_Escape) << false << true << false;
        QTest::newRow("Ctrl+W") << false << QKeySequence(Qt::CTRL | Qt::Key_W) << false << true << false;
        QTest::newRow("Ctrl+Q") << false << QKeySequence(Qt::CTRL | Qt::Key_Q) << false << false << false;
    }
    void usual_keys_with_the_explanation_window_open() {
        QFETCH(bool, in_main_window);
        QFETCH(QKeySequence, keys);
        QFETCH(bool, about_shown);
        QFETCH(bool, main_open_after);
        QFETCH(bool, explanation_open_after);
        QTest::mouseClick(control<QPushButton>(*form_, "howto_read"), Qt::LeftButton);
        QPointer<Form2> form2 = form_->explanation_window();
        QVERIFY(form2);
        // The window receiving the keys is activated and waited for, so its shortcuts get them.
        QWidget* pressed = in_main_window ? static_cast<QWidget*>(form_.get()) : form2.data();
        pressed->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(pressed));
        QTest::keySequence(pressed, keys);
        // The guard should have seen only the About box, and only for F1. take_seen also empties
        // the guard's record, so cleanup does not count that box.
        const QStringList about = about_shown ? QStringList{"About mervak_win"} : QStringList{};
        QCOMPARE(guard_.take_seen(), about);
        QCOMPARE(form_->isVisible(), main_open_after);
        if (explanation_open_after) {
            QVERIFY(form2 && form2->isVisible());
        } else {
            QTRY_VERIFY(!form2);
        }
    }

    // The picture is 800 by 600, exactly the window's size. The grab is converted to the picture's
    // format and five pixels (the corners and the centre) are compared one to one.
    void explanation_window_shows_the_picture_unscaled() {
        Form2 form2;
        form2.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form2));
        const QImage picture(":/howto_read.png");
        QCOMPARE(picture.size(), QSize(800, 600));
        const QImage shown = form2.grab().toImage().convertToFormat(picture.format());
        for (const QPoint at :
             {QPoint(0, 0), QPoint(799, 0), QPoint(0, 599), QPoint(799, 599), QPoint(400, 300)})
            QCOMPARE(shown.pixel(at), picture.pixel(at));
    }

    // Reads the screen, not a fresh paint of the widget, at (3, 100): left of the check boxes,
    // which start at x 8, and under no control. Before any tick it shows the plain background
    // colour.
    void each_tick_draws_the_next_pattern_until_a_repaint() {
        QScreen* screen = form_->screen();
        const QPoint bare(3, 100);  // left of the check boxes, under no control
        const QRgb background = window_kit::system_colour(19).rgb();
        auto pixel = [&] { return screen->grabWindow(form_->winId()).toImage().pixel(bare); };
        QCOMPARE(pixel(), background);

        // A new sequence gives the first k, which must be the one the form's first tick shows.
        mervak_win::PatternSequence sequence;
        const int k = sequence.next_k();
        form_->tick_pattern();

        QCOMPARE(form_->shown_pattern(), std::optional<int>(k));
        const mervak_win::PatternColours colours = mervak_win::pattern_colours(k);
        // The sampled pixel must be one of the two colours of pattern k.
        QVERIFY(pixel() == colours.first.rgb() || pixel() == colours.second.rgb());

        // Drawn afresh for any other reason, the window shows its plain background again.
        form_->update();
        QTRY_COMPARE(pixel(), background);
        QCOMPARE(form_->shown_pattern(), std::nullopt);
    }

    // A second form, not shown and with its timer stopped, is ticked alongside the first. Over 12
    // ticks both must show the same pattern each time, so each form starts its sequence at the
    // same point.
    void two_starts_tick_through_the_same_pairs() {
        RecordingLauncher launcher;
        RecordingPresenter presenter;
        Form1 second(launcher, presenter);
        control<QTimer>(second, "Timer1")->stop();
        for (int tick = 0; tick < 12; ++tick) {
            form_->tick_pattern();
            second.tick_pattern();
            QCOMPARE(second.shown_pattern(), form_->shown_pattern());
        }
    }

private:
    // Made anew in each init and dropped in cleanup, so every test gets an empty folder.
    std::unique_ptr<test_support::ScratchDir> scratch_;
    // Optional, so the current folder can be entered only once the scratch folder exists and left
    // before it is removed.
    std::optional<test_support::CurrentFolder> folder_;
    // These records are reassigned in init rather than rebuilt, since the form is made on these
    // members. They are declared before form_, so they outlive it.
    RecordingLauncher launcher_;
    RecordingPresenter presenter_;
    std::unique_ptr<Form1> form_;
    // One guard for the whole test object. init and cleanup empty its record of boxes seen.
    test_support::ModalGuard guard_;
    // Set in init. It stays 0 when the timer was not running.
    int timer_interval_at_start_ = 0;
};

// QTEST_MAIN supplies main, which creates the application and runs every private slot. The moc
// include builds the meta-object for a Q_OBJECT class declared in this .cpp file.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
