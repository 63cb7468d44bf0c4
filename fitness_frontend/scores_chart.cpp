/*
 * Draws the scores chart for the window and for other painters alike. set_report keeps the report
 * and picks the bars: indexes of scored persons in the given order. paint asks layout for the plot
 * rectangle and a scale whose top covers the highest total and the average, then draws the
 * background, grid with numbers, bars, axis, names or a summary line, and the average line, in
 * that order so each lies over the one before. paintEvent calls paint with the palette's colours;
 * other callers pass their own painter, area and colours.
 */
#include "fitness_frontend/scores_chart.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>

namespace vemo_gui {

namespace {

// A step of 1, 2 or 5 times a power of ten that cuts `span` into about `parts` pieces.
double round_step(double span, int parts) {
    // The negated test also catches zero, negative and NaN spans, which get a step of 1.
    if (!(span > 0)) return 1;
    const double raw = span / parts;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double fraction = raw / power;
    // Example: span 87 in 5 parts gives raw 17.4, power 10, fraction 1.74, so the step is 20; span
    // 3 gives 0.6, power 0.1, fraction 6, so 10 × 0.1 = 1. The floor of 1 keeps every scale number
    // whole.
    return std::max(1.0, (fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10) * power);
}

QString text_of(const std::string& bytes) { return QString::fromUtf8(bytes.data(), qsizetype(bytes.size())); }

// A quarter of the way from one colour to another.
QColor quarter_way(const QColor& from, const QColor& to) {
    // Weights 3 to 1 with integer division: from 255 to 0 gives 191.
    return QColor((3 * from.red() + to.red()) / 4, (3 * from.green() + to.green()) / 4,
                  (3 * from.blue() + to.blue()) / 4);
}

}  // namespace

ChartColours paper_colours() {
    // The fields are background, text, grid, bar and average, in that order.
    return {Qt::white, Qt::black, QColor(0xD0, 0xD0, 0xD0), QColor(0x00, 0x72, 0xB2), Qt::black};
}

ChartColours screen_colours(const QPalette& palette) {
    const QColor background = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    // Taking the grid a quarter of the way to the text keeps it faint on light and dark palettes
    // alike.
    return {background, text, quarter_way(background, text), palette.color(QPalette::Highlight), text};
}

ScoresChart::ScoresChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("chart"));
    setAccessibleName(QStringLiteral("Chart of each scored person's total, with the average as a line"));
    setFocusPolicy(Qt::NoFocus);
}

// An empty order means the report's own order; indexes out of range and unscored persons are
// dropped.
void ScoresChart::set_report(const fitness_scores::Report* report, std::vector<std::size_t> order) {
    report_ = report;
    bars_.clear();
    if (report_ != nullptr) {
        if (order.empty())
            for (std::size_t person = 0; person < report_->persons.size(); ++person) order.push_back(person);
        for (const std::size_t person : order)
            if (person < report_->persons.size() && report_->persons[person].scored())
                bars_.push_back(person);
    }
    update();
}

void ScoresChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, QRectF(rect()), screen_colours(palette()));
}

// Where the parts of the chart go in an area: the plot, the scale's step and top, and the room
// for the names under the bars, written upwards, when each bar is wide enough for one.
struct ScoresChart::Layout {
    QRectF plot;
    double line = 0;
    double step = 1;
    double top = 1;
    double label_width = 0;
    double names_height = 0;
    bool named = false;

    // Maps 0 to the plot's bottom and the scale's top to the plot's top.
    double y_of(double value) const { return plot.bottom() - value / top * plot.height(); }
};

ScoresChart::Layout ScoresChart::layout(const QRectF& area, const QFontMetricsF& metrics) const {
    Layout parts;
    parts.line = metrics.height();
    // The average counts towards the highest value, so its line stays inside the plot.
    double highest = report_->average ? double(*report_->average) : 0;
    for (const std::size_t person : bars_)
        highest = std::max(highest, double(report_->persons[person].total));
    parts.step = round_step(highest, 5);
    // Rounds up to a whole step, at least one: highest 87 with step 20 gives ceil(4.35) × 20 =
    // 100.
    parts.top = std::max(parts.step, std::ceil(highest / parts.step) * parts.step);
    // The top value has the most digits of the scale's numbers, so its width serves for every
    // label.
    parts.label_width = metrics.horizontalAdvance(QString::number(parts.top, 'f', 0));
    // Rotated names each need a line's height across, so they are drawn only when every bar's slot
    // is at least that wide.
    parts.named = (area.width() - parts.label_width) / double(bars_.size()) >= parts.line;
    parts.names_height = parts.line;
    if (parts.named)
        for (const std::size_t person : bars_)
            parts.names_height = std::max(parts.names_height,
                                          metrics.horizontalAdvance(text_of(report_->persons[person].name)));
    // Half a line of margin is added and the names' room is capped at 30% of the area's height.
    parts.names_height = std::min(parts.names_height + parts.line / 2, area.height() * 0.3);
    // The plot leaves the label width and half a line on the left, a line on top for the average's
    // label, and the names' room plus half a line below.
    parts.plot = QRectF(area.left() + parts.label_width + parts.line / 2, area.top() + parts.line,
                        area.width() - parts.label_width - parts.line,
                        area.height() - parts.names_height - 1.5 * parts.line);
    return parts;
}

