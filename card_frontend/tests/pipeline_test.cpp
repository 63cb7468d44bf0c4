// The run behind GO with a recording launcher: the files it writes, what it refuses, and when it
// starts the viewer.

#include "card_frontend/pipeline.h"

#include <clocale>
#include <filesystem>
#include <memory>
#include <optional>

#include <QDir>
#include <QTest>

#include "card_frontend/tests/recording_reporter.h"
#include "card_frontend/tests/worked_example.h"
#include "test_support/disk_full.h"
#include "test_support/files.h"
#include "test_support/qt/printers.h"
#include "test_support/qt/recording_fakes.h"
#include "test_support/system.h"

using card_plan::PlanInputs;
using mervak_win::Box;
using mervak_win::BoxRef;
using mervak_win::FailedStep;
using mervak_win::RunPipeline;
using mervak_win::tests::RecordingReporter;
using mervak_win::tests::worked_example;
using platform::WindowStyle;
using test_support::RecordingLauncher;

// These types serve as QTest data columns, and addColumn and QFETCH need them registered with the
// meta-type system.
Q_DECLARE_METATYPE(PlanInputs)
Q_DECLARE_METATYPE(BoxRef)
Q_DECLARE_METATYPE(mervak_win::FailedStep)

namespace mervak_win {

// A failed comparison of two boxes prints them as the cases write them.
char* toString(const BoxRef& where) {
    // The "?" stays if the value matches none of the listed enumerators.
    const char* box = "?";
    switch (where.box) {
        case Box::name:
            box = "name";
            break;
        case Box::rate:
            box = "rate";
            break;
        case Box::debt:
            box = "debt";
            break;
        case Box::limit:
            box = "limit";
            break;
        case Box::payments:
            box = "payments";
            break;
        case Box::high_priority:
            box = "high_priority";
            break;
        case Box::high_debts:
            box = "high_debts";
            break;
    }
    // For example, BoxRef{3, Box::debt}, the same form the data rows use.
    return qstrdup(
        QStringLiteral("BoxRef{%1, Box::%2}").arg(where.row).arg(QLatin1String(box)).toUtf8().constData());
}

}  // namespace mervak_win

