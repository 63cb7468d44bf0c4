// The plan window of mervak_win on the largest plan the engine writes for six cards: the longest
// run its report bound lets through (60,241 months, 31 MB of report), made by the real engine and
// given CR LF line ends as the front-end's converter gives them. Prints the time from the complete
// report to the plan window shown (the first of the process, as after the first GO, and later ones)
// and of one redraw of the chart, on screens scaled to 100 % and 200 % (or the scales given), each
// in a run of its own; offscreen unless QT_QPA_PLATFORM says otherwise:
//   plan_window_bench [RUNS [SCALE...]]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "bench/scale_runs.h"
#include "card_frontend/application_font.h"
#include "card_frontend/form1.h"
#include "card_frontend/plan_window.h"
#include "test_support/qt/recording_fakes.h"

namespace {

// Six cards without interest, paid six dollars a month between them: each month is a block, and
// 60,241 of them are the most that the engine's 64 MiB bound on its report allows six cards.
const char largest_plan_answers[] =
    "6\nA\n0\n60241\n0\nB\n0\n60241\n0\nC\n0\n60241\n0\nD\n0\n60241\n0\nE\n0\n60241\n0\nF\n0\n60241\n0\n"
    "6.01\n0\n0\n";

class NoChooser final : public mervak_win::SaveChooser {
public:
    std::optional<Choice> choose(QWidget*, const QString&,
                                 const std::vector<mervak_win::SaveFormat>&) override {
        return std::nullopt;
    }
};

// Wall-clock time, and the processor time of this thread, which other programs sharing the
// processor do not inflate.
class Stopwatch {
public:
    Stopwatch() {
        wall_.start();
        cpu_start_ = cpu_ms();
    }
    std::pair<double, double> elapsed() const {
        return {static_cast<double>(wall_.nsecsElapsed()) / 1e6, cpu_ms() - cpu_start_};
    }

private:
    static double cpu_ms() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
    }
    QElapsedTimer wall_;
    double cpu_start_ = 0;
};

struct Figures {
    double fastest;
    double median;
    double fastest_cpu;
    double median_cpu;
};

Figures figures(std::vector<std::pair<double, double>> times) {
    std::vector<double> wall, cpu;
    for (const auto& [w, c] : times) {
        wall.push_back(w);
        cpu.push_back(c);
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    return {wall.front(), wall[wall.size() / 2], cpu.front(), cpu[cpu.size() / 2]};
}

void print(const char* what, const Figures& figures, const char* goal) {
    std::printf(
        "%s: fastest %.1f ms, median %.1f ms; processor time fastest %.1f ms, median %.1f ms (goal: %s)\n",
        what, figures.fastest, figures.median, figures.fastest_cpu, figures.median_cpu, goal);
}

// The engine's largest six-card report, with CR LF as the front-end's converter leaves it, written
// to `out`; its size in `size`. False, having said why, when that fails.
bool write_largest_report(QFile& out, qint64& size) {
    QProcess engine;
    engine.start(QStringLiteral(MERVAK_PATH), {});
    engine.write(largest_plan_answers);
    engine.closeWriteChannel();
    engine.setReadChannel(QProcess::StandardOutput);
    QByteArray report;
    while (engine.state() != QProcess::NotRunning || engine.bytesAvailable() > 0) {
        engine.waitForReadyRead(1000);
        report += engine.readAllStandardOutput();
    }
    if (engine.exitStatus() != QProcess::NormalExit || engine.exitCode() != 0) {
        std::fputs("plan_window_bench: the engine did not write the plan\n", stderr);
        return false;
    }
    report.replace("\n", "\r\n");
    if (!out.open(QIODevice::WriteOnly) || out.write(report) != report.size() || !out.flush()) {
        std::fputs("plan_window_bench: the report could not be written\n", stderr);
        return false;
    }
    out.close();
    size = report.size();
    return true;
}

// The report to a plan window shown: the first of the process, as after the first GO, then later
// ones. False, having said why, when a window shows no plan.
bool time_windows(const QString& report, int runs, std::vector<std::pair<double, double>>& times,
                  std::size_t& months) {
    NoChooser chooser;
    test_support::RecordingPresenter presenter;
    for (int run = 0; run <= runs; ++run) {
        const Stopwatch clock;
        mervak_win::PlanWindow window(chooser, presenter);
        window.show_report(report.toStdU16String());
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) {
            std::fputs("plan_window_bench: the window was never shown\n", stderr);
            return false;
        }
        window.repaint();  // painted whole, the chart's lines made for its size
        times.push_back(clock.elapsed());
        if (!window.plan()) {
            std::fprintf(stderr, "plan_window_bench: no plan: %s\n", qPrintable(window.headline()));
            return false;
        }
        months = window.plan()->month_count();
    }
    return true;
}

