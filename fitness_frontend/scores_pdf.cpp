/*
 * Turns a run's scores into a PDF by handing the scores table to window_kit::results_pdf with
 * three hooks. The top hook draws the caption and one wrapped sentence of counts, capping and
 * average, and returns where the table starts. The end hook draws the average under the table,
 * then the Cards, which put one card per listed person on portrait pages, two across and four
 * down. The table and the cards report to one progress callback, the cards counting on after the
 * table's steps, and a false answer from it ends the document.
 */
#include "fitness_frontend/scores_pdf.h"

#include <algorithm>
#include <array>

#include <QBuffer>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "window_kit/results_pdf.h"

namespace vemo_gui {

namespace {

// Two columns of four rows make eight cards a page; draw divides each page evenly by these counts
// and draws one more cut line than each count.
constexpr int cards_across = 2;
constexpr int cards_down = 4;
// The most characters of a summary cell: a name or note longer than that is cut keeping its ends.
constexpr qsizetype longest_cell = 48;

// Reads the bytes as UTF-8 with their exact length, so the length never depends on a terminating
// zero.
QString text_of(const std::string& bytes) { return QString::fromUtf8(bytes.data(), qsizetype(bytes.size())); }

// The same sentence ends the summary line and the last line of every scored card.
QString capped_text(bool capped) {
    return capped ? QStringLiteral("Points capped at 100 per event: yes")
                  : QStringLiteral("Points capped at 100 per event: no");
}

// Draws the score cards after the summary, eight to a page, counting them as steps.
class Cards {
public:
    using Progress = std::function<bool(std::size_t, std::size_t)>;
    // The slice is raised to at least one, so the done % slice_ test in draw never divides by
    // zero. progress is held by reference and must outlive the Cards; scores_pdf builds it before
    // the end hook that makes each Cards.
    Cards(QPdfWriter& writer, QPainter& painter, const Progress& progress, std::size_t slice)
        : writer_(writer), painter_(painter), progress_(progress), slice_(std::max<std::size_t>(slice, 1)) {}

    bool draw(const fitness_scores::Scores& scores, const std::vector<std::size_t>& rows);

private:
    void card(const fitness_scores::Scores& scores, std::size_t row, const QRectF& area);
    double name_lines(const QString& name, const QRectF& inner);

