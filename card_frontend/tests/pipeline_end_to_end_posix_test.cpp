// One click of GO on the worked example with the real batch runner, engine and line-end converter,
// from a folder whose name holds a blank. The viewer is a script placed first on the PATH that
// keeps a copy of what it was asked to show.

#include <cstdint>
#include <filesystem>

#include <QCoreApplication>
#include <QTest>

#include "card_frontend/pipeline.h"
#include "card_frontend/tests/observing_launcher.h"
#include "card_frontend/tests/recording_reporter.h"
#include "card_frontend/tests/worked_example.h"
#include "test_support/disk_full.h"
#include "test_support/files.h"
#include "test_support/pipe_watchdog.h"
#include "test_support/process.h"
#include "test_support/qt/printers.h"
#include "test_support/system.h"
#include "test_support/viewer.h"

using mervak_win::tests::RecordingReporter;

namespace {

std::string with_cr_lf(const std::string& text) {
    std::string converted;
    for (const char c : text) {
        if (c == '\n') converted += '\r';
        converted += c;
    }
    return converted;
}

// The working folder as the current one, with a viewer first on the PATH that notes the names it
// was given and keeps a copy of the last file, and the viewer's copies under the scratch folder.
class ViewerOnPath {
public:
    explicit ViewerOnPath(const test_support::ScratchDir& scratch)
        : copies_("XDG_RUNTIME_DIR", scratch.path().string()), folder_(scratch.path()) {
        test_support::write_stand_in_viewer(scratch / "viewer bin",
                                            "basename -- \"$1\" >> \"$(dirname \"$0\")/calls.txt\"\n"
                                            "cp -- \"$1\" \"$(dirname \"$0\")/seen.txt\"\n");
        path_.set((scratch / "viewer bin").string() + ":" + path_.before().value_or(""));
    }

private:
    test_support::EnvironmentVariable path_{"PATH"};
    test_support::EnvironmentVariable copies_;
    test_support::CurrentFolder folder_;
};

}  // namespace

class PipelineEndToEndTest : public QObject {
    Q_OBJECT

private slots:
    void GO_shows_the_engines_report_once_it_is_complete() {
        test_support::ScratchDir scratch;
        const std::filesystem::path viewer_folder = scratch / "viewer bin";
        // Records its argument and a copy of that file as it was when the viewer was asked for it.
        test_support::write_stand_in_viewer(viewer_folder,
                                            "basename -- \"$1\" >> \"$(dirname \"$0\")/calls.txt\"\n"
                                            "cp -- \"$1\" \"$(dirname \"$0\")/seen.txt\"\n");
        test_support::EnvironmentVariable path("PATH");
        path.set(viewer_folder.string() + ":" + path.before().value_or(""));
        const test_support::EnvironmentVariable copies("XDG_RUNTIME_DIR", scratch.path().string());
        const test_support::CurrentFolder folder(scratch.path());

        mervak_win::tests::ObservingLauncher launcher;
        RecordingReporter reporter;
        mervak_win::RunPipeline pipeline(launcher, reporter);
        pipeline.run(mervak_win::tests::worked_example());
        QTRY_COMPARE_WITH_TIMEOUT(launcher.ended, (QStringList{"temp.bat", "notepad.exe out.txt"}), 20000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the finished processes

        QVERIFY2(reporter.failures.empty(),
                 qPrintable(reporter.failures.empty() ? "" : reporter.failures[0]));
        const test_support::ProcessResult engine =
            test_support::run_program(MERVAK_PATH, {}, test_support::read_file(scratch / "temp.txt"));
        QVERIFY(!engine.out.empty());
        const std::string report = with_cr_lf(engine.out);
        QCOMPARE(test_support::read_file(scratch / "out.txt"), report);
        QCOMPARE(test_support::read_file(scratch / "viewer bin" / "seen.txt"), report);
        QCOMPARE(test_support::read_file(scratch / "viewer bin" / "calls.txt"), std::string("out.txt\n"));
    }

    // Each working file planted in turn as a link to a file elsewhere (symbolic, or a second name
    // of it), as anyone who may write in the folder can: GO replaces the name with a file of its
    // own, shows the report, and the file elsewhere keeps its bytes.
    void links_in_the_working_folder_leave_what_they_led_to_untouched_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("symbolic");
        for (const char* file : {"temp.txt", "temp.bat", "temp2.txt", "out.txt"}) {
            QTest::addRow("%s_symbolic", file) << QString::fromLatin1(file) << true;
            QTest::addRow("%s_hard", file) << QString::fromLatin1(file) << false;
        }
    }

