#include "card_frontend/plan_window.h"

#include <algorithm>
#include <cmath>

#include <QAbstractTableModel>
#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

#include "card_frontend/program_about.h"
#include "card_plan/plan_export.h"
#include "platform/file_replace.h"
#include "window_kit/message_presenter.h"
#include "window_kit/window_access.h"

namespace mervak_win {

namespace {

// Okabe and Ito's colours, which people with any common colour blindness tell apart; their
// yellow is left out, as it vanishes on white paper.
const QColor card_colours[] = {QColor(0x00, 0x72, 0xB2), QColor(0xE6, 0x9F, 0x00), QColor(0x00, 0x9E, 0x73),
                               QColor(0xCC, 0x79, 0xA7), QColor(0x56, 0xB4, 0xE9), QColor(0xD5, 0x5E, 0x00)};

QColor card_colour(std::size_t card) { return card_colours[card % std::size(card_colours)]; }

const ChartColours paper_colours{Qt::white, Qt::black, QColor(0xD0, 0xD0, 0xD0), Qt::black};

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
    if (!(span > 0)) return 1;
    const double raw = span / parts;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double fraction = raw / power;
    return (fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10) * power;
}

QString dollars_label(double value, double step) {
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QString number = english.toString(std::abs(value), 'f', step < 1 ? 2 : 0);
    return (value < 0 ? QStringLiteral("-$") : QStringLiteral("$")) + number;
}

QString text_of(const std::string& bytes) { return QString::fromUtf8(bytes.data(), qsizetype(bytes.size())); }

QString money(const Hundredths& amount) {
    return QStringLiteral("$") + QString::fromStdString(amount.text());
}

// Card names may be as long as a line; the legend and the table headings show their beginning.
QString short_name(const std::string& name) {
    const QString text = text_of(name);
    return text.size() > 24 ? text.left(23) + QChar(0x2026) : text;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The table's model

class PlanTableModel final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void set_plan(const Plan* plan) {
        beginResetModel();
        table_.reset();
        if (plan) table_.emplace(*plan);
        plan_ = plan;
        endResetModel();
    }
    const std::optional<PlanTable>& table() const { return table_; }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() || !table_ ? 0 : int(table_->row_count());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() || !table_ ? 0 : int(table_->column_count());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!table_ || !index.isValid()) return {};
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return QString::fromStdString(
                table_->cell(std::size_t(index.row()), std::size_t(index.column())));
        if (role == Qt::TextAlignmentRole) return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (!table_ || orientation != Qt::Horizontal)
            return QAbstractTableModel::headerData(section, orientation, role);
        const std::size_t column = std::size_t(section);
        if (role == Qt::DisplayRole) {
            // The heading with the name cut short; the whole one for screen readers and tooltips.
            const std::size_t cards = plan_->cards.size();
            if (column >= 1 && column <= 2 * cards)
                return short_name(plan_->cards[(column - 1) / 2]) +
                       (column % 2 == 1 ? QStringLiteral(" debt") : QStringLiteral(" paying"));
            return text_of(table_->heading(column));
        }
        if (role == Qt::ToolTipRole || role == Qt::AccessibleTextRole)
            return text_of(table_->heading(column));
        return {};
    }

private:
    const Plan* plan_ = nullptr;
    std::optional<PlanTable> table_;
};

// ---------------------------------------------------------------------------------------------
// The chart

struct PlanChart::Layout {
    QRectF plot;
    double low = 0, high = 1, step = 1;  // dollars: the axis from low to high, a tick every step
    std::size_t month_step = 1;
    std::vector<QRectF> legend;  // each card's swatch and name
    double legend_bottom = 0;
};

PlanChart::PlanChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("chart"));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Chart of each card's debt by month"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void PlanChart::set_plan(const Plan* plan) {
    plan_ = plan;
    cursor_.reset();
    cached_plot_ = {};
    cached_lines_.clear();
    highest_ = 0;
    lowest_ = 0;
    if (plan) {
        for (const CardMonth& line : plan->lines) {
            highest_ = std::max(highest_, line.debt.to_double());
            lowest_ = std::min(lowest_, line.debt.to_double());
        }
    }
    update();
}

void PlanChart::set_cursor(std::optional<std::size_t> month) {
    if (!plan_ || plan_->month_count() == 0) month.reset();
    if (month) month = std::min(*month, plan_->month_count() - 1);
    if (month == cursor_) return;
    cursor_ = month;
    update();
    if (cursor_) emit cursor_moved(*cursor_);
}