    QPdfWriter& writer_;
    QPainter& painter_;
    const Progress& progress_;
    const std::size_t slice_;
};

// The person's whole name at the top of the card: in the card's size where it fits, smaller where
// it does not, and wrapped onto more lines where it is longer still; never cut. The height used.
double Cards::name_lines(const QString& name, const QRectF& inner) {
    QFont font = painter_.font();
    font.setBold(true);
    double size = 12;
    // Tries 12, 11, 10, 9 and 8 points, stopping at the first at which the name fits on one line;
    // when none fits, the loop leaves size at 7 and the name is wrapped. A name that first fits at
    // 10 points is drawn at 10 on one line.
    for (; size > 7; size -= 1) {
        font.setPointSizeF(size);
        if (QFontMetricsF(font, &writer_).horizontalAdvance(name) <= inner.width()) break;
    }
    font.setPointSizeF(size);
    painter_.setFont(font);
    const QFontMetricsF metrics(font, &writer_);
    // TextWrapAnywhere breaks even inside a word, so a single very long name still stays within
    // the card's width.
    const int flags = Qt::AlignLeft | Qt::TextWrapAnywhere;
    const QRectF box(inner.left(), inner.top(), inner.width(), inner.height());
    // Measured against the whole inner box with the same flags, so the drawn rectangle is exactly
    // as tall as the wrapped lines.
    const double height = metrics.boundingRect(box, flags, name).height();
    painter_.drawText(QRectF(inner.left(), inner.top(), inner.width(), height), flags, name);
    // At least one line's height even for an empty name, plus a gap of 0.4 of a line before the
    // age line; the painter keeps the bold name font, which card replaces.
    return std::max(height, metrics.height()) + metrics.height() * 0.4;
}

// Fills one card top to bottom, y carrying the next free height from line to line; a person not
// scored gets only the age line and the reason.
void Cards::card(const fitness_scores::Scores& scores, std::size_t row, const QRectF& area) {
    const fitness_scores::ReportPerson& person = scores.report.persons[row];
    // A margin of 14 at the sides and 12 at top and bottom, in the writer's units, inside the cut
    // lines.
    const QRectF inner = area.adjusted(14, 12, -14, -12);
    double y = inner.top() + name_lines(text_of(person.name), inner);
    QFont font = painter_.font();
    font.setPointSizeF(9);
    font.setBold(false);
    painter_.setFont(font);
    const QFontMetricsF metrics(font, &writer_);
    // A line with a result or points has three columns: the label in the left 45%, the result
    // right-aligned in the next 25%, the points right-aligned in the last 30%, each one line high.
    const auto line = [&](const QString& label, const QString& result, const QString& points) {
        if (result.isEmpty() && points.isEmpty()) {
            // A line of words alone takes the card's width, and more lines if it needs them.
            const QRectF box(inner.left(), y, inner.width(), inner.bottom() - y);
            // y moves before drawing, but box was taken from the old y, so the text lands where it
            // was measured.
            y += metrics.boundingRect(box, Qt::TextWordWrap, label).height() + metrics.height() * 0.35;
            painter_.drawText(box, Qt::TextWordWrap, label);
            return;
        }
        painter_.drawText(QRectF(inner.left(), y, inner.width() * 0.45, metrics.height()), Qt::AlignLeft,
                          label);
        painter_.drawText(
            QRectF(inner.left() + inner.width() * 0.45, y, inner.width() * 0.25, metrics.height()),
            Qt::AlignRight, metrics.elidedText(result, Qt::ElideLeft, inner.width() * 0.25));
        painter_.drawText(
            QRectF(inner.left() + inner.width() * 0.7, y, inner.width() * 0.3, metrics.height()),
            Qt::AlignRight, points);
        y += metrics.height() * 1.35;
    };
    // The sex is shortened on the right to 80 units, so a long value stays short on the age line.
    line(QStringLiteral("Age %1, sex %2")
             .arg(person.age)
             .arg(metrics.elidedText(text_of(person.sex), Qt::ElideRight, 80)),
         {}, {});
    if (!person.scored()) {
        line(QStringLiteral("Not scored: %1")
                 .arg(text_of(std::string(fitness_scores::not_scored_reason(person.not_scored)))),
             {}, {});
        return;
    }
    // The results as typed, as the table shows them.
    const fitness_scores::Results results = *fitness_scores::results_of(scores, row);
    const auto points = [](std::int64_t value) { return QStringLiteral("%1 points").arg(value); };
    line(QStringLiteral("Push-ups"), QString::number(results.pushups), points(person.pushup_points));
    line(QStringLiteral("Sit-ups"), QString::number(results.situps), points(person.situp_points));
    line(QStringLiteral("Run time"),
         text_of(fitness_scores::run_time_text(results.run_minutes, results.run_seconds)),
         points(person.run_points));
    // Only the total line is bold; the font goes back to normal for the capping line.
    font.setBold(true);
    painter_.setFont(font);
    line(QStringLiteral("Total"), {}, points(person.total));
    font.setBold(false);
    painter_.setFont(font);
    line(capped_text(scores.capped), {}, {});
}

// Indexes outside the report's persons are dropped first, so such a row gets no card and leaves no
// gap in the grid.
bool Cards::draw(const fitness_scores::Scores& scores, const std::vector<std::size_t>& order) {
    std::vector<std::size_t> rows;
    for (const std::size_t row : order)
        if (row < scores.report.persons.size()) rows.push_back(row);
    constexpr std::size_t per_page = cards_across * cards_down;
    for (std::size_t first = 0; first < rows.size(); first += per_page) {
        // The summary's wide table may lie across its pages; the cards stand upright.
        writer_.setPageOrientation(QPageLayout::Portrait);
        // Each group of eight starts a new page, which also takes the first cards off the table's
        // last page; a failed new page ends the document.
        if (!writer_.newPage()) return false;
        const QRectF page(QPointF(0, 0), QSizeF(writer_.width(), writer_.height()));
        const double width = page.width() / cards_across;
        const double height = page.height() / cards_down;
        // The last page may hold fewer cards: 19 rows give pages of 8, 8 and 3.
        const std::size_t count = std::min(per_page, rows.size() - first);
        for (std::size_t at = 0; at < count; ++at) {
            // Cards fill each row left to right: card 5 on a page lands in column 5 % 2 = 1 and
            // row 5 / 2 = 2.
            card(
                scores, rows[first + at],
                QRectF(width * double(at % cards_across), height * double(at / cards_across), width, height));
            // done counts cards over all pages, so with a slice of 100 the callback hears 100, 200
            // and so on.
            const std::size_t done = first + at + 1;
            if (progress_ && done % slice_ == 0 && !progress_(done, rows.size())) return false;
        }
        // Dashed lines along every edge of the cards, to cut along.
        painter_.save();
        painter_.setPen(QPen(Qt::gray, 0.75, Qt::DashLine));
        // Three vertical and five horizontal lines, drawn across the whole page even where its
        // last cards are missing.
        for (int column = 0; column <= cards_across; ++column)
            painter_.drawLine(QPointF(width * column, 0), QPointF(width * column, page.height()));
        for (int row = 0; row <= cards_down; ++row)
            painter_.drawLine(QPointF(0, height * row), QPointF(page.width(), height * row));
        painter_.restore();
    }
    return true;
}

// The summary's first lines: the caption, then how many persons or where the roster stopped,
// whether the points were capped, and the average. Where the table begins.
double draw_top(QPainter& painter, const QRectF& page, const fitness_scores::Scores& scores) {
    QFont font = painter.font();
    // Keeps the painter's font as it came in, restored after the bold caption and used for the gap
    // below the sentence.
    const QFont table_font = font;
    font.setPointSizeF(14);
    font.setBold(true);
    painter.setFont(font);
    double y = 0;
    const QRectF title = painter.boundingRect(page, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Scores"));
    painter.drawText(page, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Scores"));
    // The caption sits at the page's top left, and 1.2 times its height leaves a gap before the
    // sentence.
    y += title.height() * 1.2;
    painter.setFont(table_font);
    const fitness_scores::Report& report = scores.report;
    const std::optional<std::string> stop = fitness_scores::stop_text(scores);
    // When the scorer stopped, its stop text replaces the person count.
    const QString persons =
        stop ? text_of(*stop) : QStringLiteral("%1 persons on the roster.").arg(report.persons.size());
    const QString line =
        QStringLiteral("%1 %2. %3")
            .arg(persons, capped_text(scores.capped), text_of(fitness_scores::scores_average_text(report)));
    const QRectF box(0, y, page.width(), page.height() - y);
    const QRectF used = painter.boundingRect(box, Qt::TextWordWrap, line);
    painter.drawText(box, Qt::TextWordWrap, line);
    // The table starts under the wrapped sentence plus 0.6 of a line of the table's font.
    return y + used.height() + QFontMetricsF(table_font).height() * 0.6;
}

}  // namespace

QByteArray scores_pdf(const fitness_scores::Scores& scores, const std::vector<std::size_t>& order,
                      const std::function<bool(std::size_t done, std::size_t total)>& progress,
                      std::size_t slice_rows) {
    std::vector<std::size_t> rows = order;
    // No order given means every row of the report in its own order.
    if (rows.empty()) rows = results::row_range(0, fitness_scores::scores_row_count(scores.report));
    // One bar for the table's pages and the cards: the cards' steps after the table's.
    std::size_t table_steps = 2 * rows.size();
    // The cards' share of the bar counts every person of the report, whatever rows lists.
    const std::size_t card_steps = scores.report.persons.size();
    window_kit::ResultsPdfOptions options;
    options.title = QStringLiteral("Scores");
    options.creator = QStringLiteral("vemo_gui");
    options.point_size = 8;
    options.slice_rows = slice_rows;
    options.longest_cell = longest_cell;
    options.top_matter = [&scores](QPainter& painter, const QRectF& page) {
        return draw_top(painter, page, scores);
    };
    if (progress)
        options.progress = [&](std::size_t done, std::size_t total) {
            // Each table step records the kit's total, so card steps start where the table's end:
            // a table at 40 of 200 with 30 persons shows 40 of 230, and the tenth card then shows
            // 210 of 230.
            table_steps = total;
            return progress(done, total + card_steps);
        };
    const Cards::Progress card_progress = [&](std::size_t done, std::size_t) {
        // With no progress given, the cards always go on.
        return !progress || progress(table_steps + done, table_steps + card_steps);
    };
    options.end_matter = [&](QPdfWriter& writer, QPainter& painter, double y) {
        // The average under the table, then the cards.
        QFont font = painter.font();
        font.setBold(true);
        painter.setFont(font);
        const QString average = text_of(fitness_scores::scores_average_text(scores.report));
        const double line = QFontMetricsF(font, &writer).height() * 1.3;
        // The average moves to a fresh page when its line would run past the bottom of the table's
        // last page.
        if (y + line > writer.height()) {
            if (!writer.newPage()) return false;
            y = 0;
        }
        painter.drawText(QRectF(0, y, writer.width(), line), Qt::AlignLeft | Qt::AlignVCenter, average);
        font.setBold(false);
        painter.setFont(font);
        // The cards follow the same rows as the table, with the same slice.
        return Cards(writer, painter, card_progress, slice_rows).draw(scores, rows);
    };
    const results::ResultsTable table = fitness_scores::scores_table(scores);
    return window_kit::results_pdf(table, rows, options);
}

}  // namespace vemo_gui
