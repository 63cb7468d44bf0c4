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
    if (!(span > 0)) return 1;
    const double raw = span / parts;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double fraction = raw / power;
    return std::max(1.0, (fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10) * power);
}

QString text_of(const std::string& bytes) { return QString::fromUtf8(bytes.data(), qsizetype(bytes.size())); }

// A quarter of the way from one colour to another.
QColor quarter_way(const QColor& from, const QColor& to) {
    return QColor((3 * from.red() + to.red()) / 4, (3 * from.green() + to.green()) / 4,
                  (3 * from.blue() + to.blue()) / 4);
}

}  // namespace

ChartColours paper_colours() {
    return {Qt::white, Qt::black, QColor(0xD0, 0xD0, 0xD0), QColor(0x00, 0x72, 0xB2), Qt::black};
}

ChartColours screen_colours(const QPalette& palette) {
    const QColor background = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    return {background, text, quarter_way(background, text), palette.color(QPalette::Highlight), text};
}

ScoresChart::ScoresChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("chart"));
    setAccessibleName(QStringLiteral("Chart of each scored person's total, with the average as a line"));
    setFocusPolicy(Qt::NoFocus);
}

void ScoresChart::set_report(const Report* report, std::vector<std::size_t> order) {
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
    const double line = metrics.height();
    double highest = report_->average ? double(*report_->average) : 0;
    for (const std::size_t person : bars_)
        highest = std::max(highest, double(report_->persons[person].total));
    const double step = round_step(highest, 5);
    const double top = std::max(step, std::ceil(highest / step) * step);

    double label_width = metrics.horizontalAdvance(QString::number(top, 'f', 0));
    const double slot_guess = (area.width() - label_width) / double(bars_.size());
    const bool named = slot_guess >= line;  // room for each name, written upwards under its bar
    double names_height = line;
    if (named)
        for (const std::size_t person : bars_)
            names_height =
                std::max(names_height, metrics.horizontalAdvance(text_of(report_->persons[person].name)));
    names_height = std::min(names_height + line / 2, area.height() * 0.3);
    const QRectF plot(area.left() + label_width + line / 2, area.top() + line,
                      area.width() - label_width - line, area.height() - names_height - 1.5 * line);
    const auto y_of = [&](double value) { return plot.bottom() - value / top * plot.height(); };

    // The scale: a grid line and its number at each step.
    for (double value = 0; value <= top + step / 2; value += step) {
        painter.setPen(QPen(colours.grid, 0));
        painter.drawLine(QPointF(plot.left(), y_of(value)), QPointF(plot.right(), y_of(value)));
        painter.setPen(colours.text);
        painter.drawText(QRectF(area.left(), y_of(value) - line / 2, label_width, line),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(value, 'f', 0));
    }
    const double slot = plot.width() / double(bars_.size());
    for (std::size_t at = 0; at < bars_.size(); ++at) {
        const ReportPerson& person = report_->persons[bars_[at]];
        const double x = plot.left() + slot * double(at);
        const double y = y_of(double(person.total));
        painter.fillRect(QRectF(x + slot * 0.15, y, std::max(slot * 0.7, 0.5), plot.bottom() - y),
                         colours.bar);
        if (!named) continue;
        painter.save();
        painter.translate(x + slot / 2 + line / 2 - metrics.descent(), plot.bottom() + line / 4);
        painter.rotate(-90);
        painter.setPen(colours.text);
        painter.drawText(QRectF(-names_height, -line, names_height - line / 4, line),
                         Qt::AlignRight | Qt::AlignVCenter,
                         metrics.elidedText(text_of(person.name), Qt::ElideRight, names_height - line / 4));
        painter.restore();
    }
    painter.setPen(QPen(colours.text, 0));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    if (!named)
        painter.drawText(QRectF(plot.left(), plot.bottom(), plot.width(), names_height), Qt::AlignCenter,
                         QStringLiteral("%1 persons scored, in the table's order").arg(bars_.size()));
    if (report_->average) {
        const double y = y_of(double(*report_->average));
        painter.setPen(QPen(colours.average, 2, Qt::DashLine));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(colours.text);
        const QString label = QStringLiteral("Average %1").arg(*report_->average);
        const double width = metrics.horizontalAdvance(label) + line / 2;
        const QRectF box(plot.right() - width, y - line - 2, width, line);
        painter.fillRect(box, colours.background);
        painter.drawText(box, Qt::AlignCenter, label);
    }
    painter.restore();
}

}  // namespace vemo_gui
