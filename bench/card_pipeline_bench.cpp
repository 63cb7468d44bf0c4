// Time from the click on GO to the moment the text viewer is asked to show the report, on the
// two-card example, with the real batch runner, engine and converter. The viewer itself is not
// started: its start is the end of the measured span.
//
// Run from the build's bin folder (runbat, mervak and u2d must lie beside this program):
//   card_pipeline_bench [RUNS]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include "card_frontend/pipeline.h"
#include "card_frontend/tests/worked_example.h"
#include "window_kit/system_launcher.h"

namespace {

// Hands batch files to the real launcher and stops the clock where the viewer would start.
class TimingLauncher final : public window_kit::Launcher {
public:
    [[nodiscard]] bool start(const QString& command_line, platform::WindowStyle style,
                             const platform::RunLock* lock, const Finished& finished, QString& err) override {
        if (command_line.startsWith(QStringLiteral("notepad.exe"))) {
            viewer_asked = true;
            QCoreApplication::quit();
            return true;
        }
        return real_.start(command_line, style, lock, finished, err);
    }

    bool viewer_asked = false;

private:
    window_kit::SystemLauncher real_;
};

class PrintingReporter final : public mervak_win::RunReporter {
public:
    void report_input_problem(const mervak_win::InputProblem& problem) override { fail(problem.message); }
    void report_run_failure(const QString& message, mervak_win::FailedStep) override { fail(message); }
    // The figures of a run that showed its report without a copy would not be the usual ones.
    void report_notice(const QString& message) override { fail(message); }

private:
    static void fail(const QString& message) {
        std::fprintf(stderr, "card_pipeline_bench: %s\n", qPrintable(message));
        std::exit(1);
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path())) {
        std::fputs("card_pipeline_bench: no temporary folder\n", stderr);
        return 1;
    }

    std::vector<double> ms;
    for (int run = 0; run < runs; ++run) {
        QFile::remove(QStringLiteral("out.txt"));
        TimingLauncher launcher;
        PrintingReporter reporter;
        mervak_win::RunPipeline pipeline(launcher, reporter);
        QElapsedTimer clock;
        clock.start();
        pipeline.run(mervak_win::tests::worked_example());
        if (!launcher.viewer_asked) app.exec();
        ms.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        if (QFileInfo(QStringLiteral("out.txt")).size() == 0) {
            std::fputs("card_pipeline_bench: no report was written\n", stderr);
            return 1;
        }
    }
    std::sort(ms.begin(), ms.end());
    std::printf(
        "GO to viewer start, two-card example, %d runs: median %.1f ms, min %.1f ms, max %.1f ms "
        "(target: under 100 ms)\n",
        runs, ms[ms.size() / 2], ms.front(), ms.back());
    return 0;
}
