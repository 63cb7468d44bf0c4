// The cost of one background pattern tick of mervak_win's main window at its design size, drawn
// through the window's own paint path at each screen scale given (default 1 and 2), offscreen
// unless QT_QPA_PLATFORM says otherwise:
//   pattern_bench [TICKS [SCALE...]]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

#include "bench/scale_runs.h"
#include "card_frontend/application_font.h"
#include "card_frontend/form1.h"
#include "card_frontend/pattern.h"
#include "test_support/qt/recording_fakes.h"

namespace {

double elapsed_ms(const QElapsedTimer& clock) { return static_cast<double>(clock.nsecsElapsed()) / 1e6; }

// Runs in the child started for one scale, whose QT_SCALE_FACTOR fixes the ratio read below; the
// exit status it returns is what run_each_scale checks.
int measure(int argc, char* argv[], int ticks) {
    QApplication app(argc, argv);
    mervak_win::use_application_font(app);
    test_support::RecordingLauncher launcher;
    test_support::RecordingPresenter presenter;
    mervak_win::Form1 form(launcher, presenter);
    form.show();
    // Timing waits for the window to be exposed, so that its size and device pixel ratio are the
    // ones it is shown with.
    if (!QTest::qWaitForWindowExposed(&form)) {
        std::fputs("pattern_bench: the window was never shown\n", stderr);
        return 1;
    }
    const qreal ratio = form.devicePixelRatioF();

    QElapsedTimer clock;
    clock.start();
    // One drawing outside the form's paint path, so that its cost can be set beside the cached
    // ticks.
    const QImage uncached = mervak_win::draw_pattern(0, form.size(), ratio);
    const double one_drawing = elapsed_ms(clock);

    std::vector<double> ms;
    for (int tick = 0; tick < ticks; ++tick) {
        clock.restart();
        form.tick_pattern();
        ms.push_back(elapsed_ms(clock));
    }
    // Kept before sorting, which would lose which tick came first.
    const double first = ms.front();
    std::sort(ms.begin(), ms.end());
    // ms is never empty, since main makes ticks at least 1; with 200 ticks the median is the 101st
    // smallest.
    std::printf(
        "pattern tick at scale %g, %dx%d pixels (%dx%d device pixels), %d ticks: median %.2f ms, "
        "max %.2f ms, first %.2f ms (target: median under 16 ms); drawing one colour pair without "
        "the cache: %.2f ms\n",
        ratio, form.width(), form.height(), uncached.width(), uncached.height(), ticks, ms[ms.size() / 2],
        ms.back(), first, one_drawing);
    std::fflush(stdout);
    // A null image fails the run, so the parent names this scale on standard error.
    return uncached.isNull() ? 1 : 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Set before any QApplication exists, since Qt picks its platform when that starts; a value
    // already given is left alone.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const int ticks = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    if (bench::is_scale_run(argc, argv)) return measure(argc, argv, ticks);

    return bench::run_each_scale(argc, argv, ticks, "pattern_bench");
}
