// Both windows on a screen scaled to 150 % or 200 % (the argument "-scale-factor F", else
// QT_SCALE_FACTOR, else 2): the explanation picture and the background pattern are drawn for the
// screen's device pixels rather than enlarged from the pixels of a 100 % screen.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include <QApplication>
#include <QBackingStore>
#include <QTest>
#include <QTimer>

#include "card_frontend/application_font.h"
#include "card_frontend/form1.h"
#include "card_frontend/form2.h"
#include "card_frontend/plan_window.h"
#include "test_support/qt/control.h"
#include "test_support/qt/recording_fakes.h"

using mervak_win::Form1;
using mervak_win::Form2;

namespace {

QImage pixels_of(const QImage& image) {
    QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    pixels.setDevicePixelRatio(1.0);
    return pixels;
}

class NoChooser final : public mervak_win::SaveChooser {
public:
    std::optional<Choice> choose(QWidget*, const QString&,
                                 const std::vector<mervak_win::SaveFormat>&) override {
        return std::nullopt;
    }
};

}  // namespace

class ScaledWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        mervak_win::use_application_font(*qApp);
        ratio_ = qApp->devicePixelRatio();
        QVERIFY2(ratio_ > 1.0, "run with QT_SCALE_FACTOR above 1");
    }

    void explanation_picture_is_the_drawing_made_for_the_scale() {
        Form2 form2;
        form2.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form2));
        QCOMPARE(form2.size(), QSize(800, 600));

        const QImage shown = form2.grab().toImage();
        QCOMPARE(shown.devicePixelRatio(), ratio_);
        QCOMPARE(shown.size(), QSize(qRound(800 * ratio_), qRound(600 * ratio_)));
        const QImage shipped(ratio_ == 2.0 ? ":/howto_read@2x.png" : ":/howto_read@1.5x.png");
        QCOMPARE(shipped.size(), shown.size());
        QCOMPARE(pixels_of(shown), pixels_of(shipped));
    }

    // Scales without a drawing of their own take the next finer one, scaled down, never a coarser
    // one scaled up.
    void other_scales_use_the_next_finer_drawing_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QString>("source");
        QTest::newRow("125") << 1.25 << ":/howto_read@1.5x.png";
        QTest::newRow("175") << 1.75 << ":/howto_read@2x.png";
        QTest::newRow("300") << 3.0 << ":/howto_read@2x.png";
    }
    void other_scales_use_the_next_finer_drawing() {
        QFETCH(qreal, ratio);
        QFETCH(QString, source);
        const QImage picture = Form2::picture(ratio);
        QCOMPARE(picture.devicePixelRatio(), ratio);
        QCOMPARE(picture.size(), QSize(qRound(800 * ratio), qRound(600 * ratio)));
        const QImage expected =
            QImage(source).scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QCOMPARE(pixels_of(picture), pixels_of(expected));
    }

    void pattern_is_drawn_at_device_resolution() {
        test_support::RecordingLauncher launcher;
        test_support::RecordingPresenter presenter;
        Form1 form(launcher, presenter);
        test_support::control<QTimer>(form, "Timer1")->stop();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        form.tick_pattern();

        // What goes to the screen: a grab of the widget would paint it afresh, without the pattern.
        const auto* store = dynamic_cast<const QImage*>(form.backingStore()->paintDevice());
        QVERIFY(store);
        const QImage shown = store->copy();
        QCOMPARE(shown.size(), QSize(qCeil(form.width() * ratio_), qCeil(form.height() * ratio_)));
        // Left of the check boxes (and of the focus ring around the first) nothing covers the
        // pattern: there the screen gets the drawing made for its device pixels, one to one.
        const QImage drawn = mervak_win::draw_pattern(*form.shown_pattern(), form.size(), ratio_);
        QCOMPARE(drawn.size(), shown.size());
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < qFloor(4 * ratio_); ++x)
                if (shown.pixel(x, y) != drawn.pixel(x, y)) ++differing;
        QCOMPARE(differing, 0);
    }

    // The chart is drawn for the screen's device pixels: at 200 % its lines and letters have edges
    // within a pixel of the 100 % layout, which a 100 % drawing enlarged never has.
    void plan_chart_is_drawn_at_device_resolution() {
        if (ratio_ != 2.0) QSKIP("the blocks of device pixels are counted at 200 %");
        card_plan::Plan plan;
        plan.cards = {"Visa", "Store"};
        using card_plan::Hundredths;
        const auto dollars = [](std::int64_t value) {
            return card_plan::Hundredths(value * 100, card_plan::Hundredths::Kind::finite);
        };
        for (std::int64_t month = 0; month < 12; ++month) {
            plan.lines.push_back(
                {dollars(1200 - 100 * month), dollars(0), dollars(0), dollars(100), false, false});
            plan.lines.push_back(
                {dollars(600 - 50 * month), dollars(0), dollars(0), dollars(50), false, false});
            plan.months.push_back(
                {dollars(0), dollars(0), dollars(0), dollars(1800 - 150 * month), dollars(0)});
        }
        NoChooser chooser;
        test_support::RecordingPresenter presenter;
        mervak_win::PlanWindow window(chooser, presenter);
        window.show_plan(plan);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QImage shown = pixels_of(window.chart()->grab().toImage());
        QCOMPARE(shown.size(), window.chart()->size() * 2);
        int detailed = 0;
        for (int y = 0; y + 1 < shown.height(); y += 2)
            for (int x = 0; x + 1 < shown.width(); x += 2) {
                const QRgb corner = shown.pixel(x, y);
                if (shown.pixel(x + 1, y) != corner || shown.pixel(x, y + 1) != corner ||
                    shown.pixel(x + 1, y + 1) != corner)
                    ++detailed;
            }
        QVERIFY2(detailed > 500, qPrintable(QString::number(detailed)));
    }

private:
    qreal ratio_ = 1.0;
};

int main(int argc, char* argv[]) {
    // The argument wins and is taken out before Qt reads the rest: under wine no QT_ variable of
    // the environment reaches the program.
    for (int i = 1; i + 1 < argc; ++i) {
        if (qstrcmp(argv[i], "-scale-factor") == 0) {
            qputenv("QT_SCALE_FACTOR", argv[i + 1]);
            std::copy(argv + i + 2, argv + argc + 1, argv + i);
            argc -= 2;
            break;
        }
    }
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    ScaledWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "scaled_window_test.moc"
