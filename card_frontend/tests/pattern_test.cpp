// The background pattern's colours, its sequence of colour pairs and its lines.

#include "card_frontend/pattern.h"

#include <set>

#include <QTest>

#include "test_support/qt/printers.h"

using mervak_win::pattern_colours;
using mervak_win::pattern_lines;
using mervak_win::PatternColours;

namespace mervak_win {

// A failed comparison names the two colours.
char* toString(const PatternColours& colours) {
    // QTest finds this overload through the namespace of PatternColours when a QCOMPARE on two
    // pairs fails. It must return a string from qstrdup, because QTest frees the message with
    // delete[].
    return qstrdup(
        QStringLiteral("{%1, %2}").arg(colours.first.name(), colours.second.name()).toUtf8().constData());
}

}  // namespace mervak_win

// Checks the pattern functions directly, with no window: the colour pairs, the choice of pair, the
// sequence of choices, the line layout and the rendered image.
class PatternTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a pair index k and the two colours pattern_colours must return for it.
    void colour_pairs_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<QColor>("first");
        QTest::addColumn<QColor>("second");
        QTest::newRow("0_dark_red") << 0 << QColor(128, 0, 0) << QColor(127, 0, 255);
        QTest::newRow("1_magenta_black") << 1 << QColor(255, 0, 255) << QColor(0, 0, 0);
        QTest::newRow("2_darker_red") << 2 << QColor(64, 0, 0) << QColor(191, 0, 255);
        QTest::newRow("3_black_magenta") << 3 << QColor(0, 0, 0) << QColor(255, 0, 255);
        QTest::newRow("4_pink") << 4 << QColor(200, 32, 200) << QColor(55, 32, 55);
    }
    void colour_pairs() {
        QFETCH(int, k);
        QFETCH(QColor, first);
        QFETCH(QColor, second);
        // The braces keep the comma of the initializer from splitting the macro's arguments.
        QCOMPARE(pattern_colours(k), (PatternColours{first, second}));
    }

    void k_is_the_integer_part_of_five_times_the_number() {
        // Worked values: 0.1999 × 5 = 0.9995 gives 0; 0.2 × 5 = 1.0 gives 1 exactly at the
        // boundary; 0.99999999 × 5 = 4.99999995 gives 4, so k never reaches 5.
        QCOMPARE(mervak_win::pattern_k(0.0), 0);
        QCOMPARE(mervak_win::pattern_k(0.1999), 0);
        QCOMPARE(mervak_win::pattern_k(0.2), 1);
        QCOMPARE(mervak_win::pattern_k(0.99999999), 4);
    }

    // Every start shows the same pairs in the same order, and every pair comes up.
    void sequence_is_the_same_at_every_start() {
        // Two separately built sequences must agree tick by tick, so nothing like the clock or a
        // shared counter may seed them.
        mervak_win::PatternSequence first_start;
        mervak_win::PatternSequence second_start;
        QList<int> ks;
        for (int tick = 0; tick < 12; ++tick) {
            ks << first_start.next_k();
            QCOMPARE(second_start.next_k(), ks.back());
        }
        QCOMPARE(ks, (QList<int>{0, 0, 3, 4, 4, 0, 2, 1, 1, 3, 0, 2}));
        mervak_win::PatternSequence long_run;
        std::set<int> seen;
        // Over 200 ticks every index 0 to 4 must appear at least once.
        for (int tick = 0; tick < 200; ++tick) seen.insert(long_run.next_k());
        QCOMPARE(seen, (std::set<int>{0, 1, 2, 3, 4}));
    }

    void lines_cross_the_centre_in_drawing_order() {
        const auto lines = pattern_lines(7365, 3015);
        // One line per column plus one per row: 7365 + 3015 = 10380 lines.
        QCOMPARE(lines.size(), std::size_t{7365 + 3015});
        // The first family runs from (x, 0) to (width − x, height), so each line passes through
        // the centre; x = 1 ends at 7365 − 1 = 7364.
        QCOMPARE(lines.front().twips, QLine(1, 0, 7364, 3015));
        QCOMPARE(lines.front().first_colour, true);
        // Neighbouring lines swap colours; in the checked rows first_colour is true where the
        // offset x or i is odd.
        QCOMPARE(lines[1].twips, QLine(2, 0, 7363, 3015));
        QCOMPARE(lines[1].first_colour, false);
        QCOMPARE(lines[7364].twips, QLine(7365, 0, 0, 3015));
        // Index 7365 begins the second family, which runs from (0, i) to (width, height − i),
        // starting at i = 1.
        QCOMPARE(lines[7365].twips, QLine(0, 1, 7365, 3014));
        QCOMPARE(lines[7365].first_colour, true);
        QCOMPARE(lines.back().twips, QLine(0, 3015, 7365, 0));
        QCOMPARE(lines.back().first_colour, true);  // i = 3015
    }

    // The two families of lines together leave no device pixel of the client area uncovered, and
    // only the pair's two colours appear: no smoothing, no gaps showing the background through; on
    // scaled screens too.
    void drawing_covers_the_area_in_the_pair_only_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QSize>("device_pixels");
        // The device size is the logical 491 × 201 times the ratio, rounded: 491 × 1.5 = 736.5
        // gives 737, and 201 × 1.5 = 301.5 gives 302.
        QTest::newRow("100%") << 1.0 << QSize(491, 201);
        QTest::newRow("150%") << 1.5 << QSize(737, 302);
        QTest::newRow("200%") << 2.0 << QSize(982, 402);
    }
    void drawing_covers_the_area_in_the_pair_only() {
        QFETCH(qreal, ratio);
        QFETCH(QSize, device_pixels);
        // Pair 3 is black and magenta (see colour_pairs), so these are the only colours allowed.
        const QImage image = mervak_win::draw_pattern(3, QSize(491, 201), ratio);
        QCOMPARE(image.size(), device_pixels);
        QCOMPARE(image.devicePixelRatio(), ratio);
        const QRgb black = qRgb(0, 0, 0);
        const QRgb magenta = qRgb(255, 0, 255);
        int uncovered = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                // A fully transparent pixel is one that no line reached.
                if (qAlpha(pixel) == 0)
                    ++uncovered;
                else
                    QVERIFY2(pixel == black || pixel == magenta, qPrintable(QString("%1,%2").arg(x).arg(y)));
            }
        QCOMPARE(uncovered, 0);
    }

    // At 200 % the lines are one device pixel wide, not one pixel enlarged: within many pixels the
    // four device pixels differ.
    void scaled_drawing_is_finer_than_an_enlargement() {
        const QImage image = mervak_win::draw_pattern(0, QSize(491, 201), 2.0);
        int mixed = 0;
        // Each 2 × 2 block of device pixels stands for one logical pixel at ratio 2.0.
        for (int y = 0; y + 1 < image.height(); y += 2)
            for (int x = 0; x + 1 < image.width(); x += 2) {
                const QRgb corner = image.pixel(x, y);
                if (image.pixel(x + 1, y) != corner || image.pixel(x, y + 1) != corner ||
                    image.pixel(x + 1, y + 1) != corner)
                    ++mixed;
            }
        // 491 × 201 / 4 = 24672, so more than a quarter of the 98691 blocks must hold more than
        // one colour.
        QVERIFY2(mixed > 491 * 201 / 4, qPrintable(QString::number(mixed)));
    }
};

QTEST_GUILESS_MAIN(PatternTest)
#include "pattern_test.moc"
