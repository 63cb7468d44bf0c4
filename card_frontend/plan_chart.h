#pragma once
// The plan window's chart: each card's debt month by month as lines, with a legend, axes in
// dollars and months and a cursor that follows the mouse and the Left and Right keys; drawn on
// screen in the window's palette and on paper (PNG, PDF) in black on white.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QColor>
#include <QPolygonF>
#include <QWidget>

#include "card_plan/plan_report.h"

class QPainter;

namespace mervak_win {

/// Colours that a chart is drawn in: the window's palette on screen, black on white on paper.
struct ChartColours {
    QColor background;
    QColor text;
    QColor grid;
    QColor cursor;
};

/// The colours of a chart on paper.
extern const ChartColours paper_colours;

class PlanChart final : public QWidget {
    Q_OBJECT

public:
    explicit PlanChart(QWidget* parent = nullptr);

    /// The plan to draw, which the chart shares; null draws nothing.
    void set_plan(std::shared_ptr<const card_plan::Plan> plan);
    /// Beside the cards' lines, the plan's total debt month by month and, dashed, that of the plan
    /// with `extra` dollars more a month (`what_if`, hundredths), named in the legend; an empty
    /// `what_if` draws neither. Months beyond the plan's are not drawn.
    void set_what_if(std::vector<std::int64_t> what_if, std::int64_t extra);
    bool shows_what_if() const { return !what_if_.empty(); }

    /// The month (from 0) under the cursor, if any.
    std::optional<std::size_t> cursor() const { return cursor_; }
    void set_cursor(std::optional<std::size_t> month);

    /// Draws the chart into `area` of `painter`, with the cursor when `with_cursor`; returns the
    /// plot's rectangle within it.
    QRectF paint(QPainter& painter, const QRectF& area, const ChartColours& colours, bool with_cursor) const;

    QSize sizeHint() const override { return {640, 300}; }
    // Small enough that the plan window fits a screen scaled to 200 % (chart and table shrink first).
    QSize minimumSizeHint() const override { return {240, 120}; }

signals:
    void cursor_moved(std::size_t month);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Layout;
    Layout layout(const QRectF& area, const QFontMetricsF& metrics) const;
    void draw_axes(QPainter& painter, const Layout& at, const QRectF& area,
                   const ChartColours& colours) const;
    void draw_lines(QPainter& painter, const Layout& at) const;
    void draw_legend(QPainter& painter, const Layout& at, const ChartColours& colours) const;
    void draw_cursor(QPainter& painter, const Layout& at, const ChartColours& colours) const;
    std::optional<std::size_t> month_at(double x) const;
    void find_range();
    void draw_totals(QPainter& painter, const Layout& at, const ChartColours& colours) const;
    std::size_t legend_entries() const;
    QString legend_name(std::size_t entry) const;

    std::shared_ptr<const card_plan::Plan> plan_;
    double highest_ = 0;  // dollars: the largest and smallest debt of any card in any month
    double lowest_ = 0;
    std::optional<std::size_t> cursor_;
    std::vector<double> totals_;   // dollars: the plan's total debt, while a what-if is shown
    std::vector<double> what_if_;  // dollars: the what-if plan's total debt
    std::int64_t extra_ = 0;
    // Each card's line for the plot width it was last drawn at: one point per month, or per
    // pixel column the lowest and highest debt where months are more than columns.
    mutable QRectF cached_plot_;
    mutable std::vector<QPolygonF> cached_lines_;
    QRectF shown_plot_;  // where the plot was last drawn on screen, for the mouse
};

}  // namespace mervak_win
