// SystemLauncher with the real batch runner and u2d beside the test, and a recording "xdg-open"
// first on the PATH in place of the desktop's viewer.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include <QDir>
#include <QTest>

#include "platform/run_lock.h"
#include "test_support/disk_full.h"
#include "test_support/files.h"
#include "test_support/pipe_watchdog.h"
#include "test_support/qt/printers.h"
#include "test_support/system.h"
#include "test_support/viewer.h"
#include "window_kit/system_launcher.h"

namespace fs = std::filesystem;
using test_support::read_file;
using test_support::write_file;

class SystemLauncherTest : public QObject {
    Q_OBJECT

private:
    struct Outcome {
        std::optional<QString> failure;  // set once `finished` was called: empty when it ended well
        QString notice;                  // of a command that ended well
        int calls = 0;
    };
    // A call that says "failed" without a sentence is recorded as a failure of its own, so that no
    // case passes on it. A sentence with "ended well" is a notice for the person.
    window_kit::Launcher::Finished record(Outcome& outcome) {
        return [&outcome](bool ended_well, const QString& failure) {
            outcome.failure = ended_well          ? QString()
                              : failure.isEmpty() ? QStringLiteral("failed without a sentence")
                                                  : failure;
            if (ended_well) outcome.notice = failure;
            ++outcome.calls;
        };
    }
    // Starts `command`: an empty text when it started, otherwise the refusal. A start that says
    // neither or both comes back as a refusal too, so that no case passes on it.
    static QString start(window_kit::Launcher& launcher, const QString& command, platform::WindowStyle style,
                         const window_kit::Launcher::Finished& finished = {}) {
        QString err;
        const bool started = launcher.start(command, style, nullptr, finished, err);
        if (started != err.isEmpty())
            return QStringLiteral("start answered %1 with \"%2\"").arg(started ? "true" : "false", err);
        return err;
    }
    QString recorded() const {
        return fs::exists(log_) ? QString::fromStdString(read_file(log_)) : QString();
    }

    // Puts an "xdg-open" first on the PATH that, after `delay`, records the name of the file it
    // was given and what that file holds then, and ends with `status`.
    void make_viewer(int status, const char* delay = "0") {
        test_support::write_stand_in_viewer(
            bin_, std::string("sleep ") + delay +
                      "\nprintf 'viewer [%s] %s\\n' \"$(basename -- \"$1\")\" \"$(cat -- \"$1\")\" "
                      ">> \"$VIEWER_LOG\"\nexit " +
                      std::to_string(status) + "\n");
    }

    // Puts an "xdg-open" first on the PATH that ends at once and leaves behind, as a desktop
    // editor does, a process that waits for a file "go" and then runs the shell text `then`.
    void make_late_viewer(const std::string& then) {
        test_support::write_stand_in_viewer(
            bin_, "(i=0; while [ ! -e go ] && [ $i -lt 400 ]; do sleep 0.05; i=$((i+1)); done\n " + then +
                      ") &\nexit 0\n");
    }

    // Opens "out.txt" in the viewer and waits until the viewer's command has ended well.
    void open_and_wait(window_kit::Launcher& launcher) {
        Outcome outcome;
        QCOMPARE(start(launcher, "notepad.exe out.txt", platform::WindowStyle::normal, record(outcome)),
                 QString());
        QTRY_VERIFY_WITH_TIMEOUT(outcome.failure.has_value(), 20000);
        QCOMPARE(*outcome.failure, QString());
        QCOMPARE(outcome.notice, QString());
    }

    // Whether a process that this one started is still running or waits to be reaped.
    static bool has_unreaped_children() {
        const std::string parent = " " + std::to_string(::getpid()) + " ";
        std::error_code error;
        for (const auto& entry : fs::directory_iterator("/proc", error)) {
            std::ifstream stat(entry.path() / "stat");
            std::string text;
            if (!std::getline(stat, text)) continue;  // not a process, or one that has just gone
            // "pid (name) state ppid ...": the name may hold anything, up to the last ')'.
            const auto name_end = text.rfind(')');
            if (name_end == std::string::npos || name_end + 3 > text.size()) continue;
            if (text.compare(name_end + 3, parent.size(), parent) == 0) return true;
        }
        return false;
    }

