// Where a second window opens beside the first: never partly off the screen, where its buttons
// could not be reached.

#include "window_kit/geometry.h"

#include <QTest>

namespace {

class GeometryTest final : public QObject {
    Q_OBJECT

private slots:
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
        QTest::newRow("lower than the screen allows")
            << QRect(0, 900, 400, 300) << QSize(500, 400) << screen << QPoint(408, 624);
        QTest::newRow("larger than the screen")
            << QRect(100, 100, 400, 300) << QSize(1400, 1100) << screen << QPoint(0, 0);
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
        QVERIFY(available.contains(QRect(placed, size)) ||
                !available.contains(QRect(available.topLeft(), size)));
    }
};

}  // namespace

QTEST_GUILESS_MAIN(GeometryTest)
#include "geometry_test.moc"
