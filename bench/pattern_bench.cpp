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

#include "card_frontend/application_font.h"
#include "card_frontend/form1.h"
#include "card_frontend/pattern.h"
#include "test_support/qt/recording_fakes.h"

namespace {

// Qt fixes a process's screen scale when it starts, so each scale is measured in a run of its own.
const char* const one_scale_flag = "--this-scale";

double elapsed_ms(const QElapsedTimer& clock) { return static_cast<double>(clock.nsecsElapsed()) / 1e6; }

int measure(int argc, char* argv[], int ticks) {
    QApplication app(argc, argv);
    mervak_win::use_application_font(app);
    test_support::RecordingLauncher launcher;
    test_support::RecordingPresenter presenter;
    mervak_win::Form1 form(launcher, presenter);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        std::fputs("pattern_bench: the window was never shown\n", stderr);
        return 1;
    }
    const qreal ratio = form.devicePixelRatioF();

    QElapsedTimer clock;
    clock.start();
    const QImage uncached = mervak_win::draw_pattern(0, form.size(), ratio);
    const double one_drawing = elapsed_ms(clock);

    std::vector<double> ms;
    for (int tick = 0; tick < ticks; ++tick) {
        clock.restart();
        form.tick_pattern();
        ms.push_back(elapsed_ms(clock));
    }
    const double first = ms.front();
    std::sort(ms.begin(), ms.end());
    std::printf(
        "pattern tick at scale %g, %dx%d pixels (%dx%d device pixels), %d ticks: median %.2f ms, "
        "max %.2f ms, first %.2f ms (target: median under 16 ms); drawing one colour pair without "
        "the cache: %.2f ms\n",
        ratio, form.width(), form.height(), uncached.width(), uncached.height(), ticks, ms[ms.size() / 2],
        ms.back(), first, one_drawing);
    std::fflush(stdout);
    return uncached.isNull() ? 1 : 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const int ticks = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    if (argc > 2 && std::strcmp(argv[2], one_scale_flag) == 0) return measure(argc, argv, ticks);

    QStringList scales;
    for (int i = 2; i < argc; ++i) scales << QString::fromLocal8Bit(argv[i]);
    if (scales.isEmpty()) scales = {QStringLiteral("1"), QStringLiteral("2")};
    int status = 0;
    for (const QString& scale : scales) {
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
        run.setProcessEnvironment(environment);
        run.setProcessChannelMode(QProcess::ForwardedChannels);
        run.start(QString::fromLocal8Bit(argv[0]),
                  {QString::number(ticks), QString::fromLatin1(one_scale_flag)});
        if (!run.waitForFinished(-1) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0) {
            std::fprintf(stderr, "pattern_bench: the run at scale %s failed\n", qPrintable(scale));
            status = 1;
        }
    }
    return status;
}
