#include "window_kit/results_pdf.h"

#include <algorithm>

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextOption>

#include "window_kit/results_table.h"

namespace window_kit {

namespace {

QString text_of(const std::string& bytes) { return QString::fromUtf8(bytes.data(), qsizetype(bytes.size())); }

// A cell as printed: whole, or cut to the options' longest.
QString cell_text(const results::ResultsTable& table, std::size_t row, std::size_t column,
                  qsizetype longest) {
    const QString whole = text_of(table.cell(row, column));
    return longest > 0 ? cut_keeping_ends(whole, longest) : whole;
}

// The rows measured and drawn so far, told to the options' progress every slice of rows.
class Steps {
public:
    explicit Steps(const ResultsPdfOptions& options, std::size_t total)
        : progress_(options.progress), slice_(std::max<std::size_t>(options.slice_rows, 1)), total_(total) {}
    void set_total(std::size_t total) { total_ = total; }
    // False when the document is to end unmade.
    [[nodiscard]] bool row() {
        ++done_;
        return !progress_ || done_ % slice_ != 0 || progress_(done_, std::max(total_, done_));
    }

private:
    const std::function<bool(std::size_t, std::size_t)>& progress_;
    const std::size_t slice_;
    std::size_t total_;
    std::size_t done_ = 0;
};

// Headings break between words only. A word too long for its column is drawn smaller, down to
// this part of the font's size, rather than widen a column of short figures by a whole card name.
constexpr double smallest_heading_scale = 0.6;

double longest_word(const QString& heading, const QFontMetricsF& metrics) {
    double word = 0;
    for (const QString& part : heading.split(QLatin1Char(' ')))
        word = std::max(word, metrics.horizontalAdvance(part));
    return word;
}

// Each shown column's width: its widest cell, or its heading's longest word where that is wider
// (up to ten characters more, or as much as that word needs at the smallest heading size), and a
// gap. Empty when `steps` ended the document.
std::vector<double> column_widths(const results::ResultsTable& table, const std::vector<std::size_t>& rows,
                                  const QFontMetricsF& metrics, Steps& steps, qsizetype longest) {
    std::vector<double> widths(table.column_count());
    const double character = metrics.averageCharWidth();
    std::vector<double> cells(widths.size());
    for (const std::size_t row : rows) {
        for (std::size_t column = 0; column < widths.size(); ++column)
            cells[column] =
                std::max(cells[column], metrics.horizontalAdvance(cell_text(table, row, column, longest)));
        if (!steps.row()) return {};
    }
    for (std::size_t column = 0; column < widths.size(); ++column) {
        const double word = longest_word(text_of(table.heading(column)), metrics);
        widths[column] = std::max({cells[column], std::min(word, cells[column] + 10 * character),
                                   word * smallest_heading_scale}) +
                         2 * character;
    }
    return widths;
}

double sum(const std::vector<double>& widths) {
    double total = 0;
    for (const double width : widths) total += width;
    return total;
}

// The columns of each page across: as many as fit, each slice after the first starting again with
// the first column.
std::vector<std::vector<std::size_t>> slices_of(const std::vector<double>& widths, double room) {
    std::vector<std::vector<std::size_t>> slices(1);
    double used = 0;
    std::size_t own = 0;  // the slice's columns besides the repeated first one
    for (std::size_t column = 0; column < widths.size(); ++column) {
        if (used + widths[column] > room && own > 0) {
            slices.emplace_back();
            used = 0;
            own = 0;
            if (widths[0] + widths[column] <= room) {
                slices.back().push_back(0);
                used = widths[0];
            }
        }
        slices.back().push_back(column);
        used += widths[column];
        ++own;
    }
    return slices;
}

// Draws the rows of one slice of columns page by page, the headings on top of each page.
class SlicePrinter {
public:
    SlicePrinter(QPdfWriter& writer, QPainter& painter, const results::ResultsTable& table,
                 const std::vector<double>& widths, const std::vector<std::size_t>& columns, Steps& steps,
                 qsizetype longest)
        : steps_(steps),
          longest_(longest),
          writer_(writer),
          painter_(painter),
          table_(table),
          widths_(widths),
          columns_(columns),
          line_(QFontMetricsF(painter.font(), &writer).height() * 1.2),
          bottom_(writer.height()),
          gap_(QFontMetricsF(painter.font(), &writer).averageCharWidth()) {
        heading_fonts_.resize(widths.size(), painter.font());
        for (const std::size_t column : columns) heading_fonts_[column] = heading_font(column);
    }

