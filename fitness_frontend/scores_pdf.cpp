#include "fitness_frontend/scores_pdf.h"

#include <algorithm>
#include <array>

#include <QBuffer>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace vemo_gui {

namespace {

constexpr int cards_across = 2;
constexpr int cards_down = 4;

QString text_of(const std::string& bytes) { return QString::fromUtf8(bytes.data(), qsizetype(bytes.size())); }

QString capped_text(bool capped) {
    return capped ? QStringLiteral("Points capped at 100 per event: yes")
                  : QStringLiteral("Points capped at 100 per event: no");
}

// Writes the document's pages in turn, from the top of the first.
class Pages {
public:
    using Progress = std::function<bool(std::size_t, std::size_t)>;
    Pages(QPdfWriter& writer, QPainter& painter, const Progress& progress, std::size_t slice,
          std::size_t total)
        : writer_(writer),
          painter_(painter),
          page_(QPointF(0, 0), QSizeF(writer.width(), writer.height())),
          progress_(progress),
          slice_(std::max<std::size_t>(slice, 1)),
          total_(total) {}

    bool summary(const fitness_scores::Scores& scores, const std::vector<std::size_t>& rows);
    bool cards(const fitness_scores::Scores& scores, const std::vector<std::size_t>& rows);

private:
    bool text_line(const QString& text, bool bold = false);
    bool table_row(const std::array<QString, fitness_scores::scores_column_count>& cells, bool bold);
    void card(const fitness_scores::ReportPerson& person, bool capped, const QRectF& area);
    // One more row or card made; false when the document is to end unmade.
    bool step() {
        ++done_;
        return !progress_ || done_ % slice_ != 0 || progress_(done_, std::max(done_, total_));
    }

