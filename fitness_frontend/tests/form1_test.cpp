// The window driven as a user would: its start state, a click on the run button with a recording
// launcher, failures shown in a message box, and the roster kept across closes and restarts.
// Every test runs in a scratch folder of its own, since the window works in the current folder.

#include "fitness_frontend/form1.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QUrl>

#include "test_support/files.h"
#include "test_support/qt/control.h"
#include "test_support/qt/focus_arrival.h"
#include "test_support/qt/modal_guard.h"
#include "test_support/qt/printers.h"
#include "test_support/qt/recording_fakes.h"
#include "test_support/qt/spoken_controls.h"
#include "test_support/system.h"
#include "window_kit/results_table.h"

using test_support::Arrival;
using test_support::control;
using test_support::read_file;
using test_support::RecordingLauncher;
using test_support::RecordingPresenter;
using test_support::Spoken;
using test_support::write_file;

namespace {

// Answers the window's Ctrl+O as the person would have in the dialog.
class AnsweringChooser final : public vemo_gui::OpenChooser {
public:
    // Counts every call and returns the preset answer. An empty optional reaches the window as a
    // cancelled dialog, as in the first Ctrl+O of the import test.
    std::optional<QString> choose(QWidget*) override {
        ++asked;
        return answer;
    }
    // Set before a Ctrl+O that should pick a file; while it is empty, the window is told the
    // dialog was cancelled.
    std::optional<QString> answer;
    int asked = 0;
};

// The window names files with the platform's separators, so expected messages are built with the
// same conversion. Going through u16string keeps names outside ASCII intact.
QString native(const std::filesystem::path& path) {
    return QDir::toNativeSeparators(QString::fromStdU16String(path.u16string()));
}

// The box holds its text with LF line breaks. roster_text() gives the same roster back with CR LF,
// as start_state checks.
const QString initial_text = QStringLiteral("Ted 23 M 45 45 14 20\n");
// The roster file written for initial_text: one word per line, the box's final line break as an
// empty line, then "quit".
const std::string ted_roster = "Ted\r\n23\r\nM\r\n45\r\n45\r\n14\r\n20\r\n\r\nquit\r\n";

}  // namespace

// Registers Arrival with Qt's meta-type system, so that it can serve as a QTest data column
// through addColumn and QFETCH.
Q_DECLARE_METATYPE(test_support::Arrival)