    void links_in_the_working_folder_leave_what_they_led_to_untouched() {
        QFETCH(QString, file);
        QFETCH(bool, symbolic);
        test_support::ScratchDir scratch;
        ViewerOnPath viewer(scratch);
        const std::filesystem::path precious = scratch / "elsewhere" / "precious.txt";
        std::filesystem::create_directory(scratch / "elsewhere");
        test_support::write_file(precious, "precious\r\n");
        if (symbolic)
            std::filesystem::create_symlink(precious, scratch / file.toStdString());
        else
            std::filesystem::create_hard_link(precious, scratch / file.toStdString());

        mervak_win::tests::ObservingLauncher launcher;
        RecordingReporter reporter;
        mervak_win::RunPipeline pipeline(launcher, reporter);
        pipeline.run(mervak_win::tests::worked_example());
        QTRY_COMPARE_WITH_TIMEOUT(launcher.ended, (QStringList{"temp.bat", "notepad.exe out.txt"}), 20000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QVERIFY2(reporter.failures.empty(),
                 qPrintable(reporter.failures.empty() ? "" : reporter.failures[0]));
        QCOMPARE(test_support::read_file(precious), std::string("precious\r\n"));
        QCOMPARE(std::filesystem::hard_link_count(precious), std::uintmax_t{1});
        QVERIFY(!std::filesystem::is_symlink(scratch / file.toStdString()));
        const std::string report = with_cr_lf(
            test_support::run_program(MERVAK_PATH, {}, test_support::read_file(scratch / "temp.txt")).out);
        QCOMPARE(test_support::read_file(scratch / "out.txt"), report);
        QCOMPARE(test_support::read_file(scratch / "viewer bin" / "seen.txt"), report);
    }

    // A pipe named "out.txt" (with a writer that never writes) never freezes the window: GO ends
    // with a message that names it, and no viewer opens.
    void a_pipe_named_out_txt_never_blocks_GO() {
        test_support::ScratchDir scratch;
        ViewerOnPath viewer(scratch);
        test_support::make_fifo(scratch / "out.txt");
        test_support::PipeWatchdog watchdog(scratch / "out.txt", true);

        mervak_win::tests::ObservingLauncher launcher;
        RecordingReporter reporter;
        mervak_win::RunPipeline pipeline(launcher, reporter);
        pipeline.run(mervak_win::tests::worked_example());
        QTRY_COMPARE_WITH_TIMEOUT(launcher.ended, QStringList{"temp.bat"}, 20000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QVERIFY(!watchdog.fired());
        QCOMPARE(reporter.failures.size(), 1u);
        QVERIFY2(reporter.failures[0].contains("\"out.txt\": not a plain file but a pipe"),
                 qPrintable(reporter.failures[0]));
        QVERIFY(!QFile::exists(QString::fromStdString((scratch / "viewer bin" / "calls.txt").string())));
    }

    // No copy can be made for the viewer (its folder takes no new folder, even from the
    // superuser): the report is still shown, from "out.txt" itself, and the window says why once
    // the viewer has started.
    void without_a_copy_the_report_itself_is_shown_and_the_window_says_why() {
        test_support::ScratchDir scratch;
        ViewerOnPath viewer(scratch);
        const test_support::EnvironmentVariable copies("XDG_RUNTIME_DIR", "/proc");

        mervak_win::tests::ObservingLauncher launcher;
        RecordingReporter reporter;
        mervak_win::RunPipeline pipeline(launcher, reporter);
        pipeline.run(mervak_win::tests::worked_example());
        QTRY_COMPARE_WITH_TIMEOUT(launcher.ended, (QStringList{"temp.bat", "notepad.exe out.txt"}), 20000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QVERIFY(reporter.failures.empty());
        QCOMPARE(reporter.notices.size(), 1u);
        QVERIFY2(reporter.notices[0].startsWith(
                     "The copy of \"out.txt\" that the viewer shows cannot be made in "
                     "/proc (Cannot make a folder in /proc: No such file or directory.), "
                     "so the viewer shows \"out.txt\" itself"),
                 qPrintable(reporter.notices[0]));
        QCOMPARE(test_support::read_file(scratch / "viewer bin" / "seen.txt"),
                 test_support::read_file(scratch / "out.txt"));
    }

    // The disk fills up while the engine writes its report: the run stops there with status 3,
    // the window says why, and the viewer never opens a cut or empty report as the plan. The last
    // whole report stays as it was.
    void a_report_the_engine_could_not_write_is_never_shown() {
        test_support::ScratchDir scratch;
        const std::filesystem::path viewer_folder = scratch / "viewer bin";
        test_support::write_stand_in_viewer(viewer_folder,
                                            "printf '%s\\n' \"$1\" >> \"$(dirname \"$0\")/calls.txt\"\n");
        test_support::EnvironmentVariable path("PATH");
        path.set(viewer_folder.string() + ":" + path.before().value_or(""));
        const test_support::CurrentFolder folder(scratch.path());
        test_support::write_file(scratch / "out.txt", "the last whole report\r\n");

        mervak_win::tests::ObservingLauncher launcher;
        RecordingReporter reporter;
        mervak_win::RunPipeline pipeline(launcher, reporter);
        {
            // Room for the answers and the batch file, not for the report; the runner and the
            // programs it starts inherit the limit.
            test_support::DiskFull full(600);
            pipeline.run(mervak_win::tests::worked_example());
            QTRY_COMPARE_WITH_TIMEOUT(launcher.ended, QStringList{"temp.bat"}, 20000);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QCOMPARE(reporter.failures.size(), 1u);
        QVERIFY2(reporter.failures[0].contains("no new report to show") &&
                     reporter.failures[0].contains(
                         "temp.bat line 1: mervak.exe could not write its output (status 3)"),
                 qPrintable(reporter.failures[0]));
        QCOMPARE(test_support::read_file(scratch / "out.txt"), std::string("the last whole report\r\n"));
        QVERIFY(!std::filesystem::exists(viewer_folder / "calls.txt"));
    }
};

QTEST_GUILESS_MAIN(PipelineEndToEndTest)
#include "pipeline_end_to_end_posix_test.moc"
