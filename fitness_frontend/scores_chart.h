#pragma once
// The chart of the scores window: each scored person's total as a bar, in the table's order, the
// names along the axis, and the roster's average as a line across. Drawn with the window's palette
// on screen (a dark one included) and black on white on paper, as vectors, so it stays crisp at
// any screen scale.

#include <cstddef>
#include <vector>

#include <QColor>
#include <QRectF>
#include <QWidget>

#include "fitness_scores/report.h"

class QFontMetricsF;
class QPainter;

namespace vemo_gui {

/// Colours that the chart is drawn in.
struct ChartColours {
    QColor background;
    QColor text;
    QColor grid;
    QColor bar;
    QColor average;
};

/// Black on white, with blue bars, for paper.
ChartColours paper_colours();
/// From a palette: its base and text, and its highlight for the bars.
ChartColours screen_colours(const QPalette& palette);

class ScoresChart final : public QWidget {
    Q_OBJECT

public:
    explicit ScoresChart(QWidget* parent = nullptr);

    /// The report to draw, its persons in `order` (indexes into its persons; the report's order when
    /// empty); null draws nothing. The report must outlive the chart or the next call.
    void set_report(const fitness_scores::Report* report, std::vector<std::size_t> order = {});

    /// Draws the chart into `area` of `painter`.
    void paint(QPainter& painter, const QRectF& area, const ChartColours& colours) const;

    QSize sizeHint() const override { return {640, 280}; }
    QSize minimumSizeHint() const override { return {320, 160}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Layout;
    Layout layout(const QRectF& area, const QFontMetricsF& metrics) const;
    void paint_bars(QPainter& painter, const Layout& parts, const QFontMetricsF& metrics,
                    const ChartColours& colours) const;

    const fitness_scores::Report* report_ = nullptr;
    std::vector<std::size_t> bars_;  // the scored persons drawn, in order
};

}  // namespace vemo_gui
