// The plan window of mervak_win on the largest plan the engine writes for six cards: the longest
// run its report bound lets through (60,241 months, 31 MB of report), made by the real engine and
// given CR LF line ends as the front-end's converter gives them. Prints the time from the complete
// report to the plan window shown, and of one redraw of the chart on a screen scaled to 200 %
// (offscreen unless QT_QPA_PLATFORM says otherwise):
//   plan_window_bench [RUNS]

#include "card_frontend/application_font.h"
#include "card_frontend/plan_window.h"
#include "window_kit/message_presenter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Six cards without interest, paid six dollars a month between them: each month is a block, and
// 60,241 of them are the most that the engine's 64 MiB bound on its report allows six cards.
const char largest_plan_answers[] =
    "6\nA\n0\n60241\n0\nB\n0\n60241\n0\nC\n0\n60241\n0\nD\n0\n60241\n0\nE\n0\n60241\n0\nF\n0\n60241\n0\n"
    "6.01\n0\n0\n";

class NoPresenter final : public window_kit::MessagePresenter {
public:
    void show_message(QWidget*, const QString&, const QString&) override {}
};

class NoChooser final : public mervak_win::SaveChooser {
public:
    std::optional<Choice> choose(QWidget*, const QString&,
                                 const std::vector<mervak_win::SaveFormat>&) override {
        return std::nullopt;
    }
};

double elapsed_ms(const QElapsedTimer& clock) { return static_cast<double>(clock.nsecsElapsed()) / 1e6; }

struct Figures {
    double fastest;
    double median;
};

Figures figures(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return {times.front(), times[times.size() / 2]};
}

}  // namespace

int main(int argc, char* argv[]) {
    // Qt fixes the screen's scale at its start.
    qputenv("QT_SCALE_FACTOR", "2");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    mervak_win::use_application_font(app);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;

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
        return 1;
    }
    report.replace("\n", "\r\n");
    QTemporaryDir folder;
    QFile out(folder.filePath(QStringLiteral("out.txt")));
    if (!folder.isValid() || !out.open(QIODevice::WriteOnly) || out.write(report) != report.size() ||
        !out.flush()) {
        std::fputs("plan_window_bench: the report could not be written\n", stderr);
        return 1;
    }
    out.close();

    NoPresenter presenter;
    NoChooser chooser;
    std::vector<double> shown;
    std::size_t months = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        mervak_win::PlanWindow window(chooser, presenter);
        window.show_report(out.fileName().toStdU16String());
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) {
            std::fputs("plan_window_bench: the window was never shown\n", stderr);
            return 1;
        }
        window.repaint();  // painted whole, the chart's lines made for its size
        shown.push_back(elapsed_ms(clock));
        if (!window.plan()) {
            std::fprintf(stderr, "plan_window_bench: no plan: %s\n", qPrintable(window.headline()));
            return 1;
        }
        months = window.plan()->month_count();
    }

    mervak_win::PlanWindow window(chooser, presenter);
    window.show_report(out.fileName().toStdU16String());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    mervak_win::PlanChart& chart = *window.chart();
    chart.repaint();
    std::vector<double> redraws;
    for (int run = 0; run < std::max(runs, 20); ++run) {
        // As the cursor moves month by month.
        chart.set_cursor(std::size_t(run) * 997 % months);
        QElapsedTimer clock;
        clock.start();
        chart.repaint();
        redraws.push_back(elapsed_ms(clock));
    }

    const Figures to_shown = figures(shown);
    const Figures redraw = figures(redraws);
    std::printf("plan: 6 cards over %zu months, %lld bytes of report\n", months,
                static_cast<long long>(report.size()));
    std::printf(
        "report to plan window shown: fastest %.1f ms, median %.1f ms of %d runs (goal: under 100 ms)\n",
        to_shown.fastest, to_shown.median, runs);
    std::printf(
        "chart redraw at %.0f %%, %dx%d pixels: fastest %.2f ms, median %.2f ms of %zu (goal: under 16 ms)\n",
        chart.devicePixelRatioF() * 100, chart.width(), chart.height(), redraw.fastest, redraw.median,
        redraws.size());
    return 0;
}
