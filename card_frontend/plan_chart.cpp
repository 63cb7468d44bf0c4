/*
 * Draws a line chart of each card's debt by month from a shared card_plan::Plan, optionally with
 * the plan's total debt and a dashed what-if total beside it. set_plan and set_what_if store the
 * data and call find_range, which scans every line for the lowest and highest dollars. On each
 * paint, layout turns that range and the font into a Layout (legend boxes, plot rectangle, rounded
 * axis and month tick step), and paint draws axes, cached card lines, totals, legend and cursor in
 * that order. paintEvent keeps the returned plot rectangle in shown_plot_ so month_at can map a
 * mouse x back to a month, and mouse and arrow keys move the cursor through set_cursor.
 */
#include "card_frontend/plan_chart.h"

#include <algorithm>
#include <cmath>

#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

#include "window_kit/results_table.h"

namespace mervak_win {

// Given in the field order background, text, grid, cursor: white ground, black text and cursor,
// light grey grid.
const ChartColours paper_colours{Qt::white, Qt::black, QColor(0xD0, 0xD0, 0xD0), Qt::black};

namespace {

// Okabe and Ito's colours, which people with any common colour blindness tell apart; their
// yellow is left out, as it vanishes on white paper.
const QColor card_colours[] = {QColor(0x00, 0x72, 0xB2), QColor(0xE6, 0x9F, 0x00), QColor(0x00, 0x9E, 0x73),
                               QColor(0xCC, 0x79, 0xA7), QColor(0x56, 0xB4, 0xE9), QColor(0xD5, 0x5E, 0x00)};

// Wraps with the modulo, so a seventh card takes the first colour again rather than reading past
// the array.
QColor card_colour(std::size_t card) { return card_colours[card % std::size(card_colours)]; }

// Built from the widget's palette on every paint, so the chart follows palette changes; the cursor
// takes the palette's Highlight colour.
ChartColours screen_colours(const QPalette& palette) {
    const QColor background = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    // A quarter of the way from the background to the text: visible, never louder than the lines.
    const QColor grid((3 * background.red() + text.red()) / 4, (3 * background.green() + text.green()) / 4,
                      (3 * background.blue() + text.blue()) / 4);
    return {background, text, grid, palette.color(QPalette::Highlight)};
}

// A step of 1, 2 or 5 times a power of ten that cuts `span` into about `parts` pieces.
double round_step(double span, int parts) {
    // The negated test also catches NaN, which gets a step of 1 as well.
    if (!(span > 0)) return 1;
    const double raw = span / parts;
    // power is the largest power of ten not above raw: span 1730 in 5 parts gives raw 346, power
    // 100, fraction 3.46, so a step of 5 × 100 = 500.
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double fraction = raw / power;
    return (fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10) * power;
}

QString dollars_label(double value, double step) {
    // A fixed locale, so labels read like $1,500 whatever the system's locale is.
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    // Cents appear only when the step is below a dollar; the sign goes before the $ by formatting
    // the absolute value, so -1500 becomes -$1,500.
    const QString number = english.toString(std::abs(value), 'f', step < 1 ? 2 : 0);
    return (value < 0 ? QStringLiteral("-$") : QStringLiteral("$")) + number;
}

// A line through the points in the painter's pen; a single point (a one-month plan), which a
// line through it would not show, as a dot.
void draw_path(QPainter& painter, const QPolygonF& points) {
    if (points.size() != 1) return painter.drawPolyline(points);
    painter.save();
    // Filled in the pen's colour without an outline, so the dot matches the line it stands for;
    // save and restore put the pen and brush back.
    painter.setBrush(painter.pen().color());
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(points[0], 4.0, 4.0);
    painter.restore();
}

}  // namespace

struct PlanChart::Layout {
    QRectF plot;
    double low = 0, high = 1, step = 1;  // dollars: the axis from low to high, a tick every step
    std::size_t month_step = 1;
    std::vector<QRectF> legend;  // each card's swatch and name
    double legend_bottom = 0;
    std::size_t months = 1;