namespace {

// The path is built from the current folder, which init sets to the scratch folder where the
// pipeline writes.
std::string file_in_working_folder(const char* name) {
    return test_support::read_file(QDir::currentPath().toStdString() + "/" + name);
}

bool exists_in_working_folder(const char* name) { return QFileInfo::exists(QDir::current().filePath(name)); }

// The worked example with CHANGE made to it.
template <typename Change>
PlanInputs with(Change change) {
    // Each data row copies the worked example and changes only what CHANGE touches.
    PlanInputs input = worked_example();
    change(input);
    return input;
}

// Inputs the engine reads, each with BoxRef{-1, ...}: nothing to refuse.
void add_readable_inputs() {
    // When the row is negative the test returns before looking at the box, so Box::payments here
    // is only filler.
    QTest::newRow("worked_example_is_fine") << worked_example() << BoxRef{-1, Box::payments};
    QTest::newRow("no_row_ticked_is_fine")
        << with([](PlanInputs& in) { in.rows[0].ticked = in.rows[2].ticked = false; })
        << BoxRef{-1, Box::payments};
    // rows[1] is not ticked, so a name with a space passes; the same name on the ticked rows[2] is
    // refused further down.
    QTest::newRow("unticked_row_is_not_checked")
        << with([](PlanInputs& in) { in.rows[1].name = "Credit Card"; }) << BoxRef{-1, Box::payments};
    // Amounts are held in cents, which must fit a signed 32-bit integer: 21474836.47 is 2147483647
    // cents, the largest, and -21474836.48 is -2147483648, the smallest.
    QTest::newRow("numbers_the_engine_reads_are_fine") << with([](PlanInputs& in) {
        in.rows[0].rate = " .5";
        in.rows[0].debt = "5.";
        in.rows[0].limit = "1E3";
        in.rows[2].debt = "-0.999";
        in.rows[2].limit = "21474836.47";
        in.payments = "-21474836.48";
        in.high_priority = "+0";
        in.high_debts = "-1.001";
    }) << BoxRef{-1, Box::payments};
    QTest::newRow("blanks_the_engine_skips_and_odd_spellings_are_fine") << with([](PlanInputs& in) {
        // The engine skips the leading tab and the trailing space, so the box is read as 1e3.
        in.rows[0].rate = "\t1e3 ";
        in.rows[0].debt = "-0";
        in.rows[0].limit = "1e-999";  // reads as 0
        in.rows[2].name = " Store\t";
    }) << BoxRef{-1, Box::payments};
}

// Inputs the engine cannot read, each with the box refused first.
void add_unreadable_inputs() {
    // BoxRef rows count from 1 (rows[2] is row 3), and row 0 stands for the budget boxes below the
    // table.
    QTest::newRow("placeholder_name_has_a_space")
        << with([](PlanInputs& in) { in.rows[2].name = "Credit Card"; }) << BoxRef{3, Box::name};
    QTest::newRow("empty_name") << with([](PlanInputs& in) { in.rows[0].name = ""; }) << BoxRef{1, Box::name};
    QTest::newRow("name_longer_than_the_engine_keeps")
        << with([](PlanInputs& in) { in.rows[0].name = std::string(1024, 'x'); }) << BoxRef{1, Box::name};
    QTest::newRow("placeholder_rate")
        << with([](PlanInputs& in) { in.rows[0].rate = "Interest"; }) << BoxRef{1, Box::rate};
    QTest::newRow("rate_minus_one_asks_for_help")
        << with([](PlanInputs& in) { in.rows[2].rate = "-1"; }) << BoxRef{3, Box::rate};
    // Minus one written with an exponent is still minus one, so it is refused like "-1".
    QTest::newRow("minus_one_spelt_as_exponent")
        << with([](PlanInputs& in) { in.rows[2].limit = "-1e0"; }) << BoxRef{3, Box::limit};
    // 1e999 overflows a double, while 1e-999 above underflows to 0 and passes.
    QTest::newRow("rate_beyond_double")
        << with([](PlanInputs& in) { in.rows[0].rate = "1e999"; }) << BoxRef{1, Box::rate};
    QTest::newRow("hexadecimal_is_not_decimal")
        << with([](PlanInputs& in) { in.rows[0].debt = "0x10"; }) << BoxRef{1, Box::debt};
    QTest::newRow("two_numbers_in_one_box")
        << with([](PlanInputs& in) { in.rows[0].debt = "1 000"; }) << BoxRef{1, Box::debt};
    // Set against the readable extremes above, a single cent more is refused on either side.
    QTest::newRow("debt_one_cent_beyond_32_bits")
        << with([](PlanInputs& in) { in.rows[2].debt = "21474836.48"; }) << BoxRef{3, Box::debt};
    QTest::newRow("negative_amount_beyond_32_bits")
        << with([](PlanInputs& in) { in.high_priority = "-21474836.50"; }) << BoxRef{0, Box::high_priority};
    QTest::newRow("empty_payments") << with([](PlanInputs& in) { in.payments = ""; })
                                    << BoxRef{0, Box::payments};
    // A box holding nothing but skipped blanks has no number in it.
    QTest::newRow("only_blanks") << with([](PlanInputs& in) { in.rows[0].rate = " \t "; })
                                 << BoxRef{1, Box::rate};
    // Blanks wider than the engine's (space, tab, line ends) belong to the item it reads.
    QTest::newRow("no_break_space_before_a_number") << with([](PlanInputs& in) {
        in.rows[0].debt =
            "\u00a0"
            "1000";
    }) << BoxRef{1, Box::debt};
    QTest::newRow("ideographic_space_after_a_number") << with([](PlanInputs& in) {
        in.high_debts =
            "30"
            "\u3000";
    }) << BoxRef{0, Box::high_debts};
}

}  // namespace

// Drives RunPipeline through a RecordingLauncher, which starts nothing and lets each test end its
// commands by hand, and a RecordingReporter, which keeps what the window would show.
class PipelineTest : public QObject {
    Q_OBJECT

private slots:
    // Each test gets a new scratch folder as the current folder and new fakes, assigned before the
    // pipeline that is built on them.
    void init() {
        scratch_ = std::make_unique<test_support::ScratchDir>();
        // The pipeline writes its files to the working folder, as the window program does.
        folder_.emplace(scratch_->path());
        launcher_ = RecordingLauncher{};
        reporter_ = RecordingReporter{};
        pipeline_ = std::make_unique<RunPipeline>(launcher_, reporter_);
    }
    // The pipeline goes first and the old current folder comes back before the scratch folder is
    // deleted, so no test leaves the process inside a removed folder.
    void cleanup() {
        pipeline_.reset();
        folder_.reset();
        scratch_.reset();
    }

