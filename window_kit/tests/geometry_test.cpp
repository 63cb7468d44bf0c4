// Where a second window opens beside the first: never partly off the screen, where its buttons
// could not be reached.

#include "window_kit/geometry.h"

#include <QTest>

namespace {

class GeometryTest final : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the anchor window, the new window's size and the screen's free area, with the
    // expected top-left for a gap of 8; "room only at the left" puts the window at 700 − 8 − 500 =
    // 192, and "room on neither side" clamps it to the right edge at 1280 − 700 = 580.
    void place_beside_data() {
        QTest::addColumn<QRect>("anchor");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("expected");
        const QRect screen(0, 0, 1280, 1024);
        QTest::newRow("room at the right")
            << QRect(0, 0, 400, 300) << QSize(500, 400) << screen << QPoint(408, 0);
        QTest::newRow("right edge exactly")
            << QRect(0, 0, 772, 300) << QSize(500, 400) << screen << QPoint(780, 0);
        QTest::newRow("room only at the left")
            << QRect(700, 100, 400, 300) << QSize(500, 400) << screen << QPoint(192, 100);
        QTest::newRow("room on neither side")
            << QRect(300, 0, 600, 300) << QSize(700, 400) << screen << QPoint(580, 0);
        // The anchor's top 900 plus height 400 passes 1024, so y is pulled up to 1024 − 400 = 624.
        QTest::newRow("lower than the screen allows")
            << QRect(0, 900, 400, 300) << QSize(500, 400) << screen << QPoint(408, 624);
        QTest::newRow("larger than the screen")
            << QRect(100, 100, 400, 300) << QSize(1400, 1100) << screen << QPoint(0, 0);
        // The second screen starts at x 1280, so the window is at 1300 + 400 + 8 = 1708, not
        // clamped to the first screen.
        QTest::newRow("second screen at the right")
            << QRect(1300, 50, 400, 300) << QSize(500, 400) << QRect(1280, 0, 1920, 1080) << QPoint(1708, 50);
        QTest::newRow("screen below a panel")
            << QRect(0, 0, 400, 300) << QSize(500, 400) << QRect(0, 32, 1280, 992) << QPoint(408, 32);
    }
    void place_beside() {
        QFETCH(QRect, anchor);
        QFETCH(QSize, size);
        QFETCH(QRect, available);
        QFETCH(QPoint, expected);
        const QPoint placed = window_kit::place_beside(anchor, size, available, 8);
        QCOMPARE(placed, expected);
        // The placed window must lie inside the free area whenever a window of that size fits in
        // it at all.
        QVERIFY(available.contains(QRect(placed, size)) ||
                !available.contains(QRect(available.topLeft(), size)));
    }

    // The plan window beside the main window, whose GO (its bottom-right corner) must stay free.
    void place_clear_of_data() {
        QTest::addColumn<QRect>("anchor");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("expected");
        const QRect screen(0, 0, 1600, 1000);
        QTest::newRow("room at the right")
            << QRect(0, 0, 500, 240) << QSize(776, 680) << screen << QPoint(508, 0);
        // Beside fails both ways (1058 + 776 passes 1600, 550 − 8 − 776 is negative), so the
        // window goes below at 100 + 240 + 8 = 348.
        QTest::newRow("room at neither side, room below")
            << QRect(550, 100, 500, 240) << QSize(776, 640) << screen << QPoint(550, 348);
        QTest::newRow("room at neither side nor below or above")
            << QRect(550, 380, 500, 240) << QSize(776, 680) << screen << QPoint(0, 320);
        // Nothing clears the anchor here, so the expected point, 800 − 776 = 24 and 600 − 590 =
        // 10, puts the window in the free area's bottom-right corner.
        QTest::newRow("screen too small for anything but covering")
            << QRect(100, 100, 500, 240) << QSize(776, 590) << QRect(0, 0, 800, 600) << QPoint(24, 10);
    }
    void place_clear_of() {
        QFETCH(QRect, anchor);
        QFETCH(QSize, size);
        QFETCH(QRect, available);
        QFETCH(QPoint, expected);
        // GO: the bottom-right 113 by 49 pixels of the main window.
        const QRect go(anchor.right() - 113, anchor.bottom() - 49, 113, 49);
        const QPoint placed = window_kit::place_clear_of(anchor, go, size, available, 8);
        QCOMPARE(placed, expected);
        QVERIFY(available.contains(QRect(placed, size)));
        // The covering row is let off the check that the window stays clear of GO.
        if (QTest::currentDataTag() != QByteArray("screen too small for anything but covering"))
            QVERIFY(!QRect(placed, size).intersects(go));
    }

    void fit_within() {
        // 680 is cut to the 480 available while the width is kept; an area smaller than the
        // minimum gives the minimum 400 by 300.
        const QRect half_of_1000_high(0, 0, 960, 480);  // 1920 x 1000 less a panel, at 200 %
        QCOMPARE(window_kit::fit_within(QSize(776, 680), QSize(400, 300), half_of_1000_high),
                 QSize(776, 480));
        QCOMPARE(window_kit::fit_within(QSize(776, 680), QSize(400, 300), QRect(0, 0, 300, 200)),
                 QSize(400, 300));
        QCOMPARE(window_kit::fit_within(QSize(776, 680), QSize(400, 300), QRect(0, 0, 1600, 1000)),
                 QSize(776, 680));
    }
};

}  // namespace

// The functions under test only compute rectangles, so no windowed application is created.
QTEST_GUILESS_MAIN(GeometryTest)
#include "geometry_test.moc"