void ScoresChart::paint(QPainter& painter, const QRectF& area, const ChartColours& colours) const {
    painter.save();
    painter.fillRect(area, colours.background);
    painter.setPen(colours.text);
    if (report_ == nullptr || bars_.empty()) {
        painter.drawText(area, Qt::AlignCenter,
                         QStringLiteral("Nobody was scored, so there is nothing to chart."));
        painter.restore();
        return;
    }
    const QFontMetricsF metrics(painter.font(), painter.device());
    const Layout parts = layout(area, metrics);
    // The scale: a grid line and its number at each step.
    for (double value = 0; value <= parts.top + parts.step / 2; value += parts.step) {
        // A pen of width 0 is cosmetic in Qt: one device pixel wide whatever the scale.
        painter.setPen(QPen(colours.grid, 0));
        painter.drawLine(QPointF(parts.plot.left(), parts.y_of(value)),
                         QPointF(parts.plot.right(), parts.y_of(value)));
        painter.setPen(colours.text);
        painter.drawText(
            QRectF(area.left(), parts.y_of(value) - parts.line / 2, parts.label_width, parts.line),
            Qt::AlignRight | Qt::AlignVCenter, QString::number(value, 'f', 0));
    }
    paint_bars(painter, parts, metrics, colours);
    painter.setPen(QPen(colours.text, 0));
    painter.drawLine(parts.plot.bottomLeft(), parts.plot.bottomRight());
    // Without names, a single line under the plot gives the count of bars instead.
    if (!parts.named)
        painter.drawText(
            QRectF(parts.plot.left(), parts.plot.bottom(), parts.plot.width(), parts.names_height),
            Qt::AlignCenter, QStringLiteral("%1 persons scored, in the table's order").arg(bars_.size()));
    if (report_->average) {
        const double y = parts.y_of(double(*report_->average));
        painter.setPen(QPen(colours.average, 2, Qt::DashLine));
        painter.drawLine(QPointF(parts.plot.left(), y), QPointF(parts.plot.right(), y));
        painter.setPen(colours.text);
        const QString label = QStringLiteral("Average %1").arg(*report_->average);
        const double width = metrics.horizontalAdvance(label) + parts.line / 2;
        // The label sits right-aligned just above the line, on a background fill so grid and bars
        // do not show through it.
        const QRectF box(parts.plot.right() - width, y - parts.line - 2, width, parts.line);
        painter.fillRect(box, colours.background);
        painter.drawText(box, Qt::AlignCenter, label);
    }
    painter.restore();
}

void ScoresChart::paint_bars(QPainter& painter, const Layout& parts, const QFontMetricsF& metrics,
                             const ChartColours& colours) const {
    // Each bar gets an equal slot; the bar fills the middle 70% of it, at least half a unit wide.
    const double slot = parts.plot.width() / double(bars_.size());
    const double line = parts.line;
    for (std::size_t at = 0; at < bars_.size(); ++at) {
        const fitness_scores::ReportPerson& person = report_->persons[bars_[at]];
        const double x = parts.plot.left() + slot * double(at);
        const double y = parts.y_of(double(person.total));
        painter.fillRect(QRectF(x + slot * 0.15, y, std::max(slot * 0.7, 0.5), parts.plot.bottom() - y),
                         colours.bar);
        if (!parts.named) continue;
        painter.save();
        // After moving to just under the slot's centre and turning by -90 degrees, x runs up the
        // screen, so a box at negative x lies below the axis and right alignment puts each name's
        // end near the bar.
        painter.translate(x + slot / 2 + line / 2 - metrics.descent(), parts.plot.bottom() + line / 4);
        painter.rotate(-90);
        painter.setPen(colours.text);
        painter.drawText(
            QRectF(-parts.names_height, -line, parts.names_height - line / 4, line),
            Qt::AlignRight | Qt::AlignVCenter,
            metrics.elidedText(text_of(person.name), Qt::ElideRight, parts.names_height - line / 4));
        painter.restore();
    }
}

}  // namespace vemo_gui