    // Expected answers: the count of ticked rows, then name, rate, debt and limit for each ticked
    // row in row order, then payments, high priority and high debts, each followed by CR LF.
    void writes_files_byte_for_byte_data() {
        QTest::addColumn<PlanInputs>("input");
        QTest::addColumn<QByteArray>("answers");

        QTest::newRow("worked_example_rows_1_and_3")
            << worked_example()
            << QByteArray(
                   "2\r\nVisa\r\n18\r\n1000\r\n5000\r\nStore\r\n24\r\n300\r\n1000\r\n200\r\n20\r\n30\r\n");

        PlanInputs none = worked_example();
        for (auto& row : none.rows) row.ticked = false;
        QTest::newRow("no_row_ticked_sends_count_0_and_budget")
            << none << QByteArray("0\r\n200\r\n20\r\n30\r\n");

        PlanInputs all;
        QByteArray expected = "6\r\n";
        for (int n = 1; n <= 6; ++n) {
            const std::string digit = std::to_string(n);
            // The fields follow the order ticked, name, rate, debt, limit, so row n reads "Cardn",
            // "n.5", "n00", "n000".
            all.rows[static_cast<std::size_t>(n - 1)] = {true, "Card" + digit, digit + ".5", digit + "00",
                                                         digit + "000"};
            expected += QByteArray::fromStdString("Card" + digit + "\r\n" + digit + ".5\r\n" + digit +
                                                  "00\r\n" + digit + "000\r\n");
        }
        // Blanks around a number are sent unchanged: the engine skips them.
        all.payments = " 700.25";
        all.high_priority = "0";
        all.high_debts = "1e2 ";
        expected += " 700.25\r\n0\r\n1e2 \r\n";
        QTest::newRow("all_six_rows_in_row_order") << all << expected;
    }
    void writes_files_byte_for_byte() {
        QFETCH(PlanInputs, input);
        QFETCH(QByteArray, answers);

        pipeline_->run(input);

        QVERIFY(reporter_.failures.empty());
        QVERIFY(reporter_.problems.empty());
        QCOMPARE(QByteArray::fromStdString(file_in_working_folder("temp.txt")), answers);
        // In cmd, "if errorlevel 3" holds for any exit code of 3 or more and "if not errorlevel 0"
        // holds for a negative one; either stops the batch with status 3 before the next program
        // runs.
        QCOMPARE(file_in_working_folder("temp.bat"),
                 std::string("mervak.exe <temp.txt >temp2.txt\r\nif errorlevel 3 exit /b 3\r\nif not "
                             "errorlevel 0 exit /b 3\r\nu2d.exe <temp2.txt >out.txt\r\nif errorlevel 3 exit "
                             "/b 3\r\nif not errorlevel 0 exit /b 3\r\n"));
    }

    void refuses_what_the_engine_cannot_read_data() {
        QTest::addColumn<PlanInputs>("input");
        QTest::addColumn<BoxRef>("where");  // row -1: nothing to refuse

        add_readable_inputs();
        add_unreadable_inputs();
    }
    void refuses_what_the_engine_cannot_read() {
        QFETCH(PlanInputs, input);
        QFETCH(BoxRef, where);

        pipeline_->run(input);

        // An accepted input starts the batch once; a refused one reports exactly one problem at
        // the expected box, starts nothing and writes neither file.
        if (where.row < 0) {
            QVERIFY(reporter_.problems.empty());
            QCOMPARE(launcher_.starts.size(), 1u);
            return;
        }
        QCOMPARE(reporter_.problems.size(), 1u);
        QCOMPARE(reporter_.problems[0].where, where);
        QVERIFY(launcher_.starts.empty());
        QVERIFY(!exists_in_working_folder("temp.txt"));
        QVERIFY(!exists_in_working_folder("temp.bat"));
    }

