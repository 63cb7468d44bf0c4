// The countdown window driven with a clock the test sets: what a start makes of the settings file,
// what the ticks show, the midnight renewal, and what a close leaves behind. Every test runs in a
// scratch folder of its own, since the window keeps its settings in the current folder.

#include "countdown/form1.h"

#include <memory>
#include <sstream>

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "countdown/notifier.h"
#include "countdown/settings.h"
#include "test_support/files.h"
#include "test_support/qt/control.h"
#include "test_support/qt/focus_arrival.h"
#include "test_support/qt/recording_fakes.h"
#include "test_support/qt/spoken_controls.h"
#include "test_support/system.h"
#include "window_kit/window_access.h"

using sendral::Form1;
using test_support::Arrival;
using test_support::control;
using test_support::read_file;
using test_support::Spoken;
using test_support::write_file;

namespace {

// A clock the test sets by hand: the window reads the time only through it, so each tick sees
// exactly the reading a test last stored, and time never moves on its own.
class FakeClock final : public window_kit::Clock {
public:
    // Returns the stored reading unchanged on every call, so repeated reads within one tick agree.
    QDateTime now() const override { return reading; }
    // Left invalid until init sets it; tests overwrite it between ticks to move the window's time
    // forward or back.
    QDateTime reading;
};

// Records each alert with the window that asked for attention.
class RecordingNotifier final : public sendral::Notifier {
public:
    // Appends to three parallel lists, so index i of windows, summaries and bodies all belong to
    // the same alert; a test counts alerts by the size of summaries.
    void notify(QWidget& window, const sendral::DateAlert& alert) override {
        windows << &window;
        summaries << alert.summary;
        bodies << alert.body;
    }
    // Kept as pointers only for comparing against the window under test, never dereferenced.
    QList<QWidget*> windows;
    QStringList summaries, bodies;
};

// Builds a local date-time for the fake clock; the millisecond part defaults to zero, and the
// timer tests set it to check how far the next tick is scheduled.
QDateTime at(QDate date, int hour, int minute, int second, int millisecond = 0) {
    return {date, QTime(hour, minute, second, millisecond)};
}

// The clock's date in init; a start from a settings file shows it in From_Date, which is why the
// expected boxes read "12/13/2026".
const QDate today(2026, 12, 13);
// The caption before any tick has changed it, and after ticks whose dates are rejected.
const QString design_caption = QStringLiteral("Sendral - 0");
// Text3's labels with no values: what it holds until a tick shows a countdown.
const QString design_box = QStringLiteral("Weeks:\nDays:\nTotal Days:\nTime Countdown:\n");

// The four input boxes in tab order, and the control before each.
QList<QLineEdit*> input_boxes(const Form1& window) {
    // The order matters: box_texts and set_boxes pair entries by position, and the tests' string
    // lists follow it (start date, start zone, target date, target zone).
    return {control<QLineEdit>(window, "From_Date"), control<QLineEdit>(window, "From_Time_Offset"),
            control<QLineEdit>(window, "To_Date"), control<QLineEdit>(window, "To_Time_Offset")};
}

// Reads the four boxes in input_boxes order, so the result compares directly with a test's
// expected list.
QStringList box_texts(const Form1& window) {
    QStringList texts;
    for (const QLineEdit* box : input_boxes(window)) texts << box->text();
    return texts;
}

// Writes texts[i] into the i-th box; texts must hold at least four entries, and entries past the
// fourth are ignored.
void set_boxes(Form1& window, const QStringList& texts) {
    const QList<QLineEdit*> boxes = input_boxes(window);
    for (int i = 0; i < boxes.size(); ++i) boxes[i]->setText(texts[i]);
}

}  // namespace

// Registers Arrival with Qt's meta-type system so it can be a data-table column and be fetched
// with QFETCH.
Q_DECLARE_METATYPE(test_support::Arrival)

