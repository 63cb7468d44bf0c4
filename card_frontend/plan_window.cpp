#include "card_frontend/plan_window.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "card_frontend/plan_pdf.h"
#include "card_frontend/program_about.h"
#include "card_plan/plan_export.h"
#include "platform/file_replace.h"
#include "window_kit/message_presenter.h"
#include "window_kit/results_table.h"
#include "window_kit/window_access.h"

namespace mervak_win {

namespace {

QString text_of(const std::string& bytes) { return QString::fromUtf8(bytes.data(), qsizetype(bytes.size())); }

QString money(const Hundredths& amount) {
    return QStringLiteral("$") + QString::fromStdString(amount.text());
}

}  // namespace

PlanWindow::PlanWindow(SaveChooser& chooser, window_kit::MessagePresenter& presenter, QWidget* parent)
    : QWidget(parent), chooser_(chooser), presenter_(presenter) {
    window_kit::expose_as_window(*this);
    setObjectName(QStringLiteral("PlanWindow"));
    setWindowTitle(QString::fromLatin1(plan_window_caption));
    make_headline();
    make_chart();
    make_table();
    make_buttons();
    place_parts();
    connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this, &PlanWindow::save);
    // F1, Ctrl+Q, and Esc and Ctrl+W to close, as in the program's other windows.
    window_kit::install_standard_keys(*this, program_about(), window_kit::WindowRole::secondary);
    new window_kit::FocusRing(*this);
    resize(760, 640);
    show_refusal(QStringLiteral("No plan has been worked out yet."));
}

void PlanWindow::make_headline() {
    headline_label_ = new QLabel(this);
    headline_label_->setObjectName(QStringLiteral("headline"));
    headline_label_->setWordWrap(true);
    headline_label_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    headline_label_->setFocusPolicy(Qt::StrongFocus);
    headline_label_->setAccessibleName(QStringLiteral("What the plan comes to"));
    QFont bold = headline_label_->font();
    bold.setBold(true);
    headline_label_->setFont(bold);
}

void PlanWindow::make_chart() {
    chart_ = new PlanChart(this);
    cursor_label_ = new QLabel(this);
    cursor_label_->setObjectName(QStringLiteral("cursor_figures"));
    cursor_label_->setWordWrap(true);
    cursor_label_->setAccessibleName(QStringLiteral("Figures of the month under the cursor"));
    cursor_label_->setText(
        QStringLiteral("Point at the chart, or use the Left and Right keys, to see a month's figures."));
    connect(chart_, &PlanChart::cursor_moved, this, &PlanWindow::show_cursor);
}

void PlanWindow::make_table() {
    table_ = new window_kit::ResultsView(this);
    table_->setObjectName(QStringLiteral("table"));
    table_->setAccessibleName(QStringLiteral("Table of the plan, one row per month"));
}

void PlanWindow::make_buttons() {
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
}

void PlanWindow::place_parts() {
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
}

QString PlanWindow::headline() const { return headline_; }

QTableView* PlanWindow::table() const { return table_; }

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
    plan_ = std::make_shared<const Plan>(std::move(plan));
    headline_ = text_of(plan_headline(*plan_, summary));
    headline_label_->setText(headline_);
    const bool charted = !plan_->never_pays_off && plan_->month_count() > 0 && !plan_->cards.empty();
    chart_->set_plan(charted ? plan_ : nullptr);
    chart_->setVisible(charted);
    chart_->setAccessibleDescription(headline_);
    cursor_label_->setVisible(charted);
    table_->set_table(plan_table(plan_));
    save_button_->setEnabled(true);
}

void PlanWindow::show_refusal(const QString& why) {
    plan_.reset();
    chart_->set_plan(nullptr);
    table_->set_table({});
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
    const QModelIndex row = table_->model()->index(int(month), 0);
    table_->selectionModel()->setCurrentIndex(row, QItemSelectionModel::NoUpdate);
    table_->scrollTo(row);
}

void PlanWindow::copy_table() const {
    if (plan_) table_->copy();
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

QByteArray PlanWindow::file_bytes(SaveFormat format, std::string& failure) const {
    QByteArray bytes;
    switch (format) {
        case SaveFormat::csv: {
            const window_kit::ResultsModel& results = table_->results();
            const std::string csv = results.table().csv(results.rows());
            bytes = QByteArray(csv.data(), qsizetype(csv.size()));
            break;
        }
        case SaveFormat::png:
            // Twice the screen's own scale, for a crisp picture in documents and on finer screens.
            bytes = chart_png(2 * devicePixelRatioF());
            if (bytes.isEmpty()) failure = "The chart could not be made into a PNG picture.";
            break;
        case SaveFormat::pdf:
            bytes = plan_pdf();
            if (bytes.isEmpty()) failure = "The plan could not be made into a PDF document.";
            break;
    }
    return bytes;
}

bool PlanWindow::save_to(const SaveChooser::Choice& choice, QString& err) const {
    if (!plan_) {
        err = QStringLiteral("There is no plan to save.");
        return false;
    }
    std::string failure;
    const QByteArray bytes = file_bytes(choice.format, failure);
    if (failure.empty() &&
        platform::replace_file(std::filesystem::path(choice.path.toStdU16String()),
                               std::string_view(bytes.data(), std::size_t(bytes.size())), failure))
        return true;
    err = text_of(failure);
    return false;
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
    const window_kit::ResultsModel& results = table_->results();
    return mervak_win::plan_pdf(headline_, chart_->isVisibleTo(this) ? chart_ : nullptr, results.table(),
                                results.rows());
}

}  // namespace mervak_win