    // A window program runs in the desktop's locale, where a decimal comma may be the rule; the
    // engine reads its answers with a decimal point whatever the locale.
    void numbers_are_read_with_a_decimal_point_in_any_locale_data() {
        QTest::addColumn<QString>("debt");
        QTest::addColumn<bool>("accepted");
        // A parse bound to a comma locale would stop at the point, so "-1.5" would read as -1
        // followed by stray text.
        QTest::newRow("minus_one_and_a_half_is_no_help_request") << "-1.5" << true;
        QTest::newRow("one_cent_beyond_32_bits") << "21474836.48" << false;
    }
    void numbers_are_read_with_a_decimal_point_in_any_locale() {
        QFETCH(QString, debt);
        QFETCH(bool, accepted);
        // The name is copied into a std::string because a later setlocale call may overwrite the
        // buffer it returns.
        const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
        bool comma_locale = false;
        // The names are tried in turn, since installed locales are spelt differently on different
        // systems.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE", "fr_FR"})
            if (std::setlocale(LC_NUMERIC, name) && *std::localeconv()->decimal_point == ',') {
                comma_locale = true;
                break;
            }
        // The old locale is put back before the skip, so later tests run under it.
        if (!comma_locale) {
            std::setlocale(LC_NUMERIC, previous.c_str());
            QSKIP("no locale with a decimal comma is installed");
        }
        PlanInputs input = worked_example();
        input.rows[0].debt = debt.toStdString();
        const auto problem = mervak_win::find_input_problem(input);
        // It is restored before the comparisons, because a failing QCOMPARE returns at once and
        // would leave the comma locale set.
        std::setlocale(LC_NUMERIC, previous.c_str());
        QCOMPARE(!problem.has_value(), accepted);
        if (problem) QCOMPARE(problem->where, (BoxRef{1, Box::debt}));
    }

    void problem_message_names_row_box_and_what_is_expected() {
        PlanInputs input = worked_example();
        input.rows[2].debt = "Debt";
        pipeline_->run(input);
        QCOMPARE(reporter_.problems.size(), 1u);
        QCOMPARE(
            reporter_.problems[0].message,
            QString("Row 3, debt does not hold a number. Please type the amount owed in dollars as a number, "
                    "for example 1500.00."));
    }

    // finish(n) ends the n-th recorded start; only ending the batch (start 0) leads to the
    // viewer's start.
    void viewer_starts_only_after_the_batch_run_ended() {
        pipeline_->run(worked_example());

        QCOMPARE(launcher_.starts.size(), 1u);
        QCOMPARE(launcher_.starts[0].command_line, QString("temp.bat"));
        QCOMPARE(launcher_.starts[0].style, WindowStyle::minimized);
        QVERIFY(pipeline_->busy());

        launcher_.finish(0);

        QCOMPARE(launcher_.starts.size(), 2u);
        QCOMPARE(launcher_.starts[1].command_line, QString("notepad.exe out.txt"));
        QCOMPARE(launcher_.starts[1].style, WindowStyle::normal);
        // Both commands hold the run's lock, so that the folder stays taken until the viewer
        // has the report, even when this window dies first.
        QVERIFY(launcher_.starts[0].holds_lock && launcher_.starts[1].holds_lock);
        QVERIFY(pipeline_->busy());

        launcher_.finish(1);
        QVERIFY(!pipeline_->busy());
        QVERIFY(reporter_.failures.empty());
    }

    // Commands that end well may leave notices (the viewer was shown "out.txt" itself, as no copy
    // could be made): the window tells them once the run has ended, as notices, not failures.
    void notices_of_a_run_that_went_through_are_told_at_its_end() {
        // finish_with_notice ends a command well but adds a text; nothing is shown while the
        // viewer is still open.
        pipeline_->run(worked_example());
        launcher_.finish_with_notice(0, QStringLiteral("the runner's notice"));
        QVERIFY(reporter_.notices.empty());
        launcher_.finish_with_notice(1, QStringLiteral("the viewer's notice"));
        QVERIFY(!pipeline_->busy());
        QVERIFY(reporter_.failures.empty());
        // The notices of both commands are joined by a newline into a single report.
        QCOMPARE(reporter_.notices,
                 std::vector<QString>{QStringLiteral("the runner's notice\nthe viewer's notice")});

        // Start indices keep counting across runs, so this run's commands are 2 and 3.
        pipeline_->run(worked_example());  // a later run starts without the earlier notices
        launcher_.finish(2);
        launcher_.finish(3);
        QCOMPARE(reporter_.notices.size(), 1u);
    }