class Form1Test : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this before each test function. It makes a new scratch folder, makes it the
    // current one through CurrentFolder, and starts both recorders at zero, so that no test sees
    // another's starts or messages.
    void init() {
        dir_ = std::make_unique<test_support::ScratchDir>();
        folder_.emplace(dir_->path());
        launcher_ = RecordingLauncher();
        messages_ = RecordingPresenter();
    }

    // Called after each test function. Any real modal box the guard caught fails the test. The
    // current-folder holder is released before the scratch folder, the reverse of the order init
    // made them.
    void cleanup() {
        const QStringList seen = guard_.take_seen();
        QVERIFY2(seen.isEmpty(), qPrintable("a real modal box appeared: " + seen.join(", ")));
        folder_.reset();
        dir_.reset();
    }

    // The window's start state: names, captions, tooltip, the unticked cap, and a fixed size with
    // fixed control places.
    void start_state() {
        vemo_gui::Form1 window(launcher_, messages_);
        QCOMPARE(window.objectName(), QStringLiteral("Form1"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Simple VEMO calculator"));
        QCOMPARE(control<QPlainTextEdit>(window, "Text1")->toPlainText(), initial_text);
        QCOMPARE(window.roster_text(), "Ted 23 M 45 45 14 20\r\n");
        QCOMPARE(control<QPlainTextEdit>(window, "Text1")->toolTip(),
                 QStringLiteral(
                     "Example. (Ted 23 M 45 45 14 20) (Name, Age, Sex, Pushups, Situps, Minutes, Seconds)"));
        QCOMPARE(control<QPlainTextEdit>(window, "Text1")->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(control<QPushButton>(window, "Command1")->text(),
                 QStringLiteral("Full Calculate to Notepad"));
        QCOMPARE(control<QCheckBox>(window, "Check1")->text(), QStringLiteral("Max at 100"));
        QVERIFY(!control<QCheckBox>(window, "Check1")->isChecked());

        // 15 twips to the pixel; a fixed border means the client area cannot change size.
        QCOMPARE(window.minimumSize(), QSize(521, 182));
        QCOMPARE(window.maximumSize(), QSize(521, 182));
        // The roster box spans the whole client width above the button row.
        QCOMPARE(control<QPlainTextEdit>(window, "Text1")->geometry(), QRect(0, 0, 521, 137));
        QCOMPARE(control<QPushButton>(window, "Command1")->geometry(), QRect(104, 144, 409, 33));
        // The check box keeps its place and grows only as far as its caption needs, short of the button.
        const QRect check = control<QCheckBox>(window, "Check1")->geometry();
        QCOMPARE(check.topLeft(), QPoint(8, 144));
        QCOMPARE(check.height(), 17);
        // The check box is at least 73 pixels wide, and never narrower than its own size hint, so
        // its caption is not cut.
        QVERIFY(check.width() >= 73);
        QVERIFY(check.width() >= control<QCheckBox>(window, "Check1")->sizeHint().width());
        QVERIFY(check.right() < control<QPushButton>(window, "Command1")->x());
        QVERIFY(control<QPushButton>(window, "Command1")->width() >=
                control<QPushButton>(window, "Command1")->sizeHint().width());
    }

    // Starting in the roster box, Tab visits the button, then the check box, then the box again.
    // The final text compare shows that Tab moved the focus rather than typing a tab character.
    void tab_walks_the_design_order() {
        vemo_gui::Form1 window(launcher_, messages_);
        window.show();
        // The window is made active before waiting, so that key clicks reach its focus widget.
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        control<QPlainTextEdit>(window, "Text1")->setFocus();
        const QWidget* expected[] = {control<QPushButton>(window, "Command1"),
                                     control<QCheckBox>(window, "Check1"),
                                     control<QPlainTextEdit>(window, "Text1")};
        for (const QWidget* next : expected) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        QCOMPARE(control<QPlainTextEdit>(window, "Text1")->toPlainText(),
                 initial_text);  // no tab typed into the roster
    }

    // Each control's accessible name and description, as a screen reader would speak them, is
    // compared with the expected map keyed by object name.
    void every_control_is_named_for_screen_readers() {
        vemo_gui::Form1 window(launcher_, messages_);
        QAccessible::Role role = QAccessible::NoRole;
        QCOMPARE(test_support::spoken_window(window, &role).name, QStringLiteral("Simple VEMO calculator"));
        QCOMPARE(role, QAccessible::Window);
        const QMap<QString, Spoken> expected{
            {"Text1",
             {"Roster, one person per line",
              "Example. (Ted 23 M 45 45 14 20) (Name, Age, Sex, Pushups, Situps, Minutes, Seconds)"}},
            {"Command1",
             {"Full Calculate to Notepad", "Scores the roster and shows the report in the text viewer"}},
            {"Check1", {"Max at 100 points per event", "Caps the points of every event at 100"}},
        };
        QCOMPARE(test_support::spoken_controls(window), expected);
    }

    // Two rows: Return on the main keyboard, and keypad Enter, which arrives with KeypadModifier
    // set.
    void return_and_enter_press_the_button_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("return") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
        QTest::newRow("keypad_enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
    }
    // With the button focused, either key must start exactly one run, of "vemo_val.bat".
    void return_and_enter_press_the_button() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        vemo_gui::Form1 window(launcher_, messages_);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Gives the button the focus as if it had come by Tab.
        control<QPushButton>(window, "Command1")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(control<QPushButton>(window, "Command1"), static_cast<Qt::Key>(key), modifiers);
        QCOMPARE(launcher_.starts.size(), 1u);
        QCOMPARE(launcher_.starts[0].command_line, QStringLiteral("vemo_val.bat"));
    }

    // The ring stays hidden while the roster box has the focus. Tab then moves it to each control
    // in turn, and every time it must be visible and lie wholly inside the window.
    void focus_ring_shows_the_button_and_the_check_box() {
        vemo_gui::Form1 window(launcher_, messages_);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* ring = window.findChild<window_kit::FocusRing*>();
        QVERIFY(ring);
        QVERIFY(!ring->isVisible());  // the roster box has the focus
        for (const char* name : {"Command1", "Check1"}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(ring->target(), control<QWidget>(window, name));
            QVERIFY(ring->isVisible());
            QVERIFY(window.rect().contains(ring->geometry()));
        }
        // Around the caption as well as the box, which the style marks faintly if at all.
        QVERIFY(ring->geometry().contains(control<QCheckBox>(window, "Check1")->geometry()));
    }

    // The example roster is there to be typed over: whichever way the focus comes, it is selected.
    void example_roster_is_selected_when_the_focus_comes_data() {
        // "previous" is the control that holds the focus before it moves to the roster box by the
        // given arrival.
        QTest::addColumn<Arrival>("arrival");
        QTest::addColumn<QString>("previous");
        QTest::newRow("tab_around") << Arrival::tab << "Check1";
        QTest::newRow("backtab") << Arrival::backtab << "Command1";
        QTest::newRow("click") << Arrival::click << "Command1";
        QTest::newRow("click_before_the_window_is_active") << Arrival::click_then_activation << "Command1";
        QTest::newRow("back_from_another_window_with_window_manager")
            << Arrival::activation_then_click << "Check1";
    }
    // Whatever the arrival, the whole example is selected. The selected text ends with U+2029,
    // which QTextCursor uses in place of the final line break, so the typed roster replaces every
    // character, that break included.
    void example_roster_is_selected_when_the_focus_comes() {
        QFETCH(Arrival, arrival);
        QFETCH(QString, previous);
        vemo_gui::Form1 window(launcher_, messages_);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        QVERIFY(test_support::bring_focus(*control<QPlainTextEdit>(window, "Text1"),
                                          *control<QWidget>(window, previous), arrival));

        QCOMPARE(QApplication::focusWidget(), control<QPlainTextEdit>(window, "Text1"));
        QCOMPARE(control<QPlainTextEdit>(window, "Text1")->textCursor().selectedText(),
                 QStringLiteral("Ted 23 M 45 45 14 20\u2029"));
        QTest::keyClicks(control<QPlainTextEdit>(window, "Text1"), QStringLiteral("Ann 31 F 20 40 15 0"));
        QCOMPARE(control<QPlainTextEdit>(window, "Text1")->toPlainText(),
                 QStringLiteral("Ann 31 F 20 40 15 0"));
    }

    // The box gets the focus with the window and its text is selected. A click into the box right
    // after must not clear that selection.
    void example_roster_is_selected_at_the_start() {
        vemo_gui::Form1 window(launcher_, messages_);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(QApplication::focusWidget(), control<QPlainTextEdit>(window, "Text1"));
        QVERIFY(control<QPlainTextEdit>(window, "Text1")->textCursor().hasSelection());
        // The focus came with the window, so the first click into the box does not undo that.
        test_support::click_into(*control<QPlainTextEdit>(window, "Text1"));
        QTest::keyClicks(control<QPlainTextEdit>(window, "Text1"), QStringLiteral("Ann 31 F 20 40 15 0"));
        QCOMPARE(control<QPlainTextEdit>(window, "Text1")->toPlainText(),
                 QStringLiteral("Ann 31 F 20 40 15 0"));
    }

    // A roster of the user's own, restored from "vemo.ini", is never selected whole: a keystroke
    // would replace it.
    void own_roster_keeps_the_cursor_where_the_focus_puts_it() {
        // A roster restored from "vemo.ini" starts without a selection and gets none under any of
        // the three arrivals.
        write_file(in_folder("vemo.ini"), "Ann 31 F 20 40 15 0\r\nBob 45 M 30 30 16 59\r\n");
        vemo_gui::Form1 window(launcher_, messages_);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(!control<QPlainTextEdit>(window, "Text1")->textCursor().hasSelection());
        for (Arrival arrival : {Arrival::tab, Arrival::click, Arrival::click_then_activation}) {
            QVERIFY(test_support::bring_focus(*control<QPlainTextEdit>(window, "Text1"),
                                              *control<QCheckBox>(window, "Check1"), arrival));
            QCOMPARE(QApplication::focusWidget(), control<QPlainTextEdit>(window, "Text1"));
            QVERIFY(!control<QPlainTextEdit>(window, "Text1")->textCursor().hasSelection());
        }
    }

    // "typed" goes after the end of initial_text, so it becomes a second line. The expected roster
    // file then has no empty line before "quit", because the box no longer ends with a line break.
    void click_writes_files_and_starts_hidden_data() {
        QTest::addColumn<bool>("cap");
        QTest::addColumn<QString>("typed");  // typed at the end of the initial text
        QTest::addColumn<QByteArray>("batch_first_line");
        QTest::addColumn<QByteArray>("roster");
        QTest::newRow("initial_text") << false << QString() << QByteArray("vemo.exe vemo.txt 2>output.txt")
                                      << QByteArray::fromStdString(ted_roster);
        QTest::newRow("cap_ticked") << true << QString()
                                    << QByteArray("vemo.exe vemo.txt max_100 2>output.txt")
                                    << QByteArray::fromStdString(ted_roster);
        QTest::newRow("typed_second_person_after_line_break")
            << false << QStringLiteral("Ann 31 F 20 40 15 0") << QByteArray("vemo.exe vemo.txt 2>output.txt")
            << QByteArray(
                   "Ted\r\n23\r\nM\r\n45\r\n45\r\n14\r\n20\r\n"
                   "Ann\r\n31\r\nF\r\n20\r\n40\r\n15\r\n0\r\nquit\r\n");
    }

    // Ticks the cap by a real click and types at the end of the text, then clicks the button. The
    // test checks both files, a single hidden start of the batch file, and that no message
    // appeared.
    void click_writes_files_and_starts_hidden() {
        QFETCH(bool, cap);
        QFETCH(QString, typed);
        QFETCH(QByteArray, batch_first_line);
        QFETCH(QByteArray, roster);
        vemo_gui::Form1 window(launcher_, messages_);
        window.show();
        if (cap) QTest::mouseClick(control<QCheckBox>(window, "Check1"), Qt::LeftButton);
        if (!typed.isEmpty()) {
            control<QPlainTextEdit>(window, "Text1")->moveCursor(QTextCursor::End);
            QTest::keyClicks(control<QPlainTextEdit>(window, "Text1"), typed);
        }
        QTest::mouseClick(control<QPushButton>(window, "Command1"), Qt::LeftButton);

        // After the scorer and after u2d, the batch ends with status 3 if the error level is 3 or
        // more, or below 0. Only then does it go on to the next command.
        QCOMPARE(
            QByteArray::fromStdString(read_file(in_folder("vemo_val.bat"))),
            batch_first_line +
                "\r\nif errorlevel 3 exit /b 3\r\nif not errorlevel 0 exit /b 3\r\nu2d.exe output.txt\r\n"
                "if errorlevel 3 exit /b 3\r\nif not errorlevel 0 exit /b 3\r\nnotepad.exe output.txt\r\n");
        QCOMPARE(QByteArray::fromStdString(read_file(in_folder("vemo.txt"))), roster);
        QCOMPARE(launcher_.starts.size(), 1u);
        QCOMPARE(launcher_.starts[0].command_line, QStringLiteral("vemo_val.bat"));
        // Starting hidden keeps the batch runner's console out of sight.
        QVERIFY(launcher_.starts[0].style == platform::WindowStyle::hidden);
        QVERIFY(messages_.texts().isEmpty());
    }

    // Each recorded start carries a completion handler, which finish() calls. Status 0 shows
    // nothing. Status 1 shows its text under the window title, and the roster box keeps its text.
    void the_end_of_a_run_is_reported_only_when_it_failed() {
        vemo_gui::Form1 window(launcher_, messages_);
        QTest::mouseClick(control<QPushButton>(window, "Command1"), Qt::LeftButton);
        QCOMPARE(launcher_.starts.size(), 1u);
        QVERIFY(launcher_.starts[0].finished);
        launcher_.finish(0);
        QVERIFY(messages_.texts().isEmpty());

        QTest::mouseClick(control<QPushButton>(window, "Command1"), Qt::LeftButton);
        QCOMPARE(launcher_.starts.size(), 2u);
        QVERIFY(launcher_.starts[1].finished);

        launcher_.finish(1,
                         QStringLiteral("temp line 3: the text viewer xdg-open could not open output.txt"));
        QCOMPARE(messages_.titles(), QStringList{QStringLiteral("Simple VEMO calculator")});
        QVERIFY(messages_.texts().value(0).contains(QStringLiteral("could not open output.txt")));
        QCOMPARE(control<QPlainTextEdit>(window, "Text1")->toPlainText(), initial_text);
    }

    // A run that went through may still have something to say (the viewer was shown the report
    // itself, as no copy could be made): said as it is, not as a failed run.
    void a_notice_of_a_run_that_went_through_is_shown_as_it_is() {
        // A notice that comes with status 0 is shown word for word, as the only message, and the
        // button stays in place.
        vemo_gui::Form1 window(launcher_, messages_);
        QTest::mouseClick(control<QPushButton>(window, "Command1"), Qt::LeftButton);
        QCOMPARE(launcher_.starts.size(), 1u);
        const QString notice = QStringLiteral("There is no room left in /run/user/1000 for the copy ...");
        launcher_.finish_with_notice(0, notice);
        QCOMPARE(messages_.texts(), QStringList{notice});
        QVERIFY(!window.findChild<QPushButton*>("Command1")->isHidden());
    }

    // Rex's sex "X" cannot be scored, so the report has one scored person out of two. The scores
    // window appears only once the run has ended and the report has been read. The cap reported is
    // the one at the time of the click.
    void a_run_that_ended_well_shows_its_scores_and_the_next_refreshes_them() {
        vemo_gui::Form1 window(launcher_, messages_);
        control<QPlainTextEdit>(window, "Text1")
            ->setPlainText(QStringLiteral("Ted 23 M 45 45 14 20\nRex 40 X 1 2 3 4\n"));
        control<QCheckBox>(window, "Check1")->setChecked(true);
        QTest::mouseClick(control<QPushButton>(window, "Command1"), Qt::LeftButton);
        // What the scorer wrote while the run went on.
        write_file(
            in_folder("output.txt"),
            "Name:Ted, Age:23 Sex:M, Pushups: 45 (66), Situps: 45 (53), Run: 14:24 (84) : Total (203)\r\n\r\n"
            "Name:Rex, Age:40 Sex:X, not scored: the sex must begin with M or F\r\n\r\nAverage: 203\r\n");
        control<QCheckBox>(window, "Check1")->setChecked(false);  // after the click: not this run's
        // No scores window while the run is still going on.
        QVERIFY(!window.scores_window());
        launcher_.finish(0);
        // QTRY_VERIFY keeps the event loop turning until reading_scores() turns false or its
        // timeout passes.
        QTRY_VERIFY(!window.reading_scores());
        vemo_gui::ScoresWindow* const scores = window.scores_window();
        QVERIFY(scores != nullptr);
        QVERIFY(scores->isVisible());
        QCOMPARE(scores->windowTitle(), QStringLiteral("Scores"));
        QCOMPARE(scores->summary(),
                 QStringLiteral("2 persons on the roster, 1 scored. Points capped at 100 per event."));
        QCOMPARE(scores->average(), QStringLiteral("Average of the 1 person scored: 203."));
        QVERIFY(scores->scores()->capped);
        // The roster as it was sent gives the CSV the results of the person not scored.
        QCOMPARE(scores->scores()->roster.size(), 2u);
        QCOMPARE(scores->table()->model()->rowCount(), 2);
        QCOMPARE(messages_.texts(), QStringList());

        // The next run's scores in the same window, even once it was closed.
        scores->close();
        write_file(in_folder("output.txt"), "");
        QTest::mouseClick(control<QPushButton>(window, "Command1"), Qt::LeftButton);
        launcher_.finish(1);
        QTRY_VERIFY(!window.reading_scores());
        QCOMPARE(window.scores_window(), scores);
        QVERIFY(scores->isVisible());
        QCOMPARE(scores->summary(),
                 QStringLiteral("0 persons on the roster, 0 scored. Points not capped at 100."));

        // A report that is not the scorer's is named rather than shown.
        write_file(in_folder("output.txt"), "Hello\r\n");
        QTest::mouseClick(control<QPushButton>(window, "Command1"), Qt::LeftButton);
        launcher_.finish(2);
        QTRY_VERIFY(!window.reading_scores());
        // The summary names the report and the first line that does not match the scorer's form.
        QVERIFY2(scores->summary().startsWith(
                     QStringLiteral("There are no scores of this run. The report \"output.txt\" is "
                                    "not as the scorer writes it: line 1:")),
                 qPrintable(scores->summary()));
        // A report that is not the scorer's leaves no scores behind in the window.
        QVERIFY(!scores->scores());
    }

    // Two windows in one folder (or two clicks in one): while a run goes on, another click
    // writes nothing, starts nothing and says why; once it has ended, the next click runs.
    void a_second_run_in_the_same_folder_waits_for_the_first() {
        // Both windows share one launcher, one presenter and one current folder, so they work on
        // the same files.
        vemo_gui::Form1 first(launcher_, messages_);
        vemo_gui::Form1 second(launcher_, messages_);
        QTest::mouseClick(control<QPushButton>(first, "Command1"), Qt::LeftButton);
        const std::string roster = read_file(in_folder("vemo.txt"));
        control<QPlainTextEdit>(second, "Text1")->setPlainText(QStringLiteral("Ann 31 F 20 40 15 0"));

        QTest::mouseClick(control<QPushButton>(second, "Command1"), Qt::LeftButton);

        // The second click started nothing, left the first run's roster file as it was, and gave a
        // single message explaining why.
        QCOMPARE(launcher_.starts.size(), 1u);
        QCOMPARE(read_file(in_folder("vemo.txt")), roster);
        QCOMPARE(messages_.texts().size(), 1);
        QVERIFY2(messages_.texts().value(0).startsWith(
                     QStringLiteral("A scoring run is still going on in this folder")),
                 qPrintable(messages_.texts().value(0)));

        // Once the first run has finished, a click from the second window starts a run, and its
        // roster, which holds "Ann", is written.
        launcher_.finish(0);
        QTest::mouseClick(control<QPushButton>(second, "Command1"), Qt::LeftButton);
        QCOMPARE(launcher_.starts.size(), 2u);
        QVERIFY(read_file(in_folder("vemo.txt")).find("Ann") != std::string::npos);
    }

    // The window is destroyed while its run is still going on. The completion that comes
    // afterwards, even a failed one, must show no message.
    void a_run_ending_after_the_window_closed_reports_nothing() {
        auto window = std::make_unique<vemo_gui::Form1>(launcher_, messages_);
        QTest::mouseClick(control<QPushButton>(*window, "Command1"), Qt::LeftButton);
        window.reset();
        QCOMPARE(launcher_.starts.size(), 1u);
        launcher_.finish(0, QStringLiteral("failed"));
        QVERIFY(messages_.texts().isEmpty());
    }

    void failure_shows_a_message_and_keeps_the_roster_data() {
        // The system's own reason for refusing to write a folder as a file: "Is a directory" on
        // POSIX systems, "Permission denied" on Windows.
        const test_support::ScratchDir folder;
        errno = 0;
        // Opening a folder for writing fails and sets errno. A file that did open is closed again.
        // The check after the message makes sure a reason was actually found.
        if (std::FILE* file = std::fopen(folder.path().string().c_str(), "wb")) std::fclose(file);
        const QString refused = QString::fromStdString(std::generic_category().message(errno));
        QVERIFY(errno != 0);
        QTest::addColumn<QString>("blocked");    // a folder in the way of this file
        QTest::addColumn<QString>("refusal");    // what the launcher answers
        QTest::addColumn<int>("started");        // commands the launcher started
        QTest::addColumn<QStringList>("words");  // what the message must name
        QTest::newRow("batch_file_cannot_be_written")
            << "vemo_val.bat" << QString() << 0 << QStringList{"\"vemo_val.bat\"", refused};
        QTest::newRow("roster_file_cannot_be_written")
            << "vemo.txt" << QString() << 0 << QStringList{"\"vemo.txt\"", refused};
        // Here nothing is blocked. The launcher refuses the batch file, and the message must name
        // the file and repeat the refusal.
        QTest::newRow("batch_file_cannot_be_started")
            << QString() << "The batch runner is missing." << 0
            << QStringList{"\"vemo_val.bat\"", "The batch runner is missing."};
    }

    // The blocking folder or the refusal is set up before the window exists. The test then
    // requires a single titled message, the window still open, and the roster box unchanged.
    void failure_shows_a_message_and_keeps_the_roster() {
        QFETCH(QString, blocked);
        QFETCH(QString, refusal);
        QFETCH(int, started);
        QFETCH(QStringList, words);
        if (!blocked.isEmpty()) std::filesystem::create_directory(in_folder(blocked.toStdString()));
        if (!refusal.isEmpty()) launcher_.refusals[QStringLiteral("vemo_val.bat")] = refusal;
        vemo_gui::Form1 window(launcher_, messages_);
        window.show();
        control<QPlainTextEdit>(window, "Text1")->setPlainText(QStringLiteral("Ann 31 F 20 40 15 0\n"));
        QTest::mouseClick(control<QPushButton>(window, "Command1"), Qt::LeftButton);

        QCOMPARE(static_cast<int>(launcher_.starts.size()), started);
        QCOMPARE(messages_.texts().size(), 1);
        QCOMPARE(messages_.titles()[0], QStringLiteral("Simple VEMO calculator"));
        for (const QString& word : words)
            QVERIFY2(messages_.texts()[0].contains(word), qPrintable(messages_.texts()[0]));
        QVERIFY(window.isVisible());
        QCOMPARE(control<QPlainTextEdit>(window, "Text1")->toPlainText(),
                 QStringLiteral("Ann 31 F 20 40 15 0\n"));
    }

    void roster_survives_restarts_data() {
        QTest::addColumn<QByteArray>("old_file");  // "vemo.ini" before the first start; null for none
        QTest::addColumn<QString>("typed");        // replaces the roster in the first session; null keeps it
        QTest::addColumn<QString>("shown");        // the roster in every later session
        QTest::addColumn<QByteArray>("saved");     // "vemo.ini" after every close
        // Closing saves the box's text with CR LF for LF, plus one more CR LF: "…20\n" becomes
        // "…20\r\n\r\n".
        QTest::newRow("first_start_without_file")
            << QByteArray() << QString() << initial_text << QByteArray("Ted 23 M 45 45 14 20\r\n\r\n");
        // A roster without a final line break is saved with a single CR LF after its last line.
        QTest::newRow("three_line_roster")
            << QByteArray()
            << QStringLiteral("Ted 23 M 45 45 14 20\nAnn 31 F 20 40 15 0\nBob 45 M 30 30 16 59")
            << QStringLiteral("Ted 23 M 45 45 14 20\nAnn 31 F 20 40 15 0\nBob 45 M 30 30 16 59")
            << QByteArray("Ted 23 M 45 45 14 20\r\nAnn 31 F 20 40 15 0\r\nBob 45 M 30 30 16 59\r\n");
        // An empty file gives an empty box, which is saved again as "\r\n".
        QTest::newRow("empty_file_gives_empty_roster")
            << QByteArray("") << QString() << QString() << QByteArray("\r\n");
        // The older file form loads as the example text with its final line break and is saved
        // again byte for byte.
        QTest::newRow("earlier_one_line_form") << QByteArray("Ted 23 M 45 45 14 20\r\n\r\n") << QString()
                                               << initial_text << QByteArray("Ted 23 M 45 45 14 20\r\n\r\n");
        // Bytes that are no text in the system's encoding are shown as U+FFFD and saved as they
        // came while the roster is not edited; a lone LF is kept as well. Only where that encoding is
        // UTF-8: Windows' ANSI code page reads every byte as a letter and holds only its own letters.
        if (test_support::on_windows) return;
        QTest::newRow("bytes_that_are_no_text_come_back_unchanged")
            << QByteArray("Jos\xe9 23 M 45 45 14 20\nAnn\xa0 31 F 20 40 15 0\r\n") << QString()
            << QStringLiteral("Jos\uFFFD 23 M 45 45 14 20\nAnn\uFFFD 31 F 20 40 15 0")
            << QByteArray("Jos\xe9 23 M 45 45 14 20\nAnn\xa0 31 F 20 40 15 0\r\n");
        // Letters typed in the box are written in the system's 8-bit encoding, here UTF-8, with CR
        // LF between lines.
        QTest::newRow("typed_letters_round_trip")
            << QByteArray() << QStringLiteral("Jos\u00e9 23 M 45 45 14 20\n\u65e5\u672c 31 F 20 40 15 0")
            << QStringLiteral("Jos\u00e9 23 M 45 45 14 20\n\u65e5\u672c 31 F 20 40 15 0")
            << QByteArray("Jos\xc3\xa9 23 M 45 45 14 20\r\n\xe6\x97\xa5\xe6\x9c\xac 31 F 20 40 15 0\r\n");
    }

    // Three sessions in a row. Only the first may type a roster. Every close must leave the
    // expected bytes in "vemo.ini", and each later session must show the roster read back.
    void roster_survives_restarts() {
        QFETCH(QByteArray, old_file);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QByteArray, saved);
        if (!old_file.isNull()) write_file(in_folder("vemo.ini"), old_file.toStdString());
        for (int session = 1; session <= 3; ++session) {
            vemo_gui::Form1 window(launcher_, messages_);
            window.show();
            if (session == 1 && !typed.isNull()) {
                control<QPlainTextEdit>(window, "Text1")->setPlainText(typed);
            } else {
                QCOMPARE(control<QPlainTextEdit>(window, "Text1")->toPlainText(), shown);
            }
            QVERIFY(window.close());
            QCOMPARE(QByteArray::fromStdString(read_file(in_folder("vemo.ini"))), saved);
        }
        QVERIFY(messages_.texts().isEmpty());
    }

    // A folder under "vemo.ini" is reported once at start, naming the file, and the box keeps its
    // example text.
    void unreadable_settings_are_reported_at_start() {
        std::filesystem::create_directory(in_folder("vemo.ini"));
        vemo_gui::Form1 window(launcher_, messages_);
        QCOMPARE(control<QPlainTextEdit>(window, "Text1")->toPlainText(), initial_text);
        QCOMPARE(messages_.texts().size(), 1);
        QVERIFY2(messages_.texts()[0].contains("\"vemo.ini\""), qPrintable(messages_.texts()[0]));
    }

    // The errors stream stands in for standard error. The folder is made after the start, so the
    // saved text is loaded normally and only the save on close fails.
    void failed_save_keeps_the_window_once() {
        std::ostringstream errors;
        vemo_gui::Form1 window(launcher_, messages_, errors);
        window.show();
        // Something that no file can replace takes the settings file's place after the start.
        std::filesystem::create_directory(in_folder("vemo.ini"));

        // The first close is refused so that the unsaved roster stays on screen, and the failure
        // is shown once.
        QVERIFY(!window.close());
        QVERIFY(window.isVisible());
        QCOMPARE(messages_.texts().size(), 1);
        QVERIFY2(messages_.texts()[0].contains("\"vemo.ini\""), qPrintable(messages_.texts()[0]));
        // Standard error keeps the failure too, after the window is gone.
        const std::string said = errors.str();
        QVERIFY2(said.starts_with("vemo_gui: ") && said.find("\"vemo.ini\"") != std::string::npos &&
                     said.ends_with(
                         " The roster typed since the last start was not saved; the file is as it was.\n"),
                 said.c_str());

        // The user was told; the second close must not trap them.
        QVERIFY(window.close());
        QCOMPARE(messages_.texts().size(), 1);
    }

    // F1 and Ctrl+Q from the roster box, where the focus is: the About box, then the quit through the
    // window's own close, which keeps the roster as any close does.
    void f1_shows_about_and_ctrl_q_keeps_the_roster() {
        vemo_gui::Form1 window(launcher_, messages_);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        control<QPlainTextEdit>(window, "Text1")->setPlainText(QStringLiteral("Ann 31 F 20 40 15 0"));
        control<QPlainTextEdit>(window, "Text1")->setFocus();
        QTest::keyClick(control<QPlainTextEdit>(window, "Text1"), Qt::Key_F1);
        // The guard records the title of the real About box it closed. It is taken here so that
        // cleanup does not count it as a stray box.
        QCOMPARE(guard_.take_seen(), QStringList{QStringLiteral("About vemo_gui")});
        QTRY_VERIFY(!window.findChild<QDialog*>());  // the guard's close is queued
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Ctrl+Q goes through the window's close, so the roster is saved as at any close.
        QTest::keySequence(control<QPlainTextEdit>(window, "Text1"), QKeySequence(Qt::CTRL | Qt::Key_Q));
        QVERIFY(!window.isVisible());
        QCOMPARE(QByteArray::fromStdString(read_file(in_folder("vemo.ini"))),
                 QByteArray("Ann 31 F 20 40 15 0\r\n"));
    }

    // A roster the window would refuse to load at the next start is never saved: the one in the
    // file stays, and the typed one stays on screen until the person closes the window again.
    void an_oversized_roster_is_not_saved_and_stays_in_the_window() {
        // The file holds a small roster first, so the test can prove that the oversized one never
        // replaced it.
        write_file(in_folder("vemo.ini"), "Ann 31 F 20 40 15 0\r\n");
        std::ostringstream errors;
        vemo_gui::Form1 window(launcher_, messages_, errors);
        window.show();
        QString large;
        // Adds lines until the text is more than 1048576 characters, the size the message names as
        // the most read back at start.
        for (int person = 0; large.size() <= 1024 * 1024; ++person)
            large += QStringLiteral("P%1 23 M 45 45 14 20\n").arg(person);
        control<QPlainTextEdit>(window, "Text1")->setPlainText(large);

        // The first close is refused and the large roster stays in the box. The second close goes
        // through without saving, and the file still holds Ann's line.
        QVERIFY(!window.close());
        QVERIFY(window.isVisible());
        QCOMPARE(control<QPlainTextEdit>(window, "Text1")->toPlainText(), large);
        QCOMPARE(messages_.texts().size(), 1);
        const QString said = messages_.texts()[0];
        QVERIFY2(said.contains(QStringLiteral("more than the 1048576 that are read back at start.")) &&
                     said.contains(QStringLiteral("stays in the window so that you can copy it")),
                 qPrintable(said));
        QVERIFY(window.close());
        QCOMPARE(read_file(in_folder("vemo.ini")), std::string("Ann 31 F 20 40 15 0\r\n"));
    }

    // A file that could not be read whole at start is left as it is: the window says so at start,
    // closes at once when nothing was typed, and keeps a typed roster on screen once for copying.
    void unread_settings_are_left_as_they_are_data() {
        // Each kind of unreadable file runs twice, with and without typing. The pipe rows run only
        // off Windows, and the read-error rows only where /proc/self/mem exists.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("typed");
        for (const bool typed : {false, true}) {
            const char* const suffix = typed ? "_after_typing" : "_without_typing";
            QTest::addRow("folder%s", suffix) << "folder"
                                              << "not a plain file but a folder" << typed;
            QTest::addRow("over_the_size_limit%s", suffix) << "large"
                                                           << "larger than 1048576 bytes" << typed;
            if (!test_support::on_windows)
                QTest::addRow("pipe%s", suffix) << "pipe"
                                                << "not a plain file but a pipe" << typed;
            // Reading the process's memory at address 0 fails as a failing disk does.
            if (!test_support::on_windows && std::filesystem::exists("/proc/self/mem"))
                QTest::addRow("read_error%s", suffix) << "read_error"
                                                      << "Input/output error" << typed;
        }
    }

    void unread_settings_are_left_as_they_are() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QFETCH(bool, typed);
        const auto file = in_folder("vemo.ini");
        // One byte more than 1048576, so the file just passes the limit.
        const std::string large(1024 * 1024 + 1, 'x');
        if (kind == "folder") std::filesystem::create_directory(file);
        if (kind == "large") write_file(file, large);
        if (kind == "pipe") test_support::make_fifo(file);
        if (kind == "read_error") std::filesystem::create_symlink("/proc/self/mem", file);

        std::ostringstream errors;
        vemo_gui::Form1 window(launcher_, messages_, errors);
        window.show();
        QCOMPARE(control<QPlainTextEdit>(window, "Text1")->toPlainText(), initial_text);
        QCOMPARE(messages_.texts().size(), 1);
        // The start message is compared whole: the file, the reason, and that the file will not be
        // saved at close.
        QVERIFY2(messages_.texts()[0] ==
                     "Cannot read \"vemo.ini\": " + reason +
                         ". It is left as it is: the roster will not be saved in it when the window closes.",
                 qPrintable(messages_.texts()[0]));

        // After typing, the first close is refused with a second message, so the typed roster can
        // still be copied.
        if (typed) {
            control<QPlainTextEdit>(window, "Text1")->setPlainText(QStringLiteral("Ann 31 F 20 40 15 0\n"));
            QVERIFY(!window.close());
            QCOMPARE(messages_.texts().size(), 2);
            QVERIFY2(messages_.texts()[1].startsWith(
                         "\"vemo.ini\" could not be read at start, so it is left as it is."),
                     qPrintable(messages_.texts()[1]));
        }
        QVERIFY(window.close());
        QCOMPARE(messages_.texts().size(), typed ? 2 : 1);
        if (kind == "folder") QVERIFY(std::filesystem::is_directory(file));
        if (kind == "large") QVERIFY(read_file(file) == large);
        if (kind == "pipe") QVERIFY(std::filesystem::is_fifo(file));
        if (kind == "read_error") QCOMPARE(std::filesystem::read_symlink(file), "/proc/self/mem");
        // The scratch folder, which is the current folder, holds exactly one entry, "vemo.ini" as
        // it was, so no side file or other file was left behind.
        QCOMPARE(std::distance(std::filesystem::directory_iterator(dir_->path()), {}), 1);
    }

    // The CSV starts with a byte-order mark, uses semicolons, lists the columns out of roster
    // order, and holds a row of separators only.
    void ctrl_o_reads_a_spreadsheets_roster_into_the_box() {
        write_file(in_folder("class 7b.csv"),
                   "\xEF\xBB\xBFSex;Name;Run Seconds;Run minutes;Sit-ups;Push-ups;Age\r\n"
                   "F;Ann;0;15;40;20;31\r\n;;;;;;\r\nM;Zo\xC3\xAB;20;14;45;45;23\r\n");
        vemo_gui::Form1 window(launcher_, messages_);
        AnsweringChooser chooser;
        window.use_open_chooser(chooser);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));

        QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);  // cancelled
        QCOMPARE(chooser.asked, 1);
        // A cancelled dialog starts no import.
        QVERIFY(!window.importing());

        chooser.answer = QString::fromStdU16String(in_folder("class 7b.csv").u16string());
        QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(chooser.asked, 2);
        QTRY_VERIFY(!window.importing());
        auto* const text = control<QPlainTextEdit>(window, "Text1");
        // Columns are put back in roster order: the row "F;Ann;0;15;40;20;31" under the header
        // Sex, Name, Run Seconds, Run minutes, Sit-ups, Push-ups, Age becomes "Ann 31 F 20 40 15
        // 0". The row of separators alone is left out.
        QCOMPARE(text->toPlainText(), QStringLiteral("Ann 31 F 20 40 15 0\nZoë 23 M 45 45 14 20\n"));
        // The CSV is UTF-8, but the roster is the system's 8-bit text: the ANSI code page on Windows.
        QCOMPARE(
            window.roster_text(),
            QStringLiteral("Ann 31 F 20 40 15 0\r\nZoë 23 M 45 45 14 20\r\n").toLocal8Bit().toStdString());
        // Once the reading is done, the box can be edited again and no message was shown.
        QVERIFY(!text->isReadOnly());
        QCOMPARE(messages_.texts(), QStringList());

        // The roster it replaced is one Ctrl+Z away.
        text->undo();
        QCOMPARE(text->toPlainText(), initial_text);
    }

    // "%1" is filled with the file's native path when the rows are compared. The header row uses
    // the short column names the reader also accepts.
    void a_file_that_is_no_roster_is_named_and_the_box_keeps_what_it_had_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("bad_row")
            << "bad_row"
            << "Cannot take a roster from \"%1\": line 3, column \"Age\": \"x\" is not a "
               "whole number from -2147483648 to 2147483647. The roster box keeps what it had.";
        QTest::newRow("no_header")
            << "no_header"
            << "Cannot take a roster from \"%1\": line 1: none of the file's first 10 lines "
               "names the roster's columns; a header row must name Name (or First name and "
               "Last name), Age, Sex, Push-ups, Sit-ups, Run minutes and Run seconds, "
               "separated by commas, semicolons or tabs. The roster box keeps what it had.";
        QTest::newRow("header_alone")
            << "header_alone"
            << "\"%1\" holds no person below its header row. The roster box keeps what "
               "it had.";
        QTest::newRow("absent_only")
            << "absent_only"
            << "\"%1\" holds no person below its header row. The roster box keeps what it had. 1 row "
               "with a name and no results was left out (the first: \"Ann\" on line 2).";
        QTest::newRow("missing")
            << "missing"
            << "Cannot read \"%1\": there is no such file. The roster box keeps what it had.";
        QTest::newRow("folder")
            << "folder"
            << "Cannot read \"%1\": not a plain file but a folder. The roster box keeps what "
               "it had.";
    }

    // Each kind writes the file, or a folder, or nothing for "missing". The box's own text must
    // survive. The box is read-only while the file is read and can be edited again afterwards.
    void a_file_that_is_no_roster_is_named_and_the_box_keeps_what_it_had() {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        const std::filesystem::path file = in_folder("roster.csv");
        const std::string header = "Name,Age,Sex,Pushups,Situps,Minutes,Seconds\r\n";
        if (kind == "bad_row") write_file(file, header + "Ted,23,M,45,45,14,20\r\nAnn,x,F,1,1,1,1\r\n");
        if (kind == "no_header") write_file(file, "Ted 23 M 45 45 14 20\r\n");
        if (kind == "header_alone") write_file(file, header);
        if (kind == "absent_only") write_file(file, header + "Ann,,,,,,\r\n");
        if (kind == "folder") std::filesystem::create_directory(file);
        vemo_gui::Form1 window(launcher_, messages_);
        auto* const text = control<QPlainTextEdit>(window, "Text1");
        text->setPlainText(QStringLiteral("Bo 35 M 32 40 15 59\n"));
        window.import_roster(QString::fromStdU16String(file.u16string()));
        // import_roster returns before the reading is finished; the box stays locked until then.
        QVERIFY(text->isReadOnly());  // while it is read
        QTRY_VERIFY(!window.importing());
        QCOMPARE(messages_.texts(), QStringList{message.arg(native(file))});
        QCOMPARE(messages_.titles(), QStringList{QStringLiteral("Simple VEMO calculator")});
        QCOMPARE(text->toPlainText(), QStringLiteral("Bo 35 M 32 40 15 59\n"));
        QVERIFY(!text->isReadOnly());
    }

    // A plain CSV gives no message. The second row gathers several changes into one message: a
    // guessed encoding, a passed-over title row, a joined name, and a row without results.
    void a_roster_read_with_changes_says_what_was_done_data() {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("roster");
        QTest::addColumn<QString>("message");
        QTest::newRow("plain") << QByteArray(
                                      "Name,Age,Sex,Pushups,Situps,Minutes,Seconds\nAnn,31,F,20,40,15,0\n")
                               << "Ann 31 F 20 40 15 0\n"
                               << QString();
        QTest::newRow("windows_1252_names_absent")
            << QByteArray(
                   "Class 7b\r\nFirst name;Last name;Age;Sex;Pushups;Situps;Minutes;Seconds\r\n"
                   "Zo\xEB;Ma;12;F;20;40;15;0\r\nJos\xE9;Lopez;13;M;;;;\r\nBo;;13;M;1;1;1;1\r\n")
            << QStringLiteral("Zoë_Ma 12 F 20 40 15 0\nBo 13 M 1 1 1 1\n")
            << QStringLiteral(
                   "2 persons were read from \"%1\" into the roster box. The file is not UTF-8 text, so it "
                   "was read as Windows-1252, in which spreadsheets save \"CSV\" in Western settings: "
                   "please check that its accented letters look right. The header row is on line 2; the "
                   "row above it was passed over. 1 name of several words was joined with \"_\", as the "
                   "scorer reads a name as one word (the first: \"Zoë_Ma\" on line 3). 1 row with a name "
                   "and no results was left out (the first: \"José_Lopez\" on line 4).");
    }

    // The box must hold exactly the roster, and the presenter either nothing or exactly the
    // expected message with the path filled in.
    void a_roster_read_with_changes_says_what_was_done() {
        QFETCH(QByteArray, csv);
        QFETCH(QString, roster);
        QFETCH(QString, message);
        const std::filesystem::path file = in_folder("class.csv");
        write_file(file, csv.toStdString());
        vemo_gui::Form1 window(launcher_, messages_);
        window.import_roster(QString::fromStdU16String(file.u16string()));
        QTRY_VERIFY(!window.importing());
        QCOMPARE(control<QPlainTextEdit>(window, "Text1")->toPlainText(), roster);
        QCOMPARE(messages_.texts(),
                 message.isEmpty() ? QStringList() : QStringList{message.arg(native(file))});
    }

    // A dragged file URL must be accepted on both enter and drop, and its tab-separated CSV read
    // into the box. Dragged plain text afterwards must start no import.
    void a_csv_file_dropped_on_the_box_is_read_into_it() {
        write_file(in_folder("roster.csv"),
                   "Name\tAge\tSex\tPushups\tSitups\tMinutes\tSeconds\nAnn\t31\tF\t20\t40\t15\t0\n");
        vemo_gui::Form1 window(launcher_, messages_);
        QWidget* const viewport = control<QPlainTextEdit>(window, "Text1")->viewport();
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(QString::fromStdU16String(in_folder("roster.csv").u16string()))});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &drop);
        QVERIFY(drop.isAccepted());
        QTRY_VERIFY(!window.importing());
        QCOMPARE(control<QPlainTextEdit>(window, "Text1")->toPlainText(),
                 QStringLiteral("Ann 31 F 20 40 15 0\n"));
        QCOMPARE(messages_.texts(), QStringList());

        // Text dragged in is typed as ever.
        QMimeData words;
        words.setText(QStringLiteral("Bo"));
        QDragEnterEvent text_enter(QPoint(10, 10), Qt::CopyAction, &words, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &text_enter);
        QVERIFY(!window.importing());
    }

    // 20000 rows keep the reading going while the window is destroyed. Nothing may be shown
    // afterwards.
    void a_window_closed_while_a_roster_is_read_waits_for_it() {
        std::string large = "Name,Age,Sex,Pushups,Situps,Minutes,Seconds\r\n";
        for (int i = 0; i < 20000; ++i) large += "Person" + std::to_string(i) + ",23,M,45,45,14,20\r\n";
        write_file(in_folder("large.csv"), large);
        auto window = std::make_unique<vemo_gui::Form1>(launcher_, messages_);
        window->import_roster(QString::fromStdU16String(in_folder("large.csv").u16string()));
        window.reset();  // neither a crash nor a leak, with the sanitizers watching
        QCOMPARE(messages_.texts(), QStringList());
    }

private:
    // Dereferences dir_, so it may only be called between init and cleanup.
    std::filesystem::path in_folder(const std::string& name) const { return *dir_ / name; }

    // Lives across all test functions. It collects the titles of any real modal boxes, which
    // cleanup requires to be none.
    test_support::ModalGuard guard_;
    std::unique_ptr<test_support::ScratchDir> dir_;
    // Optional, so it can be made after dir_ in init and reset before dir_ in cleanup.
    std::optional<test_support::CurrentFolder> folder_;
    RecordingLauncher launcher_;
    RecordingPresenter messages_;
};

// QTEST_MAIN makes the application and runs each private slot, with init before it and cleanup
// after it. The .moc include follows because a Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(Form1Test)
#include "form1_test.moc"