    // With one month the point sits at the plot's centre, which also avoids dividing by zero;
    // otherwise month 1 is at the left edge and the last month at the right.
    double x_of(double month) const {  // month from 1
        return months == 1 ? plot.center().x()
                           : plot.left() + (month - 1) / double(months - 1) * plot.width();
    }
    // high is always above low, as layout makes high at least low + 1 before rounding both
    // outward; larger dollars go up the screen.
    double y_of(double dollars) const {
        return plot.bottom() - (dollars - low) / (high - low) * plot.height();
    }
};

PlanChart::PlanChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("chart"));
    // Mouse tracking delivers moves with no button held, so the cursor follows the pointer; strong
    // focus lets Tab and clicks give the chart the keys.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Chart of each card's debt by month"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void PlanChart::set_plan(std::shared_ptr<const card_plan::Plan> plan) {
    plan_ = std::move(plan);
    // Everything derived from the old plan is dropped, including the what-if lines, which
    // set_what_if has to supply again for the new plan.
    cursor_.reset();
    cached_plot_ = {};
    cached_lines_.clear();
    totals_.clear();
    what_if_.clear();
    find_range();
    update();
}

// what_if holds cents per month (150000 becomes 1500.0 dollars); totals_ is filled only when a
// what-if is given, so both total lines appear together or not at all. An empty vector or no plan
// clears both, and the what-if is cut to the plan's month count.
void PlanChart::set_what_if(std::vector<std::int64_t> what_if, std::int64_t extra) {
    totals_.clear();
    what_if_.clear();
    extra_ = extra;
    if (plan_ && !what_if.empty()) {
        const std::size_t months = plan_->month_count();
        for (std::size_t month = 0; month < months; ++month)
            totals_.push_back(plan_->months[month].total_debt.to_double());
        for (std::size_t month = 0; month < std::min(months, what_if.size()); ++month)
            what_if_.push_back(double(what_if[month]) / 100.0);
    }
    cached_plot_ = {};  // the scale may change
    find_range();
    update();
}

void PlanChart::find_range() {
    // Both start at 0, so the axis always includes zero even when every debt is positive; only a
    // negative debt pulls lowest_ below it.
    highest_ = 0;
    lowest_ = 0;
    if (plan_) {
        for (const card_plan::CardMonth& line : plan_->lines) {
            highest_ = std::max(highest_, line.debt.to_double());
            lowest_ = std::min(lowest_, line.debt.to_double());
        }
    }
    for (const std::vector<double>* line : {&totals_, &what_if_})
        for (const double debt : *line) {
            highest_ = std::max(highest_, debt);
            lowest_ = std::min(lowest_, debt);
        }
}

std::size_t PlanChart::legend_entries() const {
    // Two more entries, the total and the what-if total, only while a what-if is shown.
    return (plan_ ? plan_->cards.size() : 0) + (what_if_.empty() ? 0 : 2);
}

// The name of a legend entry: a card's, or the two total debts'.
QString PlanChart::legend_name(std::size_t entry) const {
    const std::size_t cards = plan_->cards.size();
    if (entry < cards) return window_kit::short_group_name(plan_->cards, entry);
    // Entries after the cards are first the solid total, then the dashed what-if total, whose name
    // shows extra_ as a plain number.
    return entry == cards ? QStringLiteral("Total debt") : QStringLiteral("Total with $%1 more").arg(extra_);
}

void PlanChart::set_cursor(std::optional<std::size_t> month) {
    // A month is dropped when there is no plan or no months, and otherwise clamped to the last
    // month.
    if (!plan_ || plan_->month_count() == 0) month.reset();
    if (month) month = std::min(*month, plan_->month_count() - 1);
    if (month == cursor_) return;
    cursor_ = month;
    update();
    // The signal goes out only when the cursor really moved to a month, not when it was cleared.
    if (cursor_) emit cursor_moved(*cursor_);
}