    // Until the viewer's command has ended (on Windows: notepad has been closed) a click writes
    // nothing, and says why rather than doing nothing.
    void click_during_a_run_is_refused_with_a_message() {
        pipeline_->run(worked_example());
        PlanInputs other = worked_example();
        other.payments = "999";
        // This click comes while the batch is still running; the one after finish(0) comes while
        // the viewer is open, and both are refused.
        pipeline_->run(other);
        launcher_.finish(0);
        pipeline_->run(other);

        QCOMPARE(launcher_.starts.size(), 2u);
        // No "999" in the answers shows that neither refused click wrote a file.
        QVERIFY(file_in_working_folder("temp.txt").find("999") == std::string::npos);
        QCOMPARE(reporter_.failures.size(), 2u);
        QVERIFY2(reporter_.failures[1].startsWith("The payoff planner is still running in this folder"),
                 qPrintable(reporter_.failures[1]));
        QCOMPARE(reporter_.failed_steps[1], FailedStep::start);

        launcher_.finish(1);
        pipeline_->run(other);  // accepted again once the run has ended
        QCOMPARE(launcher_.starts.size(), 3u);
        QCOMPARE(launcher_.starts[2].command_line, QString("temp.bat"));
    }

    // refused_command maps, through launcher_.refusals, to the text "No runner.", which the
    // message quotes after a blank line; an empty run_failure means the batch ended well.
    void failures_say_so_and_open_no_report_data() {
        QTest::addColumn<QString>("refused_command");  // the launcher cannot start this one
        QTest::addColumn<QString>("run_failure");      // how the batch run ends
        QTest::addColumn<QStringList>("expected_starts");
        QTest::addColumn<QString>("message_start");
        QTest::addColumn<FailedStep>("step");

        QTest::newRow("batch_file_cannot_be_started")
            << "temp.bat"
            << "" << QStringList{}
            << "The batch file \"temp.bat\" that runs the payoff planner could not be started.\n\nNo runner."
            << FailedStep::start;
        QTest::newRow("batch_run_failed") << ""
                                          << "A line failed." << QStringList{"temp.bat"}
                                          << "Running the payoff planner through \"temp.bat\" failed, so "
                                             "there is no new report to show.\n\nA line failed."
                                          << FailedStep::batch;
        QTest::newRow("viewer_cannot_be_started") << "notepad.exe out.txt"
                                                  << "" << QStringList{"temp.bat"}
                                                  << "The report \"out.txt\" is ready, but the text viewer "
                                                     "could not be opened to show it.\n\nNo runner."
                                                  << FailedStep::viewer;
    }
    // A viewer that starts but then ends with a failure gets the same message as one that cannot
    // be started at all, with the launcher's text after the blank line.
    void viewer_failing_later_is_reported_too() {
        pipeline_->run(worked_example());
        launcher_.finish(0);
        launcher_.finish(1, "No application opens text files.");
        QCOMPARE(reporter_.failures,
                 std::vector<QString>{"The report \"out.txt\" is ready, but the text viewer could not be "
                                      "opened to show it.\n\nNo application "
                                      "opens text files."});
        QVERIFY(reporter_.failed_steps == std::vector<FailedStep>{FailedStep::viewer});
    }
    void failures_say_so_and_open_no_report() {
        QFETCH(QString, refused_command);
        QFETCH(QString, run_failure);
        QFETCH(QStringList, expected_starts);
        QFETCH(QString, message_start);
        QFETCH(FailedStep, step);
        launcher_.refusals[refused_command] = "No runner.";

        pipeline_->run(worked_example());
        // finish is called only when the batch started; in the first row nothing did.
        if (!launcher_.starts.empty()) launcher_.finish(0, run_failure);

        QStringList started;
        for (const auto& start : launcher_.starts) started << start.command_line;
        QCOMPARE(started, expected_starts);
        QCOMPARE(reporter_.failures.size(), 1u);
        QCOMPARE(reporter_.failures[0], message_start);
        QCOMPARE(reporter_.failed_steps[0], step);
        QVERIFY(!pipeline_->busy());
    }

    void unwritable_file_is_named_and_nothing_runs_data() {
        QTest::addColumn<QString>("blocked");
        QTest::newRow("answers") << "temp.txt";
        QTest::newRow("batch_file") << "temp.bat";
    }
    void unwritable_file_is_named_and_nothing_runs() {
        QFETCH(QString, blocked);
        // A folder of that name cannot be replaced by a file.
        QVERIFY(QDir::current().mkdir(blocked));
        QVERIFY(QDir::current().mkdir(blocked + "/keep"));

        pipeline_->run(worked_example());

        QCOMPARE(reporter_.failures.size(), 1u);
        QVERIFY2(reporter_.failures[0].startsWith("Cannot replace \"" + blocked + "\": "),
                 qPrintable(reporter_.failures[0]));
        QVERIFY(reporter_.failures[0].endsWith("Nothing was run."));
        QCOMPARE(reporter_.failed_steps[0], FailedStep::start);
        QVERIFY(launcher_.starts.empty());
        QVERIFY(!pipeline_->busy());
    }