    // From `y` on the current page, up to where the rows end (`y` after them); false when a page
    // could not be added or `steps` ended it.
    bool print(const std::vector<std::size_t>& rows, double& y) {
        if (y + headings_height() + line_ > bottom_ && y > 0) {
            if (!writer_.newPage()) return false;
            y = 0;
        }
        y = draw_headings(y);
        for (const std::size_t row : rows) {
            if (y + line_ > bottom_) {
                if (!writer_.newPage()) return false;
                y = draw_headings(0);
            }
            double x = 0;
            for (const std::size_t column : columns_) {
                painter_.drawText(QRectF(x, y, widths_[column] - gap_, line_),
                                  int(alignment_flags(table_.alignment(column))),
                                  cell_text(table_, row, column, longest_));
                x += widths_[column];
            }
            y += line_;
            if (!steps_.row()) return false;
        }
        return true;
    }

private:
    // The page's font, made smaller until the heading's longest word fits the column; the widths
    // leave room for it at the smallest heading size.
    QFont heading_font(std::size_t column) const {
        QFont font = painter_.font();
        const QString heading = text_of(table_.heading(column));
        const double room = widths_[column] - gap_;
        for (int tries = 0; tries < 20 && longest_word(heading, QFontMetricsF(font, &writer_)) > room;
             ++tries)
            font.setPointSizeF(font.pointSizeF() * 0.95);
        return font;
    }
    QTextOption heading_option(std::size_t column) const {
        QTextOption option(alignment_flags(table_.alignment(column)) & Qt::AlignHorizontal_Mask);
        option.setWrapMode(QTextOption::WordWrap);
        return option;
    }
    QRectF heading_box(std::size_t column, const QRectF& room) const {
        painter_.setFont(heading_fonts_[column]);
        return painter_.boundingRect(room, text_of(table_.heading(column)), heading_option(column));
    }
    double headings_height() const {
        painter_.save();
        double height = line_;
        for (const std::size_t column : columns_)
            height =
                std::max(height, heading_box(column, QRectF(0, 0, widths_[column] - gap_, 1e6)).height());
        painter_.restore();
        return height;
    }
    double draw_headings(double y) {
        const double height = headings_height();
        double x = 0;
        painter_.save();
        for (const std::size_t column : columns_) {
            painter_.setFont(heading_fonts_[column]);
            painter_.drawText(QRectF(x, y, widths_[column] - gap_, height), text_of(table_.heading(column)),
                              heading_option(column));
            x += widths_[column];
        }
        painter_.restore();
        painter_.drawLine(QPointF(0, y + height + line_ * 0.1), QPointF(x, y + height + line_ * 0.1));
        return y + height + line_ * 0.2;
    }

    Steps& steps_;
    const qsizetype longest_;
    QPdfWriter& writer_;
    QPainter& painter_;
    const results::ResultsTable& table_;
    const std::vector<double>& widths_;
    const std::vector<std::size_t>& columns_;
    const double line_;
    const double bottom_;
    const double gap_;
    std::vector<QFont> heading_fonts_;  // by shown column, for those of this slice
};

// The writer on the locale's paper, turned to landscape when the table is wider than the page.
void set_paper(QPdfWriter& writer, const ResultsPdfOptions& options, double table_width) {
    const QLocale::MeasurementSystem system = QLocale().measurementSystem();
    writer.setPageSize(QPageSize(system == QLocale::MetricSystem ? QPageSize::A4 : QPageSize::Letter));
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    writer.setResolution(96);
    writer.setTitle(options.title);
    writer.setCreator(options.creator);
    if (table_width > writer.width()) writer.setPageOrientation(QPageLayout::Landscape);
}

}  // namespace

QByteArray results_pdf(const results::ResultsTable& table, const std::vector<std::size_t>& rows,
                       const ResultsPdfOptions& options) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) return {};
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(96);
        QFont font;
        font.setPointSizeF(options.point_size);
        Steps steps(options, 2 * rows.size());
        const std::vector<double> widths =
            column_widths(table, rows, QFontMetricsF(font, &writer), steps, options.longest_cell);
        if (widths.size() != table.column_count()) return {};
        set_paper(writer, options, sum(widths));
        QPainter painter;
        if (!painter.begin(&writer)) return {};
        painter.setFont(font);
        const QRectF page(QPointF(0, 0), QSizeF(writer.width(), writer.height()));
        double y = options.top_matter ? options.top_matter(painter, page) : 0;
        const auto slices = slices_of(widths, page.width());
        steps.set_total(rows.size() * (1 + slices.size()));
        bool first = true;
        for (const std::vector<std::size_t>& columns : slices) {
            if (!first && !writer.newPage()) return {};
            if (!first) y = 0;
            if (!SlicePrinter(writer, painter, table, widths, columns, steps, options.longest_cell)
                     .print(rows, y))
                return {};
            first = false;
        }
        if (options.end_matter && !options.end_matter(writer, painter, y)) return {};
        if (!painter.end()) return {};
    }
    return bytes;
}

}  // namespace window_kit