class Form1Test : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function and every data row, so each row starts in an empty folder
    // with the clock at 13:20:15 and with empty recorders.
    void init() {
        // Saved so cleanup can return to it before the scratch folder is removed.
        home_ = QDir::currentPath();
        dir_ = std::make_unique<test_support::ScratchDir>();
        // The window reads and writes "sendral.ini" relative to the current folder, so this switch
        // is what keeps each test's file apart.
        QVERIFY(QDir::setCurrent(QString::fromStdString(dir_->path().string())));
        // 13:20:15 is the time of day behind the countdowns below: the hours, minutes and seconds
        // left until midnight are 10:39:45.
        clock_.reading = at(today, 13, 20, 15);
        // Clears the captured error stream; resetting only the string leaves the stream's state as
        // it is, which stays good as long as no write failed.
        errors_.str({});
        messages_ = test_support::RecordingPresenter();
        notifier_ = RecordingNotifier();
    }

    // Runs after every row; the order matters, since the folder is removed only once it is no
    // longer the current one.
    void cleanup() {
        QDir::setCurrent(home_);
        dir_.reset();
    }

    // Checks the layout as built: caption, fixed client size, each control's pixel rectangle and
    // tooltip, and that focus moves through the controls in the listed order.
    void design() {
        Form1 window(clock_, messages_, notifier_, errors_);
        window.show();
        QCOMPARE(window.windowTitle(), design_caption);
        // Equal minimum and maximum sizes mean the window cannot be resized.
        QCOMPARE(window.size(), QSize(321, 66));
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QCOMPARE(control<QCheckBox>(window, "Check1")->text(), QStringLiteral("Activate Controls / Minute"));

        // One row per control in the expected tab order; the loop below both checks each row and
        // builds tab_order from the rows' order.
        const struct {
            const char* name;
            QRect pixels;
            QString tooltip;
        } expected[] = {
            {"From_Date", {0, 0, 105, 19}, QStringLiteral("Month/Day/Year - Starting date")},
            {"From_Time_Offset", {104, 0, 49, 19}, QStringLiteral("FROM TimeZone")},
            {"To_Date", {0, 16, 105, 19}, QStringLiteral("Month/Day/Year - Date we wait till")},
            {"To_Time_Offset", {104, 16, 49, 19}, QStringLiteral("TO TimeZone")},
            {"Check1", {0, 40, 153, 17}, QStringLiteral("Activate me, i update every second!")},
            {"Text3", {160, 0, 161, 65}, QStringLiteral("I tell you all your basic information")},
        };
        QStringList tab_order;
        for (const auto& e : expected) {
            const QWidget* widget = control<QWidget>(window, e.name);
            QCOMPARE(widget->geometry(), e.pixels);
            QCOMPARE(widget->toolTip(), e.tooltip);
            tab_order << e.name;
        }

        // Walks Qt's focus chain once around from From_Date, keeping only the window's direct
        // children that accept Tab focus, which gives the order Tab really visits them in.
        QStringList focus_chain;
        QWidget* w = control<QLineEdit>(window, "From_Date");
        do {
            // The filter drops the window itself and any inner widgets of child controls that sit
            // in the chain but are not reached by Tab as separate stops.
            if (w->parentWidget() == &window && (w->focusPolicy() & Qt::TabFocus))
                focus_chain << w->objectName();
            w = w->nextInFocusChain();
        } while (w != control<QLineEdit>(window, "From_Date"));
        // Ties the real chain to the table's order; the next comparison pins that order by name,
        // so a reordered table cannot pass unnoticed.
        QCOMPARE(focus_chain, tab_order);
        QCOMPARE(tab_order, QStringList({"From_Date", "From_Time_Offset", "To_Date", "To_Time_Offset",
                                         "Check1", "Text3"}));
    }

    // Checks what assistive technology hears: the window's name and role, then each control's
    // spoken name and description, which are the tooltips.
    void every_control_is_named_for_screen_readers() {
        Form1 window(clock_, messages_, notifier_, errors_);
        QAccessible::Role role = QAccessible::NoRole;
        // spoken_window fills role through the pointer as well as returning the name.
        QCOMPARE(test_support::spoken_window(window, &role).name, design_caption);
        QCOMPARE(role, QAccessible::Window);
        // Each Spoken pairs a name with a description; keys are object names, so a control that is
        // missing or added makes the map comparison fail.
        const QMap<QString, Spoken> expected{
            {"From_Date", {"Start date, month/day/year", "Month/Day/Year - Starting date"}},
            {"From_Time_Offset", {"Start date's time zone, hours from UTC", "FROM TimeZone"}},
            {"To_Date", {"Target date, month/day/year", "Month/Day/Year - Date we wait till"}},
            {"To_Time_Offset", {"Target date's time zone, hours from UTC", "TO TimeZone"}},
            {"Check1",
             {"Activate Controls / Minute: count down every second", "Activate me, i update every second!"}},
            {"Text3", {"Countdown", "I tell you all your basic information"}},
        };
        QCOMPARE(test_support::spoken_controls(window), expected);

        // The window's name follows the caption as the countdown changes it.
        write_file(*dir_ / "sendral.ini", "x\r\n0\r\n12/25/2026\r\n0\r\n");
        // A second window, started from a file whose target date is after today, so one tick
        // changes its caption away from the design caption.
        Form1 counting(clock_, messages_, notifier_, errors_);
        // Called directly, so the test does not wait for the timer.
        counting.tick();
        QCOMPARE(test_support::spoken_window(counting, &role).name, counting.windowTitle());
        QVERIFY(counting.windowTitle() != design_caption);
    }

    // Each input box selects its text whenever the focus comes, so that a date typed at once
    // replaces the placeholder instead of joining it ("MM/DD/YYYY12/13/2026", ignored without a word).
    void input_boxes_select_their_text_when_the_focus_comes_data() {
        // Rows pair a box index into input_boxes with the way focus arrives.
        QTest::addColumn<int>("box");
        QTest::addColumn<Arrival>("arrival");
        const char* names[] = {"From_Date", "From_Time_Offset", "To_Date", "To_Time_Offset"};
        for (int box = 0; box < 4; ++box) {
            QTest::addRow("%s_by_tab", names[box]) << box << Arrival::tab;
            QTest::addRow("%s_by_click", names[box]) << box << Arrival::click;
            // Covers a click that lands before the window is activated, so selection must not
            // depend on the order of the focus and activation events.
            QTest::addRow("%s_by_click_before_the_window_is_active", names[box])
                << box << Arrival::click_then_activation;
        }
        // Index 2 is To_Date.
        QTest::newRow("To_Date_back_from_another_window_with_window_manager")
            << 2 << Arrival::activation_then_click;
        // Index 1 is From_Time_Offset; Shift+Tab arrives from the control after it.
        QTest::newRow("From_Time_Offset_by_backtab") << 1 << Arrival::backtab;
    }
    // Whatever way focus arrives, the whole placeholder must be selected, and typing a date must
    // then replace it entirely rather than being inserted beside it.
    void input_boxes_select_their_text_when_the_focus_comes() {
        QFETCH(int, box);
        QFETCH(Arrival, arrival);
        Form1 window(clock_, messages_, notifier_, errors_);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QLineEdit* edit = input_boxes(window)[box];
        const QString placeholder = edit->text();
        // The widget that holds focus before the move: for Tab the one before the box, for backtab
        // the one after it, and for clicks and activations the check box, which is outside the
        // four boxes.
        QWidget* previous = arrival == Arrival::tab       ? edit->previousInFocusChain()
                            : arrival == Arrival::backtab ? edit->nextInFocusChain()
                                                          : control<QCheckBox>(window, "Check1");

        // bring_focus moves focus from previous to the box the way the row names, and reports
        // whether that succeeded.
        QVERIFY(test_support::bring_focus(*edit, *previous, arrival));

        QCOMPARE(QApplication::focusWidget(), edit);
        // Captured before the move, so this proves the whole of the original text was selected.
        QCOMPARE(edit->selectedText(), placeholder);
        // Typed over the selection; if the placeholder were not selected the result would be
        // placeholder and date run together.
        QTest::keyClicks(edit, "12/13/2026");
        QCOMPARE(edit->text(), QStringLiteral("12/13/2026"));
    }

    // At the start the first date box has the focus with its placeholder selected; the countdown box
    // is information, and Tab into it selects nothing.
    void start_selects_the_first_date_and_the_countdown_box_is_left_alone() {
        // With no settings file, From_Date takes focus at start with its whole placeholder
        // selected.
        Form1 window(clock_, messages_, notifier_, errors_);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Needs the window active, which the wait above gives; without that no widget has
        // application focus.
        QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(window, "From_Date"));
        QCOMPARE(control<QLineEdit>(window, "From_Date")->selectedText(), QStringLiteral("MM/DD/YYYY"));
        // A window manager gave the box its focus, not the user: clicking into it and typing a date
        // replaces the placeholder all the same.
        test_support::click_into(*control<QLineEdit>(window, "From_Date"));
        QTest::keyClicks(control<QLineEdit>(window, "From_Date"), "12/13/2026");
        QCOMPARE(control<QLineEdit>(window, "From_Date")->text(), QStringLiteral("12/13/2026"));

        // Tab from Check1 reaches Text3, the last stop in the tab order.
        QVERIFY(test_support::bring_focus(*control<QPlainTextEdit>(window, "Text3"),
                                          *control<QCheckBox>(window, "Check1"), Arrival::tab));
        QCOMPARE(QApplication::focusWidget(), control<QPlainTextEdit>(window, "Text3"));
        // Text3 only shows information, so focus arriving there must not select its text.
        QVERIFY(!control<QPlainTextEdit>(window, "Text3")->textCursor().hasSelection());
    }

    // A FocusRing child draws the focus indication for the check box: hidden while a box has
    // focus, shown around Check1 once Tab reaches it, hidden again when Tab moves on.
    void focus_ring_shows_the_check_box() {
        Form1 window(clock_, messages_, notifier_, errors_);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Found by type, since the test looks it up without an object name.
        auto* ring = window.findChild<window_kit::FocusRing*>();
        QVERIFY(ring);
        // From_Date has focus at start, so the ring is not showing yet.
        QVERIFY(!ring->isVisible());
        QVERIFY(test_support::bring_focus(*control<QCheckBox>(window, "Check1"),
                                          *control<QLineEdit>(window, "To_Time_Offset"), Arrival::tab));
        QCOMPARE(ring->target(), control<QCheckBox>(window, "Check1"));
        QVERIFY(ring->isVisible());
        // The ring must be drawn wholly inside the window's client area.
        QVERIFY(window.rect().contains(ring->geometry()));
        QTest::keyClick(control<QCheckBox>(window, "Check1"), Qt::Key_Tab);
        QVERIFY(!ring->isVisible());
    }

    // A start with or without "sendral.ini": the boxes, Check1, the first tick's caption and the
    // bytes the close writes back.
    void start_and_close_data() {
        // A null QByteArray means no file is written; QByteArray("") is an empty file that does
        // exist, and the two rows behave differently.
        QTest::addColumn<QByteArray>("file");  // null: no file
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("caption_after_tick");
        QTest::addColumn<QByteArray>("written");

        // Without a file every box keeps its placeholder, Check1 stays off and the first tick
        // changes nothing; the close still writes the four designed values, each followed by CR
        // LF.
        QTest::newRow("first_start_without_file")
            << QByteArray() << QStringList{"MM/DD/YYYY", "0", "MM/DD/YYYY", "0"} << false << design_caption
            << QByteArray("MM/DD/YYYY\r\n0\r\nMM/DD/YYYY\r\n0\r\n");
        // The stored start date is replaced with today. 12/13 to 12/25 is twelve calendar days,
        // counted as 11 whole days before the target day, which is 1 week and 4 days.
        QTest::newRow("complete_file_with_old_start_date_counts_from_today")
            << QByteArray("1/2/2001\r\n-5\r\n12/25/2026\r\n-5\r\n")
            << QStringList{"12/13/2026", "-5", "12/25/2026", "-5"} << true
            << QStringLiteral("Sendral - ( 1 Weeks and 4 days) ( 11 days)")
            << QByteArray("12/13/2026\r\n-5\r\n12/25/2026\r\n-5\r\n");
        // Only the first two lines are read; the target row keeps its placeholder, so the tick
        // leaves the design caption.
        QTest::newRow("two_lines_leave_the_target_row_as_designed")
            << QByteArray("1/2/2001\r\n3\r\n") << QStringList{"12/13/2026", "3", "MM/DD/YYYY", "0"} << true
            << design_caption << QByteArray("12/13/2026\r\n3\r\nMM/DD/YYYY\r\n0\r\n");
        // A file that exists but is empty still counts as a start from settings: From_Date becomes
        // today and Check1 is ticked.
        QTest::newRow("empty_file_still_sets_today_and_ticks")
            << QByteArray("") << QStringList{"12/13/2026", "0", "MM/DD/YYYY", "0"} << true << design_caption
            << QByteArray("12/13/2026\r\n0\r\nMM/DD/YYYY\r\n0\r\n");
        // LF line ends are accepted, lines after the fourth are dropped, and the close writes four
        // lines ending in CR LF. 12/13 to 1/1 is nineteen days, counted as 18: 2 weeks and 4 days.
        QTest::newRow("six_lines_come_back_as_four")
            << QByteArray("x\n0\n1/1/2027\n0\nfifth\nsixth\n")
            << QStringList{"12/13/2026", "0", "1/1/2027", "0"} << true
            << QStringLiteral("Sendral - ( 2 Weeks and 4 days) ( 18 days)")
            << QByteArray("12/13/2026\r\n0\r\n1/1/2027\r\n0\r\n");
        // Bytes that are no text in the system's encoding are shown as U+FFFD, and go back to the
        // file as they came while their box is not edited. Only where that encoding is UTF-8:
        // Windows' ANSI code page reads every byte as a letter and holds only its own letters.
        if (test_support::on_windows) return;
        // The box texts show U+FFFD where the bytes are not valid text, yet the close writes the
        // original bytes back for every box left unedited; From_Date still becomes today.
        QTest::newRow("bytes_that_are_no_text_come_back_unchanged")
            << QByteArray("1/2/2001\r\n\xff\r\n12/25/2026 Jos\xe9\r\n-5\xa0\r\n")
            << QStringList{"12/13/2026", QStringLiteral("\uFFFD"), QStringLiteral("12/25/2026 Jos\uFFFD"),
                           QStringLiteral("-5\uFFFD")}
            << true << QStringLiteral("Sendral - ( 1 Weeks and 4 days) ( 11 days)")
            << QByteArray("12/13/2026\r\n\xff\r\n12/25/2026 Jos\xe9\r\n-5\xa0\r\n");
    }

    // One start-to-close round trip per row; the caption stays at the design value until the first
    // tick, even when the file was read.
    void start_and_close() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, boxes);
        QFETCH(bool, ticked);
        QFETCH(QString, caption_after_tick);
        QFETCH(QByteArray, written);
        // Skipped for the null row, so that row starts with no file at all.
        if (!file.isNull()) write_file(*dir_ / "sendral.ini", file.toStdString());

        Form1 window(clock_, messages_, notifier_, errors_);
        window.show();
        QCOMPARE(box_texts(window), boxes);
        // Check1 is ticked exactly when a settings file was read at start.
        QCOMPARE(control<QCheckBox>(window, "Check1")->isChecked(), ticked);
        // Starting never sets the caption from the dates; only a tick does.
        QCOMPARE(window.windowTitle(), design_caption);
        window.tick();
        QCOMPARE(window.windowTitle(), caption_after_tick);

        QVERIFY(window.close());
        // Compared byte for byte, so line ends and unedited bytes are both checked.
        QCOMPARE(QByteArray::fromStdString(read_file(*dir_ / "sendral.ini")), written);
        // A clean round trip produces nothing on the error stream and no message box.
        QCOMPARE(QString::fromStdString(errors_.str()), QString());
        QCOMPARE(messages_.texts(), QStringList());
    }

    // Letters typed into the boxes survive a close and a new start where the system's encoding is
    // UTF-8.
    void typed_letters_round_trip() {
        if (test_support::on_windows) QSKIP("Windows' ANSI code page holds only its own letters");
        const QStringList typed{"1/1/2026", QStringLiteral("+1 J\u00fcrgen"),
                                QStringLiteral("12/25/2026 \u65e5\u672c"), QStringLiteral("\u00e9")};
        {
            Form1 window(clock_, messages_, notifier_, errors_);
            // Sets the boxes directly, without showing the window; close still saves them.
            set_boxes(window, typed);
            QVERIFY(window.close());
        }
        Form1 window(clock_, messages_, notifier_, errors_);
        // From_Date comes back as today rather than the saved 1/1/2026, since every start from a
        // file puts today there; the other three boxes come back exactly as typed.
        QCOMPARE(box_texts(window), (QStringList{"12/13/2026", typed[1], typed[2], typed[3]}));
        QCOMPARE(messages_.texts(), QStringList());
    }

    // A file that could not be read whole at start may hold dates the window never showed: the
    // window says so once, and its close leaves the file as it was, whatever the boxes hold then.
    void unread_settings_are_reported_once_and_left_as_they_are_data() {
        // kind chooses what stands in place of the settings file; reason is the phrase the message
        // must quote.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder") << "folder"
                                << "not a plain file but a folder";
        QTest::newRow("over_the_size_limit") << "large"
                                             << "larger than 65536 bytes";
        // Named pipes are made only outside Windows.
        if (!test_support::on_windows)
            QTest::newRow("pipe") << "pipe"
                                  << "not a plain file but a pipe";
        // Reading the process's memory at address 0 fails as a failing disk does.
        if (!test_support::on_windows && std::filesystem::exists("/proc/self/mem"))
            QTest::newRow("read_error") << "read_error"
                                        << "Input/output error";
    }

    // When the file cannot be read whole, the boxes keep their placeholders, one message explains
    // why, and the close neither writes through the obstacle nor creates any file beside it.
    void unread_settings_are_reported_once_and_left_as_they_are() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const auto file = *dir_ / "sendral.ini";
        // Valid settings followed by exactly settings_size_limit extra bytes, so the file exceeds
        // the limit by the length of the four lines.
        const std::string large =
            "1/2/2001\r\n0\r\n12/25/2026\r\n0\r\n" + std::string(sendral::settings_size_limit, 'x');
        if (kind == "folder") std::filesystem::create_directory(file);
        if (kind == "large") write_file(file, large);
        if (kind == "pipe") test_support::make_fifo(file);
        // A symbolic link, so reading the file reads the process's own memory from the start and
        // fails.
        if (kind == "read_error") std::filesystem::create_symlink("/proc/self/mem", file);

        Form1 window(clock_, messages_, notifier_, errors_);
        window.show();
        // Nothing is taken from an unreadable file, not even a partial read.
        QCOMPARE(box_texts(window), (QStringList{"MM/DD/YYYY", "0", "MM/DD/YYYY", "0"}));
        QCOMPARE(messages_.titles(), QStringList{"Sendral"});
        const QString said = messages_.texts().value(0);
        QVERIFY2(said.startsWith("Cannot read \"sendral.ini\": " + reason + ".") &&
                     said.endsWith(
                         " It is left as it is: the boxes will not be saved in it when the window closes."),
                 qPrintable(said));

        // Changes every box, so a save on close would be visible in the file.
        set_boxes(window, {"1/1/2026", "0", "1/1/2027", "0"});
        QVERIFY(window.close());
        // The close adds no second message: the start's report is the only one.
        QCOMPARE(messages_.texts().size(), 1);
        if (kind == "folder") QVERIFY(std::filesystem::is_directory(file));
        if (kind == "large") QVERIFY(read_file(file) == large);
        if (kind == "pipe") QVERIFY(std::filesystem::is_fifo(file));
        if (kind == "read_error") QCOMPARE(std::filesystem::read_symlink(file), "/proc/self/mem");
        // Exactly one entry is left in the folder, the original obstacle, so no temporary or
        // replacement file was left behind.
        QCOMPARE(std::distance(std::filesystem::directory_iterator(dir_->path()), {}), 1);
    }

    // Each row sets four box texts, ticks once with the clock at 13:20:15 on 12/13/2026, and gives
    // the expected caption and Text3 text.
    void tick_data() {
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("box");

        // A placeholder in either date box leaves caption and Text3 as designed.
        QTest::newRow("placeholder_start_changes_nothing")
            << QStringList{"MM/DD/YYYY", "0", "1/5/2006", "0"} << design_caption << design_box;
        QTest::newRow("placeholder_target_changes_nothing")
            << QStringList{"1/1/2006", "0", "MM/DD/YYYY", "0"} << design_caption << design_box;
        // 2006 is not a leap year, so February 29 is rejected like a placeholder.
        QTest::newRow("impossible_date_changes_nothing")
            << QStringList{"1/1/2006", "0", "2/29/2006", "0"} << design_caption << design_box;
        // Total days are calendar days minus one (4 becomes 3). The hours are 3×24 plus the 10
        // left before midnight, giving 82; the minutes and seconds, 39:45, are those left before
        // midnight.
        QTest::newRow("four_days_ahead")
            << QStringList{"1/1/2006", "0", "1/5/2006", "0"}
            << QStringLiteral("Sendral - ( 0 Weeks and 3 days) ( 3 days)")
            << QStringLiteral("Weeks: 0\nDays: 3\nTotal Days: 3\nTime Countdown:  82:39:45");
        // The zones are fourteen hours apart, so the count is 82:39:45 less 14 hours, giving
        // 68:39:45, and the whole days drop to 2.
        QTest::newRow("zones_apart") << QStringList{"1/1/2006", "-5", "1/5/2006", "9"}
                                     << QStringLiteral("Sendral - ( 0 Weeks and 2 days) ( 2 days)")
                                     << QStringLiteral(
                                            "Weeks: 0\nDays: 2\nTotal Days: 2\nTime Countdown:  68:39:45");
        // The same date on both counts as minus one day: -1×24 plus 10 gives -14 hours, while
        // minutes and seconds stay 39:45; the caption shows -1 with no space after "and".
        QTest::newRow("same_day_counts_below_zero")
            << QStringList{"1/5/2006", "0", "1/5/2006", "0"}
            << QStringLiteral("Sendral - (-1 Weeks and-1 days) (-1 days)")
            << QStringLiteral("Weeks:-1\nDays:-1\nTotal Days:-1\nTime Countdown: -14:39:45");
    }

    // Check1 is ticked before the tick so the countdown is shown; the boxes must be left
    // untouched, because these start dates are years before today.
    void tick() {
        QFETCH(QStringList, boxes);
        QFETCH(QString, caption);
        QFETCH(QString, box);
        Form1 window(clock_, messages_, notifier_, errors_);
        set_boxes(window, boxes);
        // Set after the boxes; the start date is not renewed here because today's reading is not
        // just after midnight.
        control<QCheckBox>(window, "Check1")->setChecked(true);
        window.tick();
        QCOMPARE(window.windowTitle(), caption);
        QCOMPARE(control<QPlainTextEdit>(window, "Text3")->toPlainText(), box);
        // The tick must not rewrite any box.
        QCOMPARE(box_texts(window), boxes);
    }

    // Unchecking Check1 stops ticks from updating Text3, even though the clock has moved a second,
    // while the caption keeps its last value; checking it again resumes.
    void unticking_freezes_the_countdown() {
        Form1 window(clock_, messages_, notifier_, errors_);
        set_boxes(window, {"1/1/2006", "0", "1/5/2006", "0"});
        control<QCheckBox>(window, "Check1")->setChecked(true);
        window.tick();
        const QString shown = control<QPlainTextEdit>(window, "Text3")->toPlainText();

        // Moves the clock one second, so an update would have changed the text.
        control<QCheckBox>(window, "Check1")->setChecked(false);
        clock_.reading = at(today, 13, 20, 16);
        window.tick();
        QCOMPARE(control<QPlainTextEdit>(window, "Text3")->toPlainText(), shown);
        QCOMPARE(window.windowTitle(), QStringLiteral("Sendral - ( 0 Weeks and 3 days) ( 3 days)"));

        control<QCheckBox>(window, "Check1")->setChecked(true);
        // One second after the first tick, the count is one second lower: 82:39:45 becomes
        // 82:39:44.
        window.tick();
        QCOMPARE(control<QPlainTextEdit>(window, "Text3")->toPlainText(),
                 QStringLiteral("Weeks: 0\nDays: 3\nTotal Days: 3\nTime Countdown:  82:39:44"));
    }

    // The first ticks of a new day put that day into From_Date; the tick itself still counts from
    // the start date it read.
    void midnight_renewal_data() {
        // now is the reading for the single tick; start_after is From_Date afterwards.
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("start_after");
        QTest::addColumn<QString>("caption");

        const QDate december_first(2006, 12, 1);
        const QString counted = QStringLiteral("Sendral - ( 4 Weeks and 3 days) ( 31 days)");
        // 11/30/2006 to 1/1/2007 is 32 calendar days, counted as 31 (4 weeks and 3 days); the
        // caption still uses the 11/30 start even though From_Date now reads 12/1.
        QTest::newRow("renewed_at_five_past_midnight") << at(december_first, 0, 0, 5) << "1/1/2007"
                                                       << "12/1/2006" << counted;
        // At ten seconds past midnight the start date is no longer replaced.
        QTest::newRow("kept_at_ten_past_midnight") << at(december_first, 0, 0, 10) << "1/1/2007"
                                                   << "11/30/2006" << counted;
        // With the target rejected the tick renews nothing and leaves the design caption.
        QTest::newRow("kept_when_the_dates_are_rejected") << at(december_first, 0, 0, 5) << "MM/DD/YYYY"
                                                          << "11/30/2006" << design_caption;
    }

    // Each row starts counting from 11/30/2006 and ticks once at the row's reading on 12/1/2006.
    void midnight_renewal() {
        QFETCH(QDateTime, now);
        QFETCH(QString, target);
        QFETCH(QString, start_after);
        QFETCH(QString, caption);
        Form1 window(clock_, messages_, notifier_, errors_);
        set_boxes(window, {"11/30/2006", "0", target, "0"});
        control<QCheckBox>(window, "Check1")->setChecked(true);
        clock_.reading = now;
        window.tick();
        QCOMPARE(control<QLineEdit>(window, "From_Date")->text(), start_after);
        QCOMPARE(window.windowTitle(), caption);
    }

    // After close the timer is stopped, and an explicit tick must neither renew From_Date nor show
    // a countdown.
    void tick_after_close_writes_nothing() {
        Form1 window(clock_, messages_, notifier_, errors_);
        window.show();
        set_boxes(window, {"11/30/2006", "0", "1/1/2007", "0"});
        control<QCheckBox>(window, "Check1")->setChecked(true);
        QVERIFY(window.close());
        // Timer1 is a QTimer child found by object name; close stops it.
        QVERIFY(!control<QTimer>(window, "Timer1")->isActive());

        // A reading that would otherwise renew the start date and show a countdown.
        clock_.reading = at(QDate(2006, 12, 1), 0, 0, 5);
        // This reading would renew From_Date and count down if the window were still open.
        window.tick();
        QCOMPARE(control<QLineEdit>(window, "From_Date")->text(), QStringLiteral("11/30/2006"));
        QCOMPARE(window.windowTitle(), design_caption);
        QCOMPARE(control<QPlainTextEdit>(window, "Text3")->toPlainText(), design_box);
    }

    // When the file cannot be replaced, close still succeeds and hides the window; the failure is
    // shown in one message and written, the same text, to the error stream.
    void close_goes_ahead_when_settings_cannot_be_written() {
        Form1 window(clock_, messages_, notifier_, errors_);
        window.show();
        // Something that no file can replace takes the settings file's place after the start.
        QVERIFY(QDir().mkdir(QStringLiteral("sendral.ini")));
        // close returns true even though nothing was saved.
        QVERIFY(window.close());
        QVERIFY(!window.isVisible());
        QCOMPARE(messages_.titles(), QStringList{"Sendral"});
        const QString said = messages_.texts().value(0);
        QVERIFY2(said.startsWith(QStringLiteral("Cannot replace \"")) && said.contains("sendral.ini") &&
                     said.endsWith(" The boxes were not saved; the settings file is as it was."),
                 qPrintable(said));
        // The error stream receives the same text as the message box, prefixed with "sendral: "
        // and ending in a newline.
        QCOMPARE(QString::fromStdString(errors_.str()), "sendral: " + said + "\n");
    }

    // F1 and Ctrl+Q from a date box, where the focus is: the About box over the window, then the quit
    // through the window's own close, which saves the boxes as any close does.
    void f1_shows_about_and_ctrl_q_saves_the_boxes() {
        // From_Date is looked up before show, and both keys are sent to it while it has focus.
        Form1 window(clock_, messages_, notifier_, errors_);
        auto* from_date = control<QLineEdit>(window, "From_Date");
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        set_boxes(window, {QStringLiteral("1/2/2027"), QStringLiteral("1"), QStringLiteral("3/4/2027"),
                           QStringLiteral("-2")});
        from_date->setFocus();
        QTest::keyClick(from_date, Qt::Key_F1);
        // The About box is looked up as a child of the window, which shows it is parented there.
        QPointer<QMessageBox> about = window.findChild<QMessageBox*>();
        QVERIFY(about);
        QVERIFY2(about->text().startsWith(QStringLiteral("sendral\n")), qPrintable(about->text()));
        about->reject();
        // The QPointer becomes null once the box is deleted after reject; QTRY_VERIFY keeps the
        // event loop running until that happens.
        QTRY_VERIFY(!about);
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Ctrl+Q closes through the window's own close, so the boxes are saved like any close.
        QTest::keySequence(from_date, QKeySequence(Qt::CTRL | Qt::Key_Q));
        QVERIFY(!window.isVisible());
        QCOMPARE(QByteArray::fromStdString(read_file(*dir_ / "sendral.ini")),
                 QByteArray("1/2/2027\r\n1\r\n3/4/2027\r\n-2\r\n"));
    }

    // The timer is single-shot and restarted after each tick with a delay that lands just after
    // the next whole second of the clock's reading.
    void timer_ticks_just_after_each_whole_second() {
        clock_.reading = at(today, 13, 20, 15, 250);
        Form1 window(clock_, messages_, notifier_, errors_);
        set_boxes(window, {"1/1/2006", "0", "1/5/2006", "0"});
        control<QCheckBox>(window, "Check1")->setChecked(true);
        QVERIFY(control<QTimer>(window, "Timer1")->isActive());
        QVERIFY(control<QTimer>(window, "Timer1")->isSingleShot());
        QCOMPARE(control<QTimer>(window, "Timer1")->timerType(), Qt::PreciseTimer);
        // At 13:20:15.250 there are 750 ms left before the next second; adding 10 ms gives 760.
        QCOMPARE(control<QTimer>(window, "Timer1")->interval(), 760);

        // The reading the timer finds when it fires decides when it fires next.
        clock_.reading = at(today, 13, 20, 16, 400);
        QTRY_COMPARE(window.windowTitle(), QStringLiteral("Sendral - ( 0 Weeks and 3 days) ( 3 days)"));
        // The fire found 13:20:16.400: 600 ms left plus 10 gives 610, and the timer was restarted.
        QCOMPARE(control<QTimer>(window, "Timer1")->interval(), 610);
        QVERIFY(control<QTimer>(window, "Timer1")->isActive());
    }

    // The clock moves through ticks as a table's steps say: a reading "MM/dd/yyyy HH:mm:ss" ticks
    // at that time, "untick" and "tick" set Check1, "target D" and "zone Z" type into To_Date and
    // To_Time_Offset. The window starts from a settings file counting to the target.
    void alerts_once_when_the_count_passes_zero_data() {
        // settings is written to sendral.ini before the window starts; alerting lists the indices
        // of steps after which the notifier's count grew.
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<int>>("alerting");  // the steps after which an alert came
        const QByteArray to_21st("12/20/2026\r\n0\r\n12/21/2026\r\n0\r\n");
        // The count reaches zero at midnight of 12/21, so step 2 alerts and the later ticks past
        // zero do not.
        QTest::newRow("at_midnight_of_the_date")
            << to_21st
            << QStringList{"12/20/2026 23:59:58", "12/20/2026 23:59:59", "12/21/2026 00:00:00",
                           "12/21/2026 00:00:01", "12/21/2026 00:00:02"}
            << QList<int>{2};
        // Jumping from above zero to thirty seconds past it still alerts once, at step 1.
        QTest::newRow("a_skipped_stretch_across_zero")
            << to_21st << QStringList{"12/20/2026 23:59:50", "12/21/2026 00:00:30", "12/21/2026 00:00:31"}
            << QList<int>{1};
        // After the first alert at step 1, setting the clock back above zero rearms it, so
        // crossing midnight again alerts at step 5.
        QTest::newRow("clock_set_back_above_zero_alerts_again")
            << to_21st << QStringList{"12/20/2026 23:59:59", "12/21/2026 00:00:00", "12/21/2026 00:00:01",
                                      "12/20/2026 23:59:58", "12/20/2026 23:59:59", "12/21/2026 00:00:00"}
            << QList<int>{1, 5};
        // Starting on the target date itself, the count is already below zero and never crosses
        // it, so nothing alerts.
        QTest::newRow("started_on_the_date_no_alert")
            << QByteArray("x\r\n0\r\n12/13/2026\r\n0\r\n")
            << QStringList{"12/13/2026 13:20:15", "12/13/2026 13:20:16"} << QList<int>{};
        // The target's zone nine hours ahead: its midnight is three in the afternoon here.
        QTest::newRow("zone_ahead_alerts_at_its_midnight")
            << QByteArray("12/20/2026\r\n0\r\n12/21/2026\r\n9\r\n")
            << QStringList{"12/20/2026 14:59:59", "12/20/2026 15:00:00", "12/20/2026 15:00:01"}
            << QList<int>{1};
        // Zero passes while Check1 is off; ticking again afterwards finds the count already below
        // zero and does not alert.
        QTest::newRow("not_counting_while_it_came_no_alert")
            << to_21st
            << QStringList{"12/20/2026 23:59:58", "untick", "12/21/2026 00:00:00", "tick",
                           "12/21/2026 00:00:05"}
            << QList<int>{};
        // Typing today's date as the target drops the count below zero through an edit rather than
        // passing time, which must not alert.
        QTest::newRow("target_typed_onto_today_no_alert")
            << to_21st << QStringList{"12/20/2026 13:00:00", "target 12/20/2026", "12/20/2026 13:00:01"}
            << QList<int>{};
        // Zone 9 puts the target's midnight at 15:00 here, already passed at 23:00, so the typed
        // zone moves zero behind the count without an alert.
        QTest::newRow("zone_typed_that_moves_zero_past_no_alert")
            << to_21st << QStringList{"12/20/2026 23:00:00", "zone 9", "12/20/2026 23:00:01"} << QList<int>{};
    }
    // Runs the steps in order; every clock step ticks once and records whether the notifier gained
    // an alert during it.
    void alerts_once_when_the_count_passes_zero() {
        QFETCH(QByteArray, settings);
        QFETCH(QStringList, steps);
        QFETCH(QList<int>, alerting);
        write_file(*dir_ / "sendral.ini", settings.toStdString());
        // The first reading is set before construction so the start sees it, and the first step
        // then ticks at that same reading.
        clock_.reading = QDateTime::fromString(steps.first(), QStringLiteral("MM/dd/yyyy HH:mm:ss"));
        Form1 window(clock_, messages_, notifier_, errors_);
        window.show();
        QList<int> alerted;
        // Steps that change Check1 or a box do not tick; only reading steps call tick.
        for (int i = 0; i < steps.size(); ++i) {
            const QString& step = steps[i];
            if (step == "untick" || step == "tick") {
                control<QCheckBox>(window, "Check1")->setChecked(step == "tick");
            } else if (step.startsWith("target ")) {
                control<QLineEdit>(window, "To_Date")->setText(step.mid(7));
            } else if (step.startsWith("zone ")) {
                control<QLineEdit>(window, "To_Time_Offset")->setText(step.mid(5));
            } else {
                clock_.reading = QDateTime::fromString(step, QStringLiteral("MM/dd/yyyy HH:mm:ss"));
                QVERIFY2(clock_.reading.isValid(), qPrintable(step));
                // qsizetype matches the list's size type.
                const qsizetype before = notifier_.summaries.size();
                window.tick();
                // Recorded by step index, so the expected list says exactly after which step an
                // alert came.
                if (notifier_.summaries.size() > before) alerted << i;
            }
        }
        QCOMPARE(alerted, alerting);
        // Every alert must have asked for attention on this window.
        for (QWidget* asked : notifier_.windows) QCOMPARE(asked, &window);
        QCOMPARE(QString::fromStdString(errors_.str()), QString());
    }

    // What the alert says, and the count running on past zero once a second.
    void alert_names_the_date_and_the_count_goes_on() {
        // From_Date "x" becomes today at start; both zones are -5, so the message gives UTC-5.
        write_file(*dir_ / "sendral.ini", "x\r\n-5\r\n12/21/2026\r\n-5\r\n");
        clock_.reading = at(QDate(2026, 12, 20), 23, 59, 59);
        Form1 window(clock_, messages_, notifier_, errors_);
        window.show();
        // At 23:59:59 on 12/20 there are 0 days and 0 hours left, and 1 second, shown without zero
        // padding as 0:0:1.
        window.tick();
        QCOMPARE(control<QPlainTextEdit>(window, "Text3")->toPlainText().section('\n', 3),
                 QStringLiteral("Time Countdown:  0:0:1"));
        // Twenty milliseconds past midnight; the running timer, not a call from the test, must
        // make the tick that alerts.
        clock_.reading = at(QDate(2026, 12, 21), 0, 0, 0, 20);
        QTRY_COMPARE(notifier_.summaries, QStringList{"12/21/2026 has come"});
        QCOMPARE(notifier_.bodies,
                 QStringList{"The target date began at midnight in its time zone (UTC-5)."});
        // The same tick renews From_Date to the new day, since it is just after midnight.
        QCOMPARE(control<QLineEdit>(window, "From_Date")->text(), QStringLiteral("12/21/2026"));
        // The timer, not the test, ticks on into the date.
        clock_.reading = at(QDate(2026, 12, 21), 0, 0, 1, 20);
        // Past zero the count is -1 day; -1×24 plus the 23 hours left today gives -1:59:59.
        QTRY_COMPARE(window.windowTitle(), QStringLiteral("Sendral - (-1 Weeks and-1 days) (-1 days)"));
        QTRY_COMPARE(control<QPlainTextEdit>(window, "Text3")->toPlainText().section('\n', 3),
                     QStringLiteral("Time Countdown: -1:59:59"));
        QVERIFY(control<QTimer>(window, "Timer1")->isActive());
        // Further ticks past zero add no second alert.
        QCOMPARE(notifier_.summaries.size(), 1);
    }

private:
    // The folder current before each test, restored in cleanup.
    QString home_;
    // Recreated in init for every row; reset in cleanup after the folder is left.
    std::unique_ptr<test_support::ScratchDir> dir_;
    // Shared by reference with each window, so storing a new reading changes what the window's
    // next tick sees.
    FakeClock clock_;
    // Receives the window's error output; tests compare its whole text.
    std::ostringstream errors_;
    test_support::RecordingPresenter messages_;
    RecordingNotifier notifier_;
};

QTEST_MAIN(Form1Test)
#include "form1_test.moc"