PlanChart::Layout PlanChart::layout(const QRectF& area, const QFontMetricsF& metrics) const {
    Layout layout;
    const double line = metrics.height();
    const double gap = line / 2;
    // The legend: a swatch and the name of each card, as many to a row as fit.
    double x = area.left() + gap, y = area.top() + gap;
    const std::size_t cards = plan_ ? plan_->cards.size() : 0;
    for (std::size_t card = 0; card < cards; ++card) {
        const double width = line * 1.5 + metrics.horizontalAdvance(short_name(plan_->cards[card])) + line;
        if (x + width > area.right() && x > area.left() + gap) {
            x = area.left() + gap;
            y += line;
        }
        layout.legend.emplace_back(x, y, width, line);
        x += width;
    }
    layout.legend_bottom = y + line;
    layout.high = std::max(highest_, lowest_ + 1);
    layout.low = lowest_;
    layout.step = round_step(layout.high - layout.low, 5);
    layout.low = std::floor(layout.low / layout.step) * layout.step;
    layout.high = std::ceil(layout.high / layout.step) * layout.step;
    double label_width = 0;
    for (int tick = 0; layout.low + tick * layout.step <= layout.high + layout.step / 2; ++tick)
        label_width =
            std::max(label_width,
                     metrics.horizontalAdvance(dollars_label(layout.low + tick * layout.step, layout.step)));
    // Room for the axis title, and for half the top tick label above the plot.
    const double top = layout.legend_bottom + line * 1.75;
    layout.plot = QRectF(QPointF(area.left() + label_width + gap * 2, top),
                         QPointF(area.right() - gap * 2, area.bottom() - line * 2 - gap));
    const std::size_t months = plan_ ? plan_->month_count() : 0;
    const double room =
        std::max(1.0, layout.plot.width() / (metrics.horizontalAdvance(QStringLiteral("00000")) * 1.5));
    layout.month_step =
        std::max<std::size_t>(1, std::size_t(std::llround(round_step(double(months), int(room)))));
    return layout;
}