    // A full disk while the answers are written: the last run's files stay whole, the window
    // says which file and why, and nothing runs on a cut answer stream.
    void full_disk_keeps_the_last_files_and_runs_nothing() {
        if (!test_support::DiskFull::available()) QSKIP("no file size limit on Windows");
        // These old answers (26 bytes) are written before the limit takes hold.
        test_support::write_file("temp.txt", "1\r\nOld\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n");
        {
            // A 10-byte limit is less than the new answers need, so writing them fails partway.
            test_support::DiskFull full(10);
            pipeline_->run(worked_example());
        }
        QCOMPARE(reporter_.failures,
                 std::vector<QString>{"Cannot write \"temp.txt\": File too large.\n\nNothing was run."});
        QCOMPARE(file_in_working_folder("temp.txt"),
                 std::string("1\r\nOld\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n"));
        QVERIFY(launcher_.starts.empty());
        // Hidden files are listed too, so that no partly written file can stay unseen; temp.bat
        // was never written.
        QCOMPARE(QDir::current().entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"temp.lock", "temp.txt"}));  // no new file left beside them

        // The next click, with room again, runs.
        pipeline_->run(worked_example());
        QCOMPARE(launcher_.starts.size(), 1u);
    }

    // Two windows in one folder: while the first one's run goes on, the second one's click writes
    // nothing and says why; once the first run has ended, the second window runs.
    void a_second_window_waits_for_the_run_in_the_same_folder() {
        // A second pipeline in the same folder, with its own fakes; only the files in the folder
        // tie the two runs together.
        RecordingLauncher other_launcher;
        RecordingReporter other_reporter;
        RunPipeline other(other_launcher, other_reporter);
        pipeline_->run(worked_example());
        const std::string answers = file_in_working_folder("temp.txt");
        PlanInputs changed = worked_example();
        changed.payments = "999";

        other.run(changed);

        QVERIFY(other_launcher.starts.empty());
        QCOMPARE(other_reporter.failures.size(), 1u);
        QVERIFY2(other_reporter.failures[0].startsWith("The payoff planner is still running in this folder"),
                 qPrintable(other_reporter.failures[0]));
        QCOMPARE(file_in_working_folder("temp.txt"), answers);
        // The refused click leaves this window free, so it can try again later.
        QVERIFY(!other.busy());

        launcher_.finish(0);  // the first run's batch ends and its viewer starts
        other.run(changed);   // the viewer may not have read the report yet
        QVERIFY(other_launcher.starts.empty());
        QCOMPARE(other_reporter.failures.size(), 2u);
        launcher_.finish(1);  // the viewer has the report
        other.run(changed);
        QCOMPARE(other_launcher.starts.size(), 1u);
        QVERIFY(file_in_working_folder("temp.txt").find("999") != std::string::npos);
        // The roles are now reversed: the second window's run holds the folder, and the first
        // one's click adds a failure of its own.
        pipeline_->run(worked_example());  // now the first window waits
        QCOMPARE(launcher_.starts.size(), 2u);
        QCOMPARE(reporter_.failures.size(), 1u);
    }

    // The batch ends after its pipeline is destroyed; nothing crashes, and no viewer start
    // follows, so starts stays at 1.
    void run_ending_after_the_pipeline_is_gone_does_nothing() {
        pipeline_->run(worked_example());
        pipeline_.reset();
        launcher_.finish(0);
        QCOMPARE(launcher_.starts.size(), 1u);
    }

private:
    // Kept behind unique_ptr and optional so that init can make them anew and cleanup can undo
    // them in a fixed order.
    std::unique_ptr<test_support::ScratchDir> scratch_;
    std::optional<test_support::CurrentFolder> folder_;
    RecordingLauncher launcher_;
    RecordingReporter reporter_;
    std::unique_ptr<RunPipeline> pipeline_;
};

QTEST_GUILESS_MAIN(PipelineTest)
#include "pipeline_test.moc"
