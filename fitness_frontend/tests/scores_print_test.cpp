// The scores on paper and in the chart: the PDF's text as a PDF reader extracts it (pdftotext),
// and the chart drawn on a dark palette and at 200 %.

#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QTest>

#include "fitness_frontend/scores_chart.h"
#include "fitness_frontend/scores_pdf.h"
#include "test_support/qt/pdf_text.h"
#include "test_support/qt/printers.h"

namespace {

// Report lines in the form parse_report reads, each followed by a blank line; the bracketed
// numbers are the points, so Ted's total is 66 + 53 + 84 = 203 and Ann's is 76 + 76 + 89 = 241,
// while Rex carries a reason instead of scores.
const char ted[] =
    "Name:Ted, Age:23 Sex:M, Pushups: 45 (66), Situps: 45 (53), Run: 14:24 (84) : Total (203)\r\n\r\n";
const char ann[] =
    "Name:Ann, Age:30 Sex:F, Pushups: 30 (76), Situps: 60 (76), Run: 17:6 (89) : Total (241)\r\n\r\n";
const char rex[] = "Name:Rex, Age:40 Sex:X, not scored: the sex must begin with M or F\r\n\r\n";

// A fixture the parser rejects stops the whole run through qFatal with the parser's message, so a
// test never proceeds on an empty report.
fitness_scores::Scores scores_of(const std::string& report_text, bool capped) {
    fitness_scores::Scores scores;
    std::string err;
    if (!fitness_scores::parse_report(report_text, scores.report, err)) qFatal("%s", err.c_str());
    scores.capped = capped;
    return scores;
}

// How many pixels of `image` have `colour`.
int pixels_of(const QImage& image, const QColor& colour) {
    // Only exact colour matches count, so antialiased edges blended with the background are left
    // out and the thresholds below act as lower bounds.
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour) ++count;
    return count;
}

}  // namespace

class ScoresPrintTest : public QObject {
    Q_OBJECT

private slots:
    void the_pdf_has_the_summary_then_a_card_per_person() {
        const QByteArray pdf =
            vemo_gui::scores_pdf(scores_of(std::string(ted) + ann + rex + "Average: 222\r\n", true));
        QVERIFY(pdf.startsWith("%PDF"));
        QString text;
        PDF_TEXT(text, pdf);
        // pdftotext ends each page with a form feed; SkipEmptyParts drops the empty piece after
        // the last one.
        const QStringList pages = text.split(QChar('\f'), Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), 2);  // three cards fit on the page after the summary
        const QString& summary = pages[0];
        QVERIFY2(summary.contains(QStringLiteral("Scores")), qPrintable(summary));
        QVERIFY(summary.contains(
            QStringLiteral("3 persons on the roster. Points capped at 100 per event: yes.")));
        // Rex is left out of the average: (203 + 241) / 2 = 222.
        QVERIFY(summary.contains(QStringLiteral("Average of the 2 persons scored: 222.")));
        // The headings take two lines: "Push-up" above "points".
        QVERIFY2(summary.contains(QStringLiteral("Push-up")) && summary.contains(QStringLiteral("Sit-up")),
                 qPrintable(summary));
        QVERIFY2(summary.contains(QStringLiteral("not scored: the sex must begin with M or F")),
                 qPrintable(summary));
        // The " +" separators accept however many spaces the text extraction puts between table
        // columns.
        QRegularExpression ted_row(QStringLiteral("Ted +23 +M +45 +66 +45 +53 +14:24 +84 +203"));
        QVERIFY2(ted_row.match(summary).hasMatch(), qPrintable(summary));

        const QString& cards = pages[1];
        for (const char* expected :
             {"Ted", "Age 23, sex M", "Push-ups", "66 points", "Run time", "14:24", "84 points", "Total",
              "203 points", "Points capped at 100 per event: yes", "Ann", "241 points", "Rex",
              "Not scored: the sex must begin with M or F"})
            QVERIFY2(cards.contains(QString::fromUtf8(expected)), expected);
    }

    void the_cards_take_as_many_pages_as_needed() {
        std::string report;
        // Seventeen cards at eight to a page need three pages (8 + 8 + 1), hence 1 + 3 with the
        // summary.
        for (int i = 0; i < 17; ++i) report += ted;
        QString text;
        PDF_TEXT(text, vemo_gui::scores_pdf(scores_of(report + "Average: 203\r\n", false)));
        // One summary page, then eight cards to a page.
        QCOMPARE(text.split(QChar('\f'), Qt::SkipEmptyParts).size(), 1 + 3);
        // On the summary and on each card.
        QCOMPARE(text.count(QStringLiteral("Points capped at 100 per event: no")), 1 + 17);
    }

    void the_chart_follows_a_dark_palette_data() {
        // Runs the chart test once at each scale, so the high-density path is covered as well.
        QTest::addColumn<qreal>("scale");
        QTest::newRow("100 %") << qreal(1);
        QTest::newRow("200 %") << qreal(2);
    }

    void the_chart_follows_a_dark_palette() {
        QFETCH(qreal, scale);
        const fitness_scores::Scores scores =
            scores_of(std::string(ted) + ann + rex + "Average: 222\r\n", false);
        vemo_gui::ScoresChart chart;
        QPalette dark;
        // Three distinct colours, so background, bars and text can each be counted in the rendered
        // image.
        dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
        dark.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xEE));
        dark.setColor(QPalette::Highlight, QColor(0x3D, 0xAE, 0xE9));
        chart.setPalette(dark);
        chart.set_report(&scores.report);
        chart.resize(400, 240);
        // The image holds 400 × 240 times the scale in device pixels (800 × 480 at 200 %), and the
        // device pixel ratio lets the widget still paint in its 400 × 240 logical coordinates.
        QImage image(chart.size() * scale, QImage::Format_RGB32);
        image.setDevicePixelRatio(scale);
        chart.render(&image);
        // The background, the two bars (Rex was not scored) and the text in the palette's colours.
        QVERIFY(pixels_of(image, QColor(0x20, 0x20, 0x20)) > image.width() * image.height() / 2);
        const int bars = pixels_of(image, QColor(0x3D, 0xAE, 0xE9));
        // Bar area grows with the square of the scale: more than 2000 pixels at 100 %, more than
        // 8000 at 200 %.
        QVERIFY2(bars > 2000 * scale * scale, qPrintable(QString::number(bars)));
        QVERIFY(pixels_of(image, QColor(0xEE, 0xEE, 0xEE)) > 100);
    }
};

// QTEST_MAIN supplies main(); the moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(ScoresPrintTest)
#include "scores_print_test.moc"
