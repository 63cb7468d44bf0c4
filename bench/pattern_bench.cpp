// The cost of one background pattern tick of mervak_win's main window at its design size, drawn
// through the window's own paint path, offscreen unless QT_QPA_PLATFORM says otherwise:
//   pattern_bench [TICKS]

#include "card_frontend/application_font.h"
#include "card_frontend/form1.h"
#include "card_frontend/pattern.h"
#include "platform/launcher.h"
#include "platform/message_presenter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

class NoLauncher final : public platform::Launcher {
public:
    QString start(const QString&, platform::WindowStyle, Finished) override { return QStringLiteral("not here"); }
};

class NoPresenter final : public platform::MessagePresenter {
public:
    void show_message(QWidget*, const QString&, const QString&) override {}
};

double elapsed_ms(const QElapsedTimer& clock) { return static_cast<double>(clock.nsecsElapsed()) / 1e6; }

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    mervak_win::use_application_font(app);
    const int ticks = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;

    NoLauncher launcher;
    NoPresenter presenter;
    mervak_win::Form1 form(launcher, presenter);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        std::fputs("pattern_bench: the window was never shown\n", stderr);
        return 1;
    }

    QElapsedTimer clock;
    clock.start();
    const QImage uncached = mervak_win::draw_pattern(0, form.size());
    const double one_drawing = elapsed_ms(clock);

    std::vector<double> ms;
    for (int tick = 0; tick < ticks; ++tick) {
        clock.restart();
        form.tick_pattern();
        ms.push_back(elapsed_ms(clock));
    }
    const double first = ms.front();
    std::sort(ms.begin(), ms.end());
    std::printf("pattern tick at %dx%d pixels, %d ticks: median %.2f ms, max %.2f ms, first %.2f ms "
                "(target: median under 16 ms); drawing one colour pair without the cache: %.2f ms\n",
                form.width(), form.height(), ticks, ms[ms.size() / 2], ms.back(), first, one_drawing);
    return uncached.isNull() ? 1 : 0;
}