PlanChart::Layout PlanChart::layout(const QRectF& area, const QFontMetricsF& metrics) const {
    Layout layout;
    const double line = metrics.height();
    const double gap = line / 2;
    // The legend: a swatch and the name of each card, as many to a row as fit.
    double x = area.left() + gap, y = area.top() + gap;
    const std::size_t entries = plan_ ? legend_entries() : 0;
    for (std::size_t card = 0; card < entries; ++card) {
        // A swatch of one and a half lines, the name, then a line's width of space before the next
        // entry.
        const double width = line * 1.5 + metrics.horizontalAdvance(legend_name(card)) + line;
        // Wraps only when the entry is not already first on its row, so an entry wider than the
        // area takes a row of its own instead of leaving an empty one.
        if (x + width > area.right() && x > area.left() + gap) {
            x = area.left() + gap;
            y += line;
        }
        layout.legend.emplace_back(x, y, width, line);
        x += width;
    }
    layout.legend_bottom = y + line;
    // Forces a span of at least a dollar: a plan whose debts are all zero gets step round_step(1,
    // 5) = 0.2 and an axis from $0.00 to $1.00.
    layout.high = std::max(highest_, lowest_ + 1);
    layout.low = lowest_;
    layout.step = round_step(layout.high - layout.low, 5);
    // Rounded outward to whole steps so both ends are ticks: 0 to 1730 with a step of 500 becomes
    // 0 to 2000.
    layout.low = std::floor(layout.low / layout.step) * layout.step;
    layout.high = std::ceil(layout.high / layout.step) * layout.step;
    double label_width = 0;
    // The widest tick label sets the left margin; the half-step slack keeps the top tick despite
    // rounding error, and draw_axes uses the same bound.
    for (int tick = 0; layout.low + tick * layout.step <= layout.high + layout.step / 2; ++tick)
        label_width =
            std::max(label_width,
                     metrics.horizontalAdvance(dollars_label(layout.low + tick * layout.step, layout.step)));
    // Room for the axis title, and for half the top tick label above the plot.
    const double top = layout.legend_bottom + line * 1.75;
    layout.plot = QRectF(QPointF(area.left() + label_width + gap * 2, top),
                         QPointF(area.right() - gap * 2, area.bottom() - line * 2 - gap));
    const std::size_t months = plan_ ? plan_->month_count() : 0;
    layout.months = std::max<std::size_t>(months, 1);
    // How many month labels of about five digits, with half again as much gap, fit across the
    // plot; never below one.
    const double room =
        std::max(1.0, layout.plot.width() / (metrics.horizontalAdvance(QStringLiteral("00000")) * 1.5));
    // Rounded to 1, 2 or 5 times a power of ten: 120 months with room for 8 gives raw 15, fraction
    // 1.5, a step of 20.
    layout.month_step =
        std::max<std::size_t>(1, std::size_t(std::llround(round_step(double(months), int(room)))));
    return layout;
}

QRectF PlanChart::paint(QPainter& painter, const QRectF& area, const ChartColours& colours,
                        bool with_cursor) const {
    painter.fillRect(area, colours.background);
    // An empty rectangle tells paintEvent, and through shown_plot_ month_at, that nothing was
    // drawn.
    if (!plan_ || plan_->month_count() == 0) return {};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Metrics are taken for the painter's device, so sizes match whatever the chart is drawn on.
    const Layout at = layout(area, QFontMetricsF(painter.font(), painter.device()));
    draw_axes(painter, at, area, colours);
    draw_lines(painter, at);
    draw_totals(painter, at, colours);
    draw_legend(painter, at, colours);
    if (cursor_ && with_cursor) draw_cursor(painter, at, colours);
    painter.restore();
    return at.plot;
}