QRectF PlanChart::paint(QPainter& painter, const QRectF& area, const ChartColours& colours,
                        bool with_cursor) const {
    painter.fillRect(area, colours.background);
    if (!plan_ || plan_->month_count() == 0) return {};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF metrics(painter.font(), painter.device());
    const Layout at = layout(area, metrics);
    const QRectF plot = at.plot;
    const std::size_t months = plan_->month_count();
    const auto x_of = [&](double month) {  // month from 1
        return months == 1 ? plot.center().x()
                           : plot.left() + (month - 1) / double(months - 1) * plot.width();
    };
    const auto y_of = [&](double dollars) {
        return plot.bottom() - (dollars - at.low) / (at.high - at.low) * plot.height();
    };

    // Grid, ticks and their labels.
    QPen grid(colours.grid, 0);
    const double line = metrics.height();
    for (int tick = 0; at.low + tick * at.step <= at.high + at.step / 2; ++tick) {
        const double value = at.low + tick * at.step;
        const double y = y_of(value);
        painter.setPen(grid);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(colours.text);
        painter.drawText(QRectF(area.left(), y - line / 2, plot.left() - area.left() - line / 2, line),
                         Qt::AlignRight | Qt::AlignVCenter, dollars_label(value, at.step));
    }
    for (std::size_t month = 1; month <= months;
         month += (month == 1 && at.month_step > 1 ? at.month_step - 1 : at.month_step)) {
        const double x = x_of(double(month));
        painter.setPen(grid);
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        painter.setPen(colours.text);
        painter.drawText(QRectF(x - 50, plot.bottom() + line / 4, 100, line), Qt::AlignHCenter | Qt::AlignTop,
                         QString::number(month));
    }
    painter.setPen(colours.text);
    painter.drawText(QRectF(area.left() + line / 2, at.legend_bottom, plot.width(), line),
                     Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Debt in dollars"));
    painter.drawText(QRectF(plot.left(), area.bottom() - line - line / 4, plot.width(), line),
                     Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Month"));
    painter.drawRect(plot);

    // The lines, made once per plot size.
    const std::size_t cards = plan_->cards.size();
    if (cached_plot_ != plot || cached_lines_.size() != cards) {
        cached_lines_.assign(cards, {});
        const std::size_t columns = std::max<std::size_t>(1, std::size_t(plot.width()));
        for (std::size_t card = 0; card < cards; ++card) {
            QPolygonF& points = cached_lines_[card];
            points.reserve(qsizetype(std::min(months, 2 * columns)));
            if (months <= 2 * columns) {
                for (std::size_t month = 0; month < months; ++month)
                    points << QPointF(x_of(double(month + 1)),
                                      y_of(plan_->line(month, card).debt.to_double()));
                continue;
            }
            // More months than pixels: each column's highest and lowest debt keep the line's shape.
            std::size_t month = 0;
            for (std::size_t column = 0; column < columns && month < months; ++column) {
                const std::size_t end = std::max(month + 1, (column + 1) * months / columns);
                double high = -INFINITY, low = INFINITY;
                for (; month < end && month < months; ++month) {
                    const double debt = plan_->line(month, card).debt.to_double();
                    high = std::max(high, debt);
                    low = std::min(low, debt);
                }
                const double x = plot.left() + (double(column) + 0.5) / double(columns) * plot.width();
                points << QPointF(x, y_of(high)) << QPointF(x, y_of(low));
            }
        }
        cached_plot_ = plot;
    }
    painter.save();
    painter.setClipRect(plot.adjusted(-2, -2, 2, 2));
    for (std::size_t card = 0; card < cards; ++card) {
        painter.setPen(QPen(card_colour(card), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(cached_lines_[card]);
    }
    painter.restore();

    for (std::size_t card = 0; card < cards; ++card) {
        const QRectF& item = at.legend[card];
        painter.fillRect(QRectF(item.left(), item.top() + line * 0.3, line, line * 0.4), card_colour(card));
        painter.setPen(colours.text);
        painter.drawText(item.adjusted(line * 1.5, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         short_name(plan_->cards[card]));
    }

    if (cursor_ && with_cursor) {
        const double cx = x_of(double(*cursor_ + 1));
        painter.setPen(QPen(colours.cursor, 1.5, Qt::DashLine));
        painter.drawLine(QPointF(cx, plot.top()), QPointF(cx, plot.bottom()));
        for (std::size_t card = 0; card < cards; ++card) {
            painter.setBrush(card_colour(card));
            painter.setPen(QPen(colours.background, 1));
            painter.drawEllipse(QPointF(cx, y_of(plan_->line(*cursor_, card).debt.to_double())), line / 4,
                                line / 4);
        }
    }
    painter.restore();
    return plot;
}

std::optional<std::size_t> PlanChart::month_at(double x) const {
    if (!plan_ || plan_->month_count() == 0 || shown_plot_.width() <= 0) return std::nullopt;
    const std::size_t months = plan_->month_count();
    if (months == 1) return 0;
    const double fraction = std::clamp((x - shown_plot_.left()) / shown_plot_.width(), 0.0, 1.0);
    return std::size_t(std::llround(fraction * double(months - 1)));
}

void PlanChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    shown_plot_ = paint(painter, rect(), screen_colours(palette()), true);
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void PlanChart::mouseMoveEvent(QMouseEvent* event) {
    if (const auto month = month_at(event->position().x())) set_cursor(month);
    QWidget::mouseMoveEvent(event);
}

void PlanChart::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    mouseMoveEvent(event);
}

void PlanChart::keyPressEvent(QKeyEvent* event) {
    if (!plan_ || plan_->month_count() == 0) return QWidget::keyPressEvent(event);
    const std::size_t last = plan_->month_count() - 1;
    switch (event->key()) {
        case Qt::Key_Left:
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

// ---------------------------------------------------------------------------------------------
// The save dialog

namespace {

struct FormatText {
    SaveFormat format;
    const char* filter;
    const char* suffix;
};

constexpr FormatText format_texts[] = {
    {SaveFormat::csv, "CSV for spreadsheets (*.csv)", "csv"},
    {SaveFormat::png, "PNG picture of the chart (*.png)", "png"},
    {SaveFormat::pdf, "PDF document (*.pdf)", "pdf"},
};

const FormatText& format_text(SaveFormat format) {
    return *std::find_if(std::begin(format_texts), std::end(format_texts),
                         [format](const FormatText& text) { return text.format == format; });
}

}  // namespace

std::optional<SaveChooser::Choice> DialogSaveChooser::choose(QWidget* parent, const QString& suggested_name,
                                                             const std::vector<SaveFormat>& formats) {
    QStringList filters;
    for (const SaveFormat format : formats) filters << QString::fromLatin1(format_text(format).filter);
    QString selected = filters.value(0);
    QString path =
        QFileDialog::getSaveFileName(parent, QStringLiteral("Save the payoff plan"), suggested_name,
                                     filters.join(QStringLiteral(";;")), &selected);
    if (path.isEmpty()) return std::nullopt;
    // The file's own suffix decides where it names an offered kind; otherwise the filter does.
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const SaveFormat format : formats)
        if (suffix == QLatin1String(format_text(format).suffix)) return Choice{path, format};
    for (const SaveFormat format : formats) {
        if (selected == QLatin1String(format_text(format).filter))
            return Choice{path + QLatin1Char('.') + QLatin1String(format_text(format).suffix), format};
    }
    return Choice{path + QStringLiteral(".csv"), SaveFormat::csv};
}

// ---------------------------------------------------------------------------------------------
// The window

PlanWindow::PlanWindow(SaveChooser& chooser, window_kit::MessagePresenter& presenter, QWidget* parent)
    : QWidget(parent), chooser_(chooser), presenter_(presenter) {
    window_kit::expose_as_window(*this);
    setObjectName(QStringLiteral("PlanWindow"));
    setWindowTitle(QString::fromLatin1(plan_window_caption));

    headline_label_ = new QLabel(this);
    headline_label_->setObjectName(QStringLiteral("headline"));
    headline_label_->setWordWrap(true);
    headline_label_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    headline_label_->setFocusPolicy(Qt::StrongFocus);
    headline_label_->setAccessibleName(QStringLiteral("What the plan comes to"));
    QFont bold = headline_label_->font();
    bold.setBold(true);
    headline_label_->setFont(bold);

    chart_ = new PlanChart(this);
    cursor_label_ = new QLabel(this);
    cursor_label_->setObjectName(QStringLiteral("cursor_figures"));
    cursor_label_->setWordWrap(true);
    cursor_label_->setAccessibleName(QStringLiteral("Figures of the month under the cursor"));
    cursor_label_->setText(
        QStringLiteral("Point at the chart, or use the Left and Right keys, to see a month's figures."));

    model_ = new PlanTableModel(this);
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("table"));
    table_->setModel(model_);
    table_->setAccessibleName(QStringLiteral("Table of the plan, one row per month"));
    table_->setAccessibleDescription(
        QStringLiteral("Ctrl+C copies the selected cells, or the whole table, as "
                       "tab-separated text for a spreadsheet"));
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->setSelectionBehavior(QAbstractItemView::SelectItems);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setTabKeyNavigation(false);
    auto* copy = new QAction(QStringLiteral("Copy"), table_);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, &PlanWindow::copy_table);
    table_->addAction(copy);

    save_button_ = new QPushButton(QStringLiteral("Save..."), this);
    save_button_->setObjectName(QStringLiteral("save"));
    save_button_->setAccessibleName(QStringLiteral("Save... the plan as CSV, PNG or PDF"));
    save_button_->setToolTip(QStringLiteral("Save the plan as CSV, PNG or PDF (Ctrl+S)"));
    close_button_ = new QPushButton(QStringLiteral("Close"), this);
    close_button_->setObjectName(QStringLiteral("close"));
    close_button_->setAccessibleName(QStringLiteral("Close the payoff plan"));
    close_button_->setToolTip(QStringLiteral("Close this window (Esc)"));
    window_kit::press_on_enter(*save_button_);
    window_kit::press_on_enter(*close_button_);
    connect(save_button_, &QPushButton::clicked, this, &PlanWindow::save);
    connect(close_button_, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save_button_);
    buttons->addWidget(close_button_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headline_label_);
    layout->addWidget(chart_, 3);
    layout->addWidget(cursor_label_);
    layout->addWidget(table_, 2);
    layout->addLayout(buttons);
    setTabOrder(headline_label_, chart_);
    setTabOrder(chart_, table_);
    setTabOrder(table_, save_button_);
    setTabOrder(save_button_, close_button_);

    connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this, &PlanWindow::save);
    // F1, Ctrl+Q, and Esc and Ctrl+W to close, as in the program's other windows.
    window_kit::install_standard_keys(*this, program_about(), window_kit::WindowRole::secondary);
    connect(chart_, &PlanChart::cursor_moved, this, &PlanWindow::show_cursor);
    new window_kit::FocusRing(*this);
    resize(760, 640);
    show_refusal(QStringLiteral("No plan has been worked out yet."));
}

PlanWindow::~PlanWindow() {
    // The children outlive the plan, which goes first as a member; closing asks the table for its
    // headings once more.
    chart_->set_plan(nullptr);
    model_->set_plan(nullptr);
}

QString PlanWindow::headline() const { return headline_; }

void PlanWindow::show_report(const std::filesystem::path& report) {
    Plan plan;
    std::string err;
    if (!read_report(report, plan, err)) return show_refusal(text_of(err));
    show_plan(std::move(plan));
}

void PlanWindow::show_plan(Plan plan) {
    PlanSummary summary;
    std::string err;
    if (!summarize(plan, summary, err)) return show_refusal(text_of(err));
    chart_->set_plan(nullptr);
    model_->set_plan(nullptr);
    plan_ = std::move(plan);
    headline_ = text_of(plan_headline(*plan_, summary));
    headline_label_->setText(headline_);
    const bool charted = !plan_->never_pays_off && plan_->month_count() > 0 && !plan_->cards.empty();
    chart_->set_plan(charted ? &*plan_ : nullptr);
    chart_->setVisible(charted);
    chart_->setAccessibleDescription(headline_);
    cursor_label_->setVisible(charted);
    model_->set_plan(&*plan_);
    // Sized from the headings and the first month, whose debts are the largest, not from every
    // row: a long plan has tens of thousands.
    const QFontMetrics metrics(table_->font());
    for (int column = 0; column < model_->columnCount(); ++column) {
        const int heading =
            metrics.horizontalAdvance(model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
        const int cell = model_->rowCount() > 0
                             ? metrics.horizontalAdvance(model_->index(0, column).data().toString())
                             : 0;
        table_->setColumnWidth(column, std::max(heading, cell) + metrics.height() * 2);
    }
    table_->verticalHeader()->setDefaultSectionSize(metrics.height() + metrics.height() / 2);
    save_button_->setEnabled(true);
}

void PlanWindow::show_refusal(const QString& why) {
    chart_->set_plan(nullptr);
    model_->set_plan(nullptr);
    plan_.reset();
    headline_ = QStringLiteral("There is no chart of this run. ") + why;
    headline_label_->setText(headline_);
    chart_->setVisible(false);
    chart_->setAccessibleDescription(headline_);
    cursor_label_->setVisible(false);
    save_button_->setEnabled(false);
}

void PlanWindow::show_cursor(std::size_t month) {
    if (!plan_) return;
    QStringList cards;
    for (std::size_t card = 0; card < plan_->cards.size(); ++card) {
        const CardMonth& line = plan_->line(month, card);
        cards << QStringLiteral("%1 owes %2 and pays %3")
                     .arg(short_name(plan_->cards[card]), money(line.debt), money(line.payment));
    }
    const MonthTotals& totals = plan_->months[month];
    cursor_label_->setText(
        QStringLiteral("Month %1: %2. Interest %3, accumulated %4.")
            .arg(month + 1)
            .arg(cards.join(QStringLiteral("; ")), money(totals.interest), money(totals.accumulated)));
    const QModelIndex row = model_->index(int(month), 0);
    table_->selectionModel()->setCurrentIndex(row, QItemSelectionModel::NoUpdate);
    table_->scrollTo(row);
}

void PlanWindow::copy_table() const {
    const auto& table = model_->table();
    if (!table) return;
    std::size_t first_row = 0, end_row = table->row_count(), first_column = 0,
                end_column = table->column_count();
    const QModelIndexList selected = table_->selectionModel()->selectedIndexes();
    if (!selected.isEmpty()) {
        first_row = end_row;
        first_column = end_column;
        end_row = end_column = 0;
        for (const QModelIndex& index : selected) {
            first_row = std::min(first_row, std::size_t(index.row()));
            end_row = std::max(end_row, std::size_t(index.row()) + 1);
            first_column = std::min(first_column, std::size_t(index.column()));
            end_column = std::max(end_column, std::size_t(index.column()) + 1);
        }
    }
    QGuiApplication::clipboard()->setText(
        text_of(table->tab_separated(first_row, end_row, first_column, end_column)));
}

void PlanWindow::save() {
    if (!plan_) return;
    std::vector<SaveFormat> formats{SaveFormat::csv, SaveFormat::png, SaveFormat::pdf};
    if (!chart_->isVisibleTo(this)) formats = {SaveFormat::csv, SaveFormat::pdf};
    const auto choice = chooser_.choose(this, QStringLiteral("payoff_plan.csv"), formats);
    if (!choice) return;
    if (QString err; !save_to(*choice, err))
        presenter_.show_message(this, QString::fromLatin1(plan_window_caption),
                                QStringLiteral("The plan could not be saved.\n\n%1").arg(err));
}

bool PlanWindow::save_to(const SaveChooser::Choice& choice, QString& err) const {
    if (!plan_) {
        err = QStringLiteral("There is no plan to save.");
        return false;
    }
    const std::filesystem::path path(choice.path.toStdU16String());
    std::string failure;
    bool saved = false;
    switch (choice.format) {
        case SaveFormat::csv:
            saved = write_plan_csv(path, *plan_, failure);
            break;
        case SaveFormat::png: {
            // Twice the screen's own scale, for a crisp picture in documents and on finer screens.
            const QByteArray png = chart_png(2 * devicePixelRatioF());
            saved =
                !png.isEmpty() &&
                platform::replace_file(path, std::string_view(png.data(), std::size_t(png.size())), failure);
            if (png.isEmpty()) failure = "The chart could not be made into a PNG picture.";
            break;
        }
        case SaveFormat::pdf: {
            const QByteArray pdf = plan_pdf();
            saved =
                !pdf.isEmpty() &&
                platform::replace_file(path, std::string_view(pdf.data(), std::size_t(pdf.size())), failure);
            if (pdf.isEmpty()) failure = "The plan could not be made into a PDF document.";
            break;
        }
    }
    if (!saved) err = text_of(failure);
    return saved;
}

QByteArray PlanWindow::chart_png(qreal scale) const {
    if (!plan_ || !chart_->isVisibleTo(this)) return {};
    const QSize size =
        chart_->width() >= chart_->minimumSizeHint().width() ? chart_->size() : chart_->sizeHint();
    QImage image(size * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    {
        QPainter painter(&image);
        painter.setFont(chart_->font());
        chart_->paint(painter, QRectF(QPointF(0, 0), QSizeF(size)), paper_colours, false);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return {};
    return bytes;
}

QByteArray PlanWindow::plan_pdf() const {
    if (!plan_) return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) return {};
    {
        QPdfWriter writer(&buffer);
        // The paper of the user's country: Letter where inches are used, A4 elsewhere.
        const QLocale::MeasurementSystem system = QLocale().measurementSystem();
        writer.setPageSize(QPageSize(system == QLocale::MetricSystem ? QPageSize::A4 : QPageSize::Letter));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        writer.setResolution(96);
        writer.setTitle(QString::fromLatin1(plan_window_caption));
        writer.setCreator(QStringLiteral("mervak_win"));
        QPainter painter;
        if (!painter.begin(&writer)) return {};
        QFont font = painter.font();
        font.setPointSizeF(9);
        painter.setFont(font);
        const QRectF page(QPointF(0, 0), QSizeF(writer.width(), writer.height()));
        const QFontMetricsF metrics(font, &writer);
        const double line = metrics.height() * 1.2;
        QRectF used = painter.boundingRect(page, Qt::TextWordWrap, headline_);
        painter.drawText(page, Qt::TextWordWrap, headline_);
        double y = used.bottom() + line;
        if (chart_->isVisibleTo(this)) {
            const QRectF area(0, y, page.width(), page.height() * 0.45);
            chart_->paint(painter, area, paper_colours, false);
            y = area.bottom() + line;
        }
        const PlanTable& table = *model_->table();
        const double column_width = page.width() / double(table.column_count());
        const auto draw_row = [&](auto&& text) {
            for (std::size_t column = 0; column < table.column_count(); ++column)
                painter.drawText(QRectF(column * column_width, y, column_width - 4, line),
                                 Qt::AlignRight | Qt::AlignVCenter,
                                 metrics.elidedText(text(column), Qt::ElideRight, column_width - 4));
            y += line;
        };
        const auto heading = [&](std::size_t column) { return text_of(table.heading(column)); };
        draw_row(heading);
        for (std::size_t row = 0; row < table.row_count(); ++row) {
            if (y + line > page.bottom()) {
                if (!writer.newPage()) return {};
                y = 0;
                draw_row(heading);
            }
            draw_row([&](std::size_t column) { return QString::fromStdString(table.cell(row, column)); });
        }
        if (!painter.end()) return {};
    }
    return bytes;
}

}  // namespace mervak_win