    std::unique_ptr<test_support::ScratchDir> scratch_;
    fs::path bin_;
    fs::path log_;
    std::optional<test_support::CurrentFolder> folder_;
    std::optional<test_support::EnvironmentVariable> path_;
    std::optional<test_support::EnvironmentVariable> viewer_log_;
    std::optional<test_support::EnvironmentVariable> runtime_folder_;

private slots:
    void init() {
        scratch_ = std::make_unique<test_support::ScratchDir>();
        bin_ = *scratch_ / "bin";
        log_ = *scratch_ / "viewer.log";
        fs::create_directory(bin_);
        folder_.emplace(scratch_->path());
        path_.emplace("PATH");
        path_->set(bin_.string() + ':' + path_->before().value_or(""));
        viewer_log_.emplace("VIEWER_LOG", log_.string());
        // The viewer's copies go here, and with the scratch folder.
        fs::create_directory(*scratch_ / "runtime");
        runtime_folder_.emplace("XDG_RUNTIME_DIR", (*scratch_ / "runtime").string());
        write_file("out.txt", "the report");
    }

    void cleanup() {
        runtime_folder_.reset();
        viewer_log_.reset();
        path_.reset();
        folder_.reset();
        scratch_.reset();
    }

    void runs_a_batch_file_and_reports_its_end_data() {
        QTest::addColumn<QByteArray>("batch");
        QTest::addColumn<QString>("failure");  // a part of it; empty when the run must succeed
        QTest::newRow("converts") << QByteArray("u2d.exe <in.txt >out.txt\r\n") << QString();
        // Status 2, a usage error: an ordinary status of a program goes on to the next line.
        QTest::newRow("program_status_is_not_a_failure")
            << QByteArray("u2d.exe one two\r\nu2d.exe <in.txt >out.txt\r\n") << QString();
        // Status 3: the program could not make its output, which must not reach the viewer.
        QTest::newRow("lost_output_is_a_failure")
            << QByteArray("u2d.exe absent.txt\r\nu2d.exe <in.txt >out.txt\r\n")
            << QStringLiteral("temp.bat line 1: u2d.exe could not write its output (status 3)");
        QTest::newRow("missing_input")
            << QByteArray("u2d.exe <missing.txt >out.txt\r\n")
            << QStringLiteral("temp.bat line 1: cannot open missing.txt for reading");
        QTest::newRow("refused_line") << QByteArray("u2d.exe\r\nu2d.exe <in.txt | more\r\n")
                                      << QStringLiteral("temp.bat line 2: refused, it holds a pipe");
    }

    void runs_a_batch_file_and_reports_its_end() {
        QFETCH(QByteArray, batch);
        QFETCH(QString, failure);
        write_file("in.txt", "a\nb\n");
        write_file("temp.bat", batch.toStdString());
        window_kit::SystemLauncher launcher;
        Outcome outcome;
        QCOMPARE(start(launcher, "temp.bat", platform::WindowStyle::minimized, record(outcome)), QString());
        QCOMPARE(outcome.calls, 0);  // start returns before the run ends
        QTRY_VERIFY_WITH_TIMEOUT(outcome.failure.has_value(), 20000);
        if (failure.isEmpty()) {
            QCOMPARE(*outcome.failure, QString());
            QCOMPARE(read_file("out.txt"), std::string("a\r\nb\r\n"));
        } else {
            QVERIFY2(outcome.failure->contains(failure), qPrintable(*outcome.failure));
            QVERIFY2(!outcome.failure->contains("runbat: "), qPrintable(*outcome.failure));
        }
        QTest::qWait(50);
        QCOMPARE(outcome.calls, 1);
    }

    // The window that started a run dies (its share of the lock goes, as at a kill) while the
    // run still goes on (here its viewer line, which the runner waits for): the folder stays
    // taken until the run has ended, so no later run can write over its files. The viewer's
    // application, which may live on for hours, does not hold the lock.
    void a_run_holds_the_folder_after_its_window_has_gone() {
        write_file("in.txt", "a\n");
        write_file("temp.bat", "u2d.exe <in.txt >report.txt\r\nnotepad.exe report.txt\r\n");
        // A viewer that waits for "go", then leaves an application running with whatever it
        // inherited.
        test_support::write_stand_in_viewer(
            bin_, "while [ ! -e go ]; do sleep 0.05; done\nsleep 30 &\necho $! > \"$VIEWER_LOG\"\nexit 0\n");
        window_kit::SystemLauncher launcher;
        Outcome outcome;
        {
            platform::RunLock window_share;
            std::string err;
            QVERIFY2(window_share.try_take("temp.lock", err), err.c_str());
            QString refusal;
            QVERIFY(launcher.start("temp.bat", platform::WindowStyle::minimized, &window_share,
                                   record(outcome), refusal));
        }
        platform::RunLock next_run;
        std::string err;
        QVERIFY(!next_run.try_take("temp.lock", err));
        QVERIFY(next_run.held_elsewhere());

        // The viewer goes on and the run to its end.
        write_file("go", "");
        QTRY_VERIFY_WITH_TIMEOUT(outcome.failure.has_value(), 20000);
        QCOMPARE(*outcome.failure, QString());
        QVERIFY2(next_run.try_take("temp.lock", err), err.c_str());
        const pid_t lingering = std::stoi(read_file(log_));
        QCOMPARE(::kill(lingering, 0), 0);  // the viewer's application still runs, without the lock
        ::kill(lingering, SIGKILL);
    }