// Grid, ticks and their labels, and the axes' titles.
void PlanChart::draw_axes(QPainter& painter, const Layout& at, const QRectF& area,
                          const ChartColours& colours) const {
    const QRectF& plot = at.plot;
    const QPen grid(colours.grid, 0);
    const QFontMetricsF metrics(painter.font(), painter.device());
    const double line = metrics.height();
    for (int tick = 0; at.low + tick * at.step <= at.high + at.step / 2; ++tick) {
        const double value = at.low + tick * at.step;
        const double y = at.y_of(value);
        painter.setPen(grid);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(colours.text);
        // Each label fills the room between the area's left edge and half a line short of the
        // plot, right-aligned against it.
        painter.drawText(QRectF(area.left(), y - line / 2, plot.left() - area.left() - line / 2, line),
                         Qt::AlignRight | Qt::AlignVCenter, dollars_label(value, at.step));
    }
    const std::size_t months = plan_->month_count();
    for (std::size_t month = 1; month <= months;
         month += (month == 1 && at.month_step > 1 ? at.month_step - 1 : at.month_step)) {
        const double x = at.x_of(double(month));
        painter.setPen(grid);
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        painter.setPen(colours.text);
        // Centred under its tick, but never past the chart's edges, which the last tick of a long
        // plan lies close to.
        const QString label = QString::number(month);
        const double width = metrics.horizontalAdvance(label) + 2;
        const double left = std::max(area.left(), std::min(x - width / 2, area.right() - width));
        painter.drawText(QRectF(left, plot.bottom() + line / 4, width, line), Qt::AlignHCenter | Qt::AlignTop,
                         label);
    }
    painter.setPen(colours.text);
    // Placed in the room layout reserved between the legend and the top of the plot.
    painter.drawText(QRectF(area.left() + line / 2, at.legend_bottom, plot.width(), line),
                     Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Debt in dollars"));
    painter.drawText(QRectF(plot.left(), area.bottom() - line - line / 4, plot.width(), line),
                     Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Month"));
    painter.drawRect(plot);
}

// The lines, made once per plot size.
void PlanChart::draw_lines(QPainter& painter, const Layout& at) const {
    const QRectF& plot = at.plot;
    const std::size_t cards = plan_->cards.size(), months = plan_->month_count();
    // cached_plot_ is cleared by set_plan and set_what_if, so new data or a new scale rebuilds the
    // lines, as does a resize.
    if (cached_plot_ != plot || cached_lines_.size() != cards) {
        cached_lines_.assign(cards, {});
        // One column per pixel of plot width, at least one.
        const std::size_t columns = std::max<std::size_t>(1, std::size_t(plot.width()));
        for (std::size_t card = 0; card < cards; ++card) {
            QPolygonF& points = cached_lines_[card];
            points.reserve(qsizetype(std::min(months, 2 * columns)));
            // Up to two points per column every month gets its own point.
            if (months <= 2 * columns) {
                for (std::size_t month = 0; month < months; ++month)
                    points << QPointF(at.x_of(double(month + 1)),
                                      at.y_of(plan_->line(month, card).debt.to_double()));
                continue;
            }
            // More months than pixels: each column's highest and lowest debt keep the line's shape.
            std::size_t month = 0;
            for (std::size_t column = 0; column < columns && month < months; ++column) {
                // The months are spread evenly over the columns, each taking at least one: 1000
                // months over 300 columns give column 0 months 0 to 2 and column 1 months 3 to 5.
                const std::size_t end = std::max(month + 1, (column + 1) * months / columns);
                double high = -INFINITY, low = INFINITY;
                for (; month < end && month < months; ++month) {
                    const double debt = plan_->line(month, card).debt.to_double();
                    high = std::max(high, debt);
                    low = std::min(low, debt);
                }
                const double x = plot.left() + (double(column) + 0.5) / double(columns) * plot.width();
                // A vertical stroke from the column's highest debt to its lowest.
                points << QPointF(x, at.y_of(high)) << QPointF(x, at.y_of(low));
            }
        }
        cached_plot_ = plot;
    }
    painter.save();
    // Clipped slightly outside the plot so the two-pixel round caps at its edges are drawn whole.
    painter.setClipRect(plot.adjusted(-2, -2, 2, 2));
    for (std::size_t card = 0; card < cards; ++card) {
        painter.setPen(QPen(card_colour(card), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        draw_path(painter, cached_lines_[card]);
    }
    painter.restore();
}

// The two total debts, the what-if's dashed, one point per month (a total is one line, so even a
// long plan costs little).
void PlanChart::draw_totals(QPainter& painter, const Layout& at, const ChartColours& colours) const {
    if (what_if_.empty()) return;
    painter.save();
    painter.setClipRect(at.plot.adjusted(-2, -2, 2, 2));
    // The plan's total is solid and the what-if total dashed, matching their legend entries.
    const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine};
    const std::vector<double>* lines[] = {&totals_, &what_if_};
    for (int which = 0; which < 2; ++which) {
        QPolygonF points;
        // The what-if line may be shorter than the total, as set_what_if cuts it only to the
        // plan's months.
        for (std::size_t month = 0; month < lines[which]->size(); ++month)
            points << QPointF(at.x_of(double(month + 1)), at.y_of((*lines[which])[month]));
        painter.setPen(QPen(colours.text, 2.0, styles[which], Qt::RoundCap, Qt::RoundJoin));
        draw_path(painter, points);
    }
    painter.restore();
}

void PlanChart::draw_legend(QPainter& painter, const Layout& at, const ChartColours& colours) const {
    const double line = QFontMetricsF(painter.font(), painter.device()).height();
    const std::size_t cards = plan_->cards.size();
    for (std::size_t entry = 0; entry < at.legend.size(); ++entry) {
        const QRectF& item = at.legend[entry];
        // Cards get a filled swatch in their colour; the two totals get a short line in their own
        // pen style.
        if (entry < cards) {
            painter.fillRect(QRectF(item.left(), item.top() + line * 0.3, line, line * 0.4),
                             card_colour(entry));
        } else {
            painter.setPen(QPen(colours.text, 2.0, entry == cards ? Qt::SolidLine : Qt::DashLine));
            painter.drawLine(QPointF(item.left(), item.center().y()),
                             QPointF(item.left() + line, item.center().y()));
        }
        painter.setPen(colours.text);
        painter.drawText(item.adjusted(line * 1.5, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         legend_name(entry));
    }
}

void PlanChart::draw_cursor(QPainter& painter, const Layout& at, const ChartColours& colours) const {
    const double line = QFontMetricsF(painter.font(), painter.device()).height();
    // cursor_ counts months from 0 while x_of counts from 1.
    const double cx = at.x_of(double(*cursor_ + 1));
    painter.setPen(QPen(colours.cursor, 1.5, Qt::DashLine));
    painter.drawLine(QPointF(cx, at.plot.top()), QPointF(cx, at.plot.bottom()));
    for (std::size_t card = 0; card < plan_->cards.size(); ++card) {
        painter.setBrush(card_colour(card));
        // A background-coloured ring sets each dot apart from the lines under it; the brush left
        // set here is undone by paint's restore.
        painter.setPen(QPen(colours.background, 1));
        painter.drawEllipse(QPointF(cx, at.y_of(plan_->line(*cursor_, card).debt.to_double())), line / 4,
                            line / 4);
    }
}

std::optional<std::size_t> PlanChart::month_at(double x) const {
    // shown_plot_ comes from the last paint, so before the first one its width is zero and no
    // month is found.
    if (!plan_ || plan_->month_count() == 0 || shown_plot_.width() <= 0) return std::nullopt;
    const std::size_t months = plan_->month_count();
    if (months == 1) return 0;
    // The fraction is clamped, so a pointer past either edge picks the first or last month: 13
    // months with x 40% across gives llround(4.8) = 5, the sixth month.
    const double fraction = std::clamp((x - shown_plot_.left()) / shown_plot_.width(), 0.0, 1.0);
    return std::size_t(std::llround(fraction * double(months - 1)));
}

void PlanChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Only painting on screen records the plot rectangle that month_at uses.
    shown_plot_ = paint(painter, rect(), screen_colours(palette()), true);
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        // Inset by a pixel so the two-pixel focus frame lies fully inside the widget.
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void PlanChart::mouseMoveEvent(QMouseEvent* event) {
    // Outside the plot the month is clamped, so the cursor stays on the nearest end month.
    if (const auto month = month_at(event->position().x())) set_cursor(month);
    QWidget::mouseMoveEvent(event);
}

void PlanChart::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    // A click also moves the cursor to the clicked month, through the same path as a move.
    mouseMoveEvent(event);
}

void PlanChart::keyPressEvent(QKeyEvent* event) {
    // Without months the keys go to QWidget unhandled.
    if (!plan_ || plan_->month_count() == 0) return QWidget::keyPressEvent(event);
    const std::size_t last = plan_->month_count() - 1;
    switch (event->key()) {
        case Qt::Key_Left:
            // With no cursor yet, Left starts at the last month and Right at the first; neither
            // wraps past the ends.
            set_cursor(cursor_ ? (*cursor_ == 0 ? 0 : *cursor_ - 1) : last);
            return;
        case Qt::Key_Right:
            set_cursor(cursor_ ? std::min(*cursor_ + 1, last) : 0);
            return;
        case Qt::Key_Home:
            set_cursor(0);
            return;
        case Qt::Key_End:
            set_cursor(last);
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

}  // namespace mervak_win