// The reading alone, the part of it without a window.
bool time_reads(const QString& report, int runs, std::vector<std::pair<double, double>>& times) {
    for (int run = 0; run < runs; ++run) {
        const Stopwatch clock;
        card_plan::Plan plan;
        std::string err;
        if (!card_plan::read_report(report.toStdU16String(), plan, err)) {
            std::fprintf(stderr, "plan_window_bench: %s\n", err.c_str());
            return false;
        }
        times.push_back(clock.elapsed());
    }
    return true;
}

// One redraw of the chart as the cursor moves month by month; the chart's size and scale in `what`.
bool time_redraws(const QString& report, int runs, std::vector<std::pair<double, double>>& times,
                  std::string& what) {
    NoChooser chooser;
    test_support::RecordingPresenter presenter;
    mervak_win::PlanWindow window(chooser, presenter);
    window.show_report(report.toStdU16String());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window) || !window.plan()) return false;
    const std::size_t months = window.plan()->month_count();
    mervak_win::PlanChart& chart = *window.chart();
    chart.repaint();
    for (int run = 0; run < std::max(runs, 20); ++run) {
        chart.set_cursor(std::size_t(run) * 997 % months);
        const Stopwatch clock;
        chart.repaint();
        times.push_back(clock.elapsed());
    }
    what = "one chart redraw at " + std::to_string(qRound(chart.devicePixelRatioF() * 100)) + " %, " +
           std::to_string(chart.width()) + "x" + std::to_string(chart.height()) + " pixels";
    return true;
}

int measure(int argc, char* argv[], int runs) {
    QApplication app(argc, argv);
    mervak_win::use_application_font(app);
    QTemporaryDir folder;
    QFile out(folder.filePath(QStringLiteral("out.txt")));
    qint64 size = 0;
    if (!folder.isValid() || !write_largest_report(out, size)) return 1;

    // As in mervak_win, whose main window is up when a run ends: Qt's fonts and styles are loaded.
    test_support::RecordingLauncher launcher;
    test_support::RecordingPresenter presenter;
    mervak_win::Form1 form1(launcher, presenter);
    form1.show();
    if (!QTest::qWaitForWindowExposed(&form1)) {
        std::fputs("plan_window_bench: the main window was never shown\n", stderr);
        return 1;
    }
    std::vector<std::pair<double, double>> shown, reads, redraws;
    std::size_t months = 0;
    std::string redraw;
    if (!time_windows(out.fileName(), runs, shown, months) || !time_reads(out.fileName(), runs, reads) ||
        !time_redraws(out.fileName(), runs, redraws, redraw))
        return 1;
    const std::pair<double, double> first = shown.front();
    shown.erase(shown.begin());

    std::printf("plan: 6 cards over %zu months, %lld bytes of report; screen at %d %%\n", months,
                static_cast<long long>(size), qRound(form1.devicePixelRatioF() * 100));
    print("reading the report alone", figures(reads), "part of the next");
    print("report to the first plan window shown", figures({first}), "under 100 ms");
    print("report to a later plan window shown", figures(shown), "under 100 ms");
    print(redraw.c_str(), figures(redraws), "under 16 ms");
    std::fflush(stdout);
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    if (bench::is_scale_run(argc, argv)) return measure(argc, argv, runs);

    return bench::run_each_scale(argc, argv, runs, "plan_window_bench");
}