    QPdfWriter& writer_;
    QPainter& painter_;
    QRectF page_;
    double y_ = 0;
    const Progress& progress_;
    const std::size_t slice_;
    const std::size_t total_;
    std::size_t done_ = 0;
};

bool Pages::text_line(const QString& text, bool bold) {
    QFont font = painter_.font();
    font.setBold(bold);
    painter_.setFont(font);
    const QFontMetricsF metrics(font, &writer_);
    const double line = metrics.height() * 1.3;
    if (y_ + line > page_.bottom()) {
        if (!writer_.newPage()) return false;
        y_ = 0;
    }
    painter_.drawText(QRectF(0, y_, page_.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                      metrics.elidedText(text, Qt::ElideRight, page_.width()));
    y_ += line;
    return true;
}

// Headings wrap between words; a note, which may quote a long word, anywhere if it must.
int wrap(bool heading) { return heading ? Qt::TextWordWrap : Qt::TextWordWrap | Qt::TextWrapAnywhere; }

// One row of the table, its columns as wide as the page allows. The headings, and the note of a
// roster stopped on a long word, wrap onto more lines; the names and words are cut short.
bool Pages::table_row(const std::array<QString, fitness_scores::scores_column_count>& cells, bool bold) {
    static constexpr std::array<double, fitness_scores::scores_column_count> widths{
        2.2, 0.9, 1.0, 1.3, 1.3, 1.3, 1.3, 1.3, 1.3, 1.4, 5.2};
    double total = 0;
    for (const double width : widths) total += width;
    QFont font = painter_.font();
    font.setBold(bold);
    painter_.setFont(font);
    const QFontMetricsF metrics(font, &writer_);
    std::array<QRectF, fitness_scores::scores_column_count> boxes;
    double x = 0;
    double height = metrics.height() * 1.25;
    for (std::size_t column = 0; column < cells.size(); ++column) {
        const double width = page_.width() * widths[column] / total;
        boxes[column] = QRectF(x, 0, width - 4, 0);
        x += width;
        if (bold || column + 1 == cells.size())
            height =
                std::max(height, metrics.boundingRect(boxes[column], wrap(bold), cells[column]).height() +
                                     metrics.height() * 0.25);
    }
    if (y_ + height > page_.bottom()) {
        if (!writer_.newPage()) return false;
        y_ = 0;
    }
    for (std::size_t column = 0; column < cells.size(); ++column) {
        const QRectF cell(boxes[column].left(), y_, boxes[column].width(), height);
        const bool words = column == 0 || column == 2 || column + 1 == cells.size();
        const int align =
            int((words ? Qt::AlignLeft : Qt::AlignRight) | (bold ? Qt::AlignBottom : Qt::AlignTop));
        if (bold || column + 1 == cells.size())
            painter_.drawText(cell, align | wrap(bold), cells[column]);
        else
            painter_.drawText(cell, align, metrics.elidedText(cells[column], Qt::ElideRight, cell.width()));
    }
    y_ += height;
    return true;
}

bool Pages::summary(const fitness_scores::Scores& scores, const std::vector<std::size_t>& rows) {
    QFont font = painter_.font();
    font.setPointSizeF(14);
    painter_.setFont(font);
    if (!text_line(QStringLiteral("Scores"), true)) return false;
    font.setPointSizeF(8);
    painter_.setFont(font);
    const fitness_scores::Report& report = scores.report;
    if (!text_line(
            QStringLiteral("%1 persons on the roster. %2. %3")
                .arg(report.persons.size())
                .arg(capped_text(scores.capped), text_of(fitness_scores::scores_average_text(report)))))
        return false;
    y_ += 6;
    std::array<QString, fitness_scores::scores_column_count> cells;
    for (std::size_t column = 0; column < cells.size(); ++column)
        cells[column] =
            text_of(std::string(fitness_scores::scores_heading(fitness_scores::ScoresColumn(column))));
    if (!table_row(cells, true)) return false;
    for (const std::size_t row : rows) {
        for (std::size_t column = 0; column < cells.size(); ++column)
            cells[column] =
                text_of(fitness_scores::scores_cell(report, row, fitness_scores::ScoresColumn(column)));
        if (!table_row(cells, false) || !step()) return false;
    }
    return text_line(text_of(fitness_scores::scores_average_text(report)), true);
}

void Pages::card(const fitness_scores::ReportPerson& person, bool capped, const QRectF& area) {
    const QRectF inner = area.adjusted(14, 12, -14, -12);
    QFont font = painter_.font();
    font.setPointSizeF(12);
    font.setBold(true);
    painter_.setFont(font);
    const QFontMetricsF big(font, &writer_);
    painter_.drawText(QRectF(inner.left(), inner.top(), inner.width(), big.height()), Qt::AlignLeft,
                      big.elidedText(text_of(person.name), Qt::ElideRight, inner.width()));
    font.setPointSizeF(9);
    font.setBold(false);
    painter_.setFont(font);
    const QFontMetricsF metrics(font, &writer_);
    double y = inner.top() + big.height() * 1.4;
    const auto row = [&](const QString& label, const QString& result, const QString& points) {
        if (result.isEmpty() && points.isEmpty()) {
            // A line of words alone takes the card's width, and more lines if it needs them.
            const QRectF box(inner.left(), y, inner.width(), inner.bottom() - y);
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
    row(QStringLiteral("Age %1, sex %2")
            .arg(person.age)
            .arg(metrics.elidedText(text_of(person.sex), Qt::ElideRight, 80)),
        {}, {});
    if (!person.scored()) {
        row(QStringLiteral("Not scored: %1")
                .arg(text_of(std::string(fitness_scores::not_scored_reason(person.not_scored)))),
            {}, {});
        return;
    }
    const auto points = [](std::int64_t value) { return QStringLiteral("%1 points").arg(value); };
    row(QStringLiteral("Push-ups"), QString::number(person.pushups), points(person.pushup_points));
    row(QStringLiteral("Sit-ups"), QString::number(person.situps), points(person.situp_points));
    row(QStringLiteral("Run time"), QStringLiteral("%1:%2").arg(person.run_minutes).arg(person.run_seconds),
        points(person.run_points));
    font.setBold(true);
    painter_.setFont(font);
    row(QStringLiteral("Total"), {}, points(person.total));
    font.setBold(false);
    painter_.setFont(font);
    row(capped_text(capped), {}, {});
}

bool Pages::cards(const fitness_scores::Scores& scores, const std::vector<std::size_t>& rows) {
    std::vector<const fitness_scores::ReportPerson*> persons;
    for (const std::size_t row : rows)
        if (row < scores.report.persons.size()) persons.push_back(&scores.report.persons[row]);
    constexpr std::size_t per_page = cards_across * cards_down;
    for (std::size_t first = 0; first < persons.size(); first += per_page) {
        // The summary's wide table lies across its pages; the cards stand upright.
        writer_.setPageOrientation(QPageLayout::Portrait);
        if (!writer_.newPage()) return false;
        page_ = QRectF(QPointF(0, 0), QSizeF(writer_.width(), writer_.height()));
        const double width = page_.width() / cards_across;
        const double height = page_.height() / cards_down;
        const std::size_t count = std::min(per_page, persons.size() - first);
        for (std::size_t at = 0; at < count; ++at) {
            card(
                *persons[first + at], scores.capped,
                QRectF(width * double(at % cards_across), height * double(at / cards_across), width, height));
            if (!step()) return false;
        }
        // Dashed lines along every edge of the cards, to cut along.
        painter_.save();
        painter_.setPen(QPen(Qt::gray, 0.75, Qt::DashLine));
        for (int column = 0; column <= cards_across; ++column)
            painter_.drawLine(QPointF(width * column, 0), QPointF(width * column, page_.height()));
        for (int row = 0; row <= cards_down; ++row)
            painter_.drawLine(QPointF(0, height * row), QPointF(page_.width(), height * row));
        painter_.restore();
    }
    return true;
}

}  // namespace

QByteArray scores_pdf(const fitness_scores::Scores& scores, const std::vector<std::size_t>& order,
                      const std::function<bool(std::size_t done, std::size_t total)>& progress,
                      std::size_t slice_rows) {
    std::vector<std::size_t> rows = order;
    if (rows.empty())
        for (std::size_t row = 0; row < fitness_scores::scores_row_count(scores.report); ++row)
            rows.push_back(row);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) return {};
    {
        QPdfWriter writer(&buffer);
        const QLocale::MeasurementSystem system = QLocale().measurementSystem();
        writer.setPageSize(QPageSize(system == QLocale::MetricSystem ? QPageSize::A4 : QPageSize::Letter));
        writer.setPageOrientation(QPageLayout::Landscape);
        writer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
        writer.setResolution(96);
        writer.setTitle(QStringLiteral("Scores"));
        writer.setCreator(QStringLiteral("vemo_gui"));
        QPainter painter;
        if (!painter.begin(&writer)) return {};
        Pages pages(writer, painter, progress, slice_rows, 2 * rows.size());
        if (!pages.summary(scores, rows) || !pages.cards(scores, rows) || !painter.end()) return {};
    }
    return bytes;
}

}  // namespace vemo_gui
