/*
 * Builds the plan's PDF by filling window_kit's results PDF options: the window caption as title,
 * the caller's progress and slice size, and a top matter that draws the headline and, when a chart
 * is given, the chart in black on white ahead of the table's rows.
 */
#include "card_frontend/plan_pdf.h"

#include <QPainter>

#include "card_frontend/plan_chart.h"
#include "card_frontend/plan_window.h"
#include "window_kit/results_pdf.h"

namespace mervak_win {

QByteArray plan_pdf(const QString& headline, const PlanChart* chart, const results::ResultsTable& table,
                    const std::vector<std::size_t>& rows,
                    std::function<bool(std::size_t done, std::size_t total)> progress,
                    std::size_t slice_rows) {
    window_kit::ResultsPdfOptions options;
    options.title = QString::fromLatin1(plan_window_caption);
    options.creator = QStringLiteral("mervak_win");
    options.progress = std::move(progress);
    options.slice_rows = slice_rows;
    // The headline, and below it the chart on the upper half of the first page.
    options.top_matter = [&](QPainter& painter, const QRectF& page) {
        const double line = QFontMetricsF(painter.font(), painter.device()).height() * 1.2;
        const QRectF used = painter.boundingRect(page, Qt::TextWordWrap, headline);
        painter.drawText(page, Qt::TextWordWrap, headline);
        // One line and a fifth of space below the headline, and again below the chart; the y
        // returned is where drawing stopped plus that gap.
        double y = used.bottom() + line;
        if (chart) {
            // The chart takes 45 % of the page's height, drawn without its cursor.
            const QRectF area(0, y, page.width(), page.height() * 0.45);
            chart->paint(painter, area, paper_colours, false);
            y = area.bottom() + line;
        }
        return y;
    };
    return window_kit::results_pdf(table, rows, options);
}

}  // namespace mervak_win