    void refuses_what_it_cannot_run_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("reason");  // a part of the refusal
        QTest::newRow("other_program") << "calc.exe"
                                       << "only a batch file";
        QTest::newRow("empty") << ""
                               << "only a batch file";
        QTest::newRow("batch_with_arguments") << "temp.bat now"
                                              << "only a batch file";
        QTest::newRow("shell_text") << "temp.bat; rm -rf x"
                                    << "only a batch file";
        QTest::newRow("missing_batch_file") << "absent.bat"
                                            << "\"absent.bat\" does not exist";
        QTest::newRow("viewer_without_file") << "notepad.exe"
                                             << "only a batch file";
    }

    void refuses_what_it_cannot_run() {
        QFETCH(QString, command);
        QFETCH(QString, reason);
        write_file("temp.bat", "u2d.exe <in.txt >out.txt\r\n");
        window_kit::SystemLauncher launcher;
        Outcome outcome;
        const QString refusal = start(launcher, command, platform::WindowStyle::hidden, record(outcome));
        QVERIFY2(refusal.contains(reason), qPrintable(refusal));
        QTest::qWait(50);
        QCOMPARE(outcome.calls, 0);
    }

    void notepad_opens_the_file_in_the_viewer() {
        make_viewer(0);
        window_kit::SystemLauncher launcher;
        Outcome outcome;
        QCOMPARE(start(launcher, "notepad.exe out.txt", platform::WindowStyle::normal, record(outcome)),
                 QString());
        QTRY_VERIFY_WITH_TIMEOUT(outcome.failure.has_value(), 20000);
        QCOMPARE(*outcome.failure, QString());
        QCOMPARE(recorded(), QStringLiteral("viewer [out.txt] the report\n"));
    }

    // A desktop editor reads its file a moment after it starts, when the run that wrote the file
    // may have ended and the next one be writing it: it is shown a copy that no run writes.
    void the_viewer_reads_a_copy_that_later_runs_cannot_change() {
        make_late_viewer(
            "printf '%s\\n' \"$(cat -- \"$1\")\" >> \"$VIEWER_LOG\"; dirname -- \"$1\" >> \"$VIEWER_LOG\"");
        window_kit::SystemLauncher launcher;
        open_and_wait(launcher);
        write_file("out.txt", "the next run's report");
        write_file("go", "");
        QTRY_COMPARE_WITH_TIMEOUT(recorded().count(u'\n'), 2, 20000);
        const QStringList seen = recorded().split(u'\n');
        QCOMPARE(seen.value(0), QStringLiteral("the report"));
        // In a folder of its own under the user's runtime folder, readable by the user alone.
        const fs::path copy_folder = seen.value(1).toStdString();
        QCOMPARE(copy_folder.parent_path(), *scratch_ / "runtime");
        QCOMPARE(fs::status(copy_folder).permissions() & fs::perms::all, fs::perms::owner_all);
    }

    void a_report_that_cannot_be_copied_is_refused_at_start() {
        make_viewer(0);
        fs::remove("out.txt");
        window_kit::SystemLauncher launcher;
        const QString refusal = start(launcher, "notepad.exe out.txt", platform::WindowStyle::normal);
        QVERIFY2(refusal.startsWith("The text viewer cannot open \"out.txt\": Cannot read \"out.txt\""),
                 qPrintable(refusal));
        QVERIFY(!fs::exists(log_));
    }

    // A pipe named "out.txt", with nobody at its other end or with a writer that never writes,
    // must not hold the window's thread in open() or read() while the copy is made: the start is
    // refused at once, naming what is there.
    void a_pipe_for_a_report_never_blocks_the_window_data() {
        QTest::addColumn<bool>("silent_writer");
        QTest::newRow("no_writer") << false;
        QTest::newRow("a_writer_that_never_writes") << true;
    }

    void a_pipe_for_a_report_never_blocks_the_window() {
        QFETCH(bool, silent_writer);
        make_viewer(0);
        fs::remove("out.txt");
        test_support::make_fifo("out.txt");
        test_support::PipeWatchdog watchdog("out.txt", silent_writer);
        window_kit::SystemLauncher launcher;
        const QString refusal = start(launcher, "notepad.exe out.txt", platform::WindowStyle::normal);
        QVERIFY(!watchdog.fired());
        QCOMPARE(refusal,
                 QStringLiteral("The text viewer cannot open \"out.txt\": Cannot read \"out.txt\" to "
                                "show it: not a plain file but a pipe."));
        QVERIFY(!fs::exists(log_));
    }

    // Notes a person saved into the copy the viewer showed are theirs: no later run removes them.
    // The unchanged copies go at later runs, so twenty runs leave a few copies, not twenty.
    void notes_in_a_copy_survive_and_copies_do_not_pile_up() {
        test_support::write_stand_in_viewer(bin_, "printf '%s\\n' \"$1\" >> \"$VIEWER_LOG\"\n");
        window_kit::SystemLauncher launcher;
        open_and_wait(launcher);
        const fs::path noted = recorded().trimmed().toStdString();
        QCOMPARE(read_file(noted), std::string("the report"));
        write_file(noted, "the report\nmy notes\n");
        for (int run = 0; run < 20; ++run) {
            write_file("out.txt", "report " + std::to_string(run));
            open_and_wait(launcher);
        }
        QCOMPARE(read_file(noted), std::string("the report\nmy notes\n"));
        const auto copies = std::distance(fs::directory_iterator(*scratch_ / "runtime"), {});
        QVERIFY2(copies <= 3, qPrintable(QString::number(copies)));
        const QStringList shown = recorded().trimmed().split(u'\n');
        QCOMPARE(read_file(shown.last().toStdString()), std::string("report 19"));
    }

    // No room for the viewer's copy: the report is still shown, from the working file itself, and
    // the person is told why once the viewer has started.
    void without_room_for_a_copy_the_report_itself_is_shown() {
        test_support::write_stand_in_viewer(bin_, "printf '%s\\n' \"$1\" >> \"$VIEWER_LOG\"\n");
        write_file("out.txt", std::string(5000, 'r'));
        window_kit::SystemLauncher launcher;
        Outcome outcome;
        {
            test_support::DiskFull full(1000);
            QCOMPARE(start(launcher, "notepad.exe out.txt", platform::WindowStyle::normal, record(outcome)),
                     QString());
        }
        QTRY_VERIFY_WITH_TIMEOUT(outcome.failure.has_value(), 20000);
        QCOMPARE(*outcome.failure, QString());
        QVERIFY2(outcome.notice.startsWith("There is no room left in "), qPrintable(outcome.notice));
        QVERIFY2(outcome.notice.contains("free some room there"), qPrintable(outcome.notice));
        QCOMPARE(recorded().trimmed(), QString::fromStdString(fs::absolute("out.txt").string()));
        QCOMPARE(std::distance(fs::directory_iterator(*scratch_ / "runtime"), {}), 0);
    }

    void a_viewer_that_fails_is_reported() {
        make_viewer(3);
        window_kit::SystemLauncher launcher;
        Outcome outcome;
        QCOMPARE(start(launcher, "notepad.exe out.txt", platform::WindowStyle::normal, record(outcome)),
                 QString());
        QTRY_VERIFY_WITH_TIMEOUT(outcome.failure.has_value(), 20000);
        QVERIFY2(outcome.failure->contains("could not open \"out.txt\": xdg-open ended with status 3"),
                 qPrintable(*outcome.failure));
    }

    // xdg-open may hand the file to an application that goes on after xdg-open has ended and
    // writes to its standard error later; the viewer must not die once the run is forgotten.
    void a_viewer_outlives_the_end_of_its_start() {
        make_late_viewer("echo warning >&2 && echo alive >> \"$VIEWER_LOG\"");
        {
            window_kit::SystemLauncher launcher;
            open_and_wait(launcher);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the run is forgotten
        write_file("go", "");
        QTRY_COMPARE_WITH_TIMEOUT(recorded(), QStringLiteral("alive\n"), 20000);
    }

    void a_missing_viewer_is_reported_at_start() {
        path_->set(bin_.string());
        window_kit::SystemLauncher launcher;
        const QString refusal = start(launcher, "notepad.exe out.txt", platform::WindowStyle::normal);
        QVERIFY2(refusal.contains("xdg-open is in no absolute folder of the PATH."), qPrintable(refusal));
    }

    void a_launcher_destroyed_during_a_run_leaves_it_going() {
        make_viewer(0, "0.3");
        Outcome outcome;
        {
            window_kit::SystemLauncher launcher;
            QCOMPARE(start(launcher, "notepad.exe out.txt", platform::WindowStyle::normal, record(outcome)),
                     QString());
        }
        QTRY_COMPARE_WITH_TIMEOUT(recorded(), QStringLiteral("viewer [out.txt] the report\n"), 20000);
        // Qt takes the ended child's status in the same step in which it reports the end, so once
        // no child is left the end has been handled, and its process object is only to be deleted.
        // Waiting for that instead of a fixed time keeps the object from outliving the test.
        QTRY_VERIFY_WITH_TIMEOUT(!has_unreaped_children(), 20000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(outcome.calls, 0);
    }
};

QTEST_GUILESS_MAIN(SystemLauncherTest)
#include "system_launcher_posix_test.moc"
