#include "card_frontend/plan_window.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <QBuffer>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWindow>

#include "card_frontend/plan_pdf.h"
#include "card_frontend/program_about.h"
#include "card_plan/plan_export.h"
#include "window_kit/message_presenter.h"
#include "window_kit/results_table.h"
#include "window_kit/save_progress.h"
#include "window_kit/window_access.h"

namespace mervak_win {

namespace {

QString text_of(const std::string& bytes) { return QString::fromUtf8(bytes.data(), qsizetype(bytes.size())); }

QString money(const card_plan::Hundredths& amount) {
    return QStringLiteral("$") + QString::fromStdString(amount.text());
}

// The Extra each month box. A spin box drops a keystroke that would pass its largest amount, so
// that 99999999 typed becomes 9999999 without a word; here the typed digits stay until the typing
// ends, and are then refused (`refused` is told them) and the amount before the typing kept.
class ExtraBox final : public QSpinBox {
public:
    using QSpinBox::QSpinBox;
    std::function<void(const QString& digits)> refused;

protected:
    QValidator::State validate(QString& text, int& position) const override {
        const QValidator::State state = QSpinBox::validate(text, position);
        return state == QValidator::Invalid && !beyond_range(text).isEmpty() ? QValidator::Intermediate
                                                                             : state;
    }
    void fixup(QString& text) const override {
        if (const QString digits = beyond_range(text); !digits.isEmpty() && refused) refused(digits);
        QSpinBox::fixup(text);
    }

private:
    // The digits of `text` when it is a whole amount larger than the box takes; empty otherwise.
    QString beyond_range(const QString& text) const {
        QString digits = text.startsWith(prefix()) ? text.mid(prefix().size()) : text;
        digits = digits.trimmed().remove(locale().groupSeparator());
        if (digits.isEmpty() ||
            !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return {};
        bool fits = false;
        const qlonglong amount = digits.toLongLong(&fits);
        return !fits || amount > maximum() ? digits : QString();
    }
};

}  // namespace

PlanWindow::PlanWindow(SaveChooser& chooser, window_kit::MessagePresenter& presenter, QWidget* parent,
                       RunMaker make_run)
    : QWidget(parent),
      chooser_(chooser),
      presenter_(presenter),
      saver_(*this, QStringLiteral("The plan is being saved already."),
             QStringLiteral("A new plan came while the last one was being saved; nothing was saved.")) {
    window_kit::expose_as_window(*this);
    setObjectName(QStringLiteral("PlanWindow"));
    setWindowTitle(QString::fromLatin1(plan_window_caption));
    // The engine that the batch file runs lies beside this program.
    if (!make_run) make_run = engine_run_maker(QCoreApplication::applicationDirPath().toStdU16String());
    what_if_ = new PlanWhatIf(std::move(make_run), this);
    connect(what_if_, &PlanWhatIf::changed, this, [this] {
        show_headline();
        chart_->set_what_if(what_if_->what_if_debts(), what_if_->extra());
    });
    make_headline();
    make_chart();
    make_table();
    make_buttons();
    place_parts();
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
    // A word longer than the window (a long name in a sentence, a folder in a failure) is cut
    // rather than widening the window past the screen.
    headline_label_->setMinimumWidth(240);
    headline_label_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    headline_label_->setFocusPolicy(Qt::StrongFocus);
    headline_label_->setAccessibleName(QStringLiteral("What the plan comes to"));
    QFont bold = headline_label_->font();
    bold.setBold(true);
    headline_label_->setFont(bold);
    auto* extra_box = new ExtraBox(this);
    extra_box_ = extra_box;
    extra_box_->setObjectName(QStringLiteral("extra"));
    extra_box_->setRange(0, int(card_plan::largest_whole_dollars));
    // Asked once the amount is typed, not for each digit on the way (2, 25, 250).
    extra_box_->setKeyboardTracking(false);
    extra_box_->setPrefix(QStringLiteral("$"));
    extra_box_->setAccessibleName(QStringLiteral("Extra each month, in whole dollars"));
    extra_box_->setToolTip(
        QStringLiteral("How much sooner and cheaper the debt is gone with this much more each month"));
    extra_box_->setEnabled(false);
    extra_refusal_ = new QLabel(this);
    extra_refusal_->setObjectName(QStringLiteral("extra_refusal"));
    extra_refusal_->setWordWrap(true);
    extra_refusal_->setVisible(false);
    extra_box->refused = [this](const QString& digits) {
        extra_refusal_->setText(
            QStringLiteral("Extra each month takes $0 to $%1; $%2 was not taken, and it stays $%3.")
                .arg(extra_box_->maximum())
                .arg(digits)
                .arg(extra_box_->value()));
        extra_refusal_->setVisible(true);
    };
    connect(extra_box_, &QSpinBox::valueChanged, this, [this](int dollars) {
        extra_refusal_->setVisible(false);
        what_if_->set_extra(dollars);
    });
}

void PlanWindow::make_chart() {
    chart_ = new PlanChart(this);
    cursor_label_ = new QLabel(this);
    cursor_label_->setObjectName(QStringLiteral("cursor_figures"));
    cursor_label_->setWordWrap(true);
    cursor_label_->setMinimumWidth(240);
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
    buttons_ = window_kit::save_buttons(*this, QStringLiteral("Save... the plan as CSV, PNG or PDF"),
                                        QStringLiteral("Save the plan as CSV, PNG or PDF (Ctrl+S)"),
                                        QStringLiteral("Close the payoff plan"), [this] { save(); });
}

void PlanWindow::place_parts() {
    auto* extra = new QHBoxLayout;
    auto* extra_label = new QLabel(QStringLiteral("&Extra each month:"), this);
    extra_label->setBuddy(extra_box_);
    extra->addWidget(extra_label);
    extra->addWidget(extra_box_);
    extra->addWidget(extra_refusal_, 1);
    extra->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headline_label_);
    layout->addLayout(extra);
    layout->addWidget(chart_, 3);
    layout->addWidget(cursor_label_);
    layout->addWidget(table_, 2);
    layout->addLayout(buttons_.row);
    setTabOrder(headline_label_, extra_box_);
    setTabOrder(extra_box_, chart_);
    setTabOrder(chart_, table_);
    setTabOrder(table_, buttons_.save);
    setTabOrder(buttons_.save, buttons_.close);
}

QString PlanWindow::headline() const { return headline_; }

QString PlanWindow::shown_headline(const card_plan::Plan& plan, const std::string& headline,
                                   const std::string& negative) {
    // The lines after the first name the cards in order, each starting with its name.
    QStringList lines = text_of(headline).split(u'\n');
    for (std::size_t card = 0; card < plan.cards.size() && card + 1 < std::size_t(lines.size()); ++card) {
        QString& line = lines[qsizetype(card + 1)];
        line = window_kit::short_group_name(plan.cards, card) + line.mid(text_of(plan.cards[card]).size());
    }
    if (!negative.empty()) lines.prepend(text_of(negative));
    return lines.join(u'\n');
}

QTableView* PlanWindow::table() const { return table_; }

void PlanWindow::show_report(const std::filesystem::path& report, std::optional<PlanSource> source) {
    card_plan::Plan plan;
    std::string err;
    if (!card_plan::read_report(report, plan, err)) return show_refusal(text_of(err));
    show_plan(std::move(plan), std::move(source));
}

void PlanWindow::show_plan(card_plan::Plan plan, std::optional<PlanSource> source) {
    // A save of the plan shown before would otherwise mix the two plans.
    saver_.stop();
    card_plan::PlanSummary summary;
    std::string err;
    if (!card_plan::summarize(plan, summary, err)) return show_refusal(text_of(err));
    plan_ = std::make_shared<const card_plan::Plan>(std::move(plan));
    source_ = std::move(source);
    const QDate today = today_.value_or(QDate::currentDate());
    run_month_ = {today.year(), today.month()};
    previous_.clear();
    // Negative payments are no plan to follow: why they come first, before the plan in words.
    const std::string negative =
        source_ ? card_plan::negative_payment_reason(*plan_, source_->inputs) : std::string();
    const std::string headline = card_plan::plan_headline(*plan_, summary, run_month_);
    plan_words_ = text_of(negative.empty() ? headline : negative + "\n" + headline);
    shown_words_ = shown_headline(*plan_, headline, negative);
    const bool charted = !plan_->never_pays_off && plan_->month_count() > 0 && !plan_->cards.empty();
    chart_->set_plan(charted ? plan_ : nullptr);
    chart_->setVisible(charted);
    // Nothing of the plan before: the cursor's month, the table's selection and place.
    cursor_label_->setText(
        QStringLiteral("Point at the chart, or use the Left and Right keys, to see a month's figures."));
    cursor_label_->setVisible(charted);
    table_->set_table(card_plan::plan_table(plan_, run_month_));
    table_->clearSelection();
    table_->scrollToTop();
    buttons_.save->setEnabled(true);
    extra_box_->setEnabled(source_.has_value());
    what_if_->set_run_month(run_month_);
    what_if_->set_plan(card_plan::outcome_of(*plan_), source_);
}

void PlanWindow::show_previous(const QString& why) {
    if (!plan_) return;
    previous_ = QStringLiteral("This is the previous plan: the last run failed. %1").arg(why.simplified());
    show_headline();
}

void PlanWindow::show_headline() {
    if (!plan_) return;
    QStringList parts;
    if (!previous_.isEmpty()) parts << previous_;
    const QString lines = what_if_->lines();
    headline_ = (QStringList(parts) << plan_words_ << (lines.isEmpty() ? QStringList() : QStringList{lines}))
                    .join(u'\n');
    // On screen the cards' names are cut as in the legend; the whole names are read out.
    headline_label_->setText(
        (parts << shown_words_ << (lines.isEmpty() ? QStringList() : QStringList{lines})).join(u'\n'));
    headline_label_->setAccessibleDescription(headline_);
    headline_label_->setToolTip(headline_label_->text() == headline_ ? QString() : headline_);
    chart_->setAccessibleDescription(headline_);
}

void PlanWindow::show_refusal(const QString& why) {
    saver_.stop();
    plan_.reset();
    source_.reset();
    previous_.clear();
    what_if_->clear();
    chart_->set_plan(nullptr);
    table_->set_table({});
    headline_ = QStringLiteral("There is no chart of this run. ") + why;
    headline_label_->setText(headline_);
    chart_->setVisible(false);
    chart_->setAccessibleDescription(headline_);
    cursor_label_->setVisible(false);
    buttons_.save->setEnabled(false);
    extra_box_->setEnabled(false);
}

void PlanWindow::show_cursor(std::size_t month) {
    if (!plan_) return;
    QStringList cards;
    for (std::size_t card = 0; card < plan_->cards.size(); ++card) {
        const card_plan::CardMonth& line = plan_->line(month, card);
        cards << QStringLiteral("%1 owes %2 and pays %3")
                     .arg(window_kit::short_group_name(plan_->cards, card), money(line.debt),
                          money(line.payment));
    }
    const card_plan::MonthTotals& totals = plan_->months[month];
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
    // A save under way lets the window answer keys: Ctrl+S again must not start a second one.
    if (!plan_ || saving()) return;
    std::vector<SaveFormat> formats{SaveFormat::csv, SaveFormat::png, SaveFormat::pdf};
    if (!chart_->isVisibleTo(this)) formats = {SaveFormat::csv, SaveFormat::pdf};
    const auto choice = chooser_.choose(this, QStringLiteral("payoff_plan.csv"), formats);
    if (!choice) return;
    QString err;
    const window_kit::SaveResult result = save_to(*choice, err);
    window_kit::tell_save_result(presenter_, *this, QString::fromLatin1(plan_window_caption),
                                 QStringLiteral("The plan could not be saved."), result, err);
}

void PlanWindow::set_save_pace(std::size_t slice_rows, int show_after_ms) {
    slice_rows_ = slice_rows;
    saver_.set_show_after(show_after_ms);
}

QByteArray PlanWindow::file_bytes(SaveFormat format, window_kit::SaveProgress& progress,
                                  std::string& failure) const {
    // The chart is drawn in one go: at most the screen's size, it takes a moment.
    QByteArray bytes;
    switch (format) {
        case SaveFormat::csv: {
            const window_kit::ResultsModel& results = table_->results();
            // A plan that never pays off says so after its months, and what would pay it off.
            const std::string csv =
                results.table().csv(results.rows()) +
                card_plan::never_pays_off_csv_line(*plan_, what_if_->paying_sentence(), run_month_);
            bytes = QByteArray(csv.data(), qsizetype(csv.size()));
            break;
        }
        case SaveFormat::png:
            // Twice the screen's own scale, for a crisp picture in documents and on finer screens.
            bytes = chart_png(2 * devicePixelRatioF());
            if (bytes.isEmpty())
                failure = "The chart could not be made into a PNG picture: there may not be enough memory.";
            break;
        case SaveFormat::pdf:
            bytes = plan_pdf(&progress);
            if (bytes.isEmpty()) failure = "The plan could not be made into a PDF document.";
            break;
    }
    return bytes;
}

window_kit::SaveResult PlanWindow::save_to(const SaveChooser::Choice& choice, QString& err) {
    if (!plan_) {
        err = QStringLiteral("There is no plan to save.");
        return window_kit::SaveResult::failed;
    }
    const auto make = [this, &choice](window_kit::SaveProgress& progress, std::string& failure) {
        return file_bytes(choice.format, progress, failure);
    };
    return saver_.save(choice.path, make, err);
}

QByteArray PlanWindow::chart_png(qreal scale) const {
    if (!plan_ || !chart_->isVisibleTo(this)) return {};
    // The chart as the window shows it, never larger than the screen (keep_within_screen); a
    // picture that would still pass the bound is drawn at a smaller scale instead.
    const QSize size =
        chart_->width() >= chart_->minimumSizeHint().width() ? chart_->size() : chart_->sizeHint();
    const double pixels = double(size.width()) * size.height() * scale * scale;
    if (pixels > double(largest_png_pixels)) scale *= std::sqrt(double(largest_png_pixels) / pixels);
    QImage image(int(std::floor(size.width() * scale)), int(std::floor(size.height() * scale)),
                 QImage::Format_RGB32);
    if (image.isNull()) return {};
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

QByteArray PlanWindow::plan_pdf(window_kit::SaveProgress* progress) const {
    if (!plan_) return {};
    // Copies: while the windows turn between slices, a new plan may replace the table shown.
    const results::ResultsTable table = table_->results().table();
    const std::vector<std::size_t> rows = table_->results().rows();
    // The plan's own inputs on its first page, as the engine read them.
    QString text = headline_;
    if (source_) {
        text += QStringLiteral("\n\nComputed from:");
        for (const std::string& line : card_plan::input_lines(source_->inputs))
            text += QStringLiteral("\n") + text_of(line);
    }
    std::function<bool(std::size_t, std::size_t)> steps;
    if (progress)
        steps = [progress](std::size_t done, std::size_t total) { return progress->step(done, total); };
    return mervak_win::plan_pdf(text, chart_->isVisibleTo(this) ? chart_ : nullptr, table, rows, steps,
                                slice_rows_);
}

void PlanWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    keep_within_screen();
    if (QWindow* window = windowHandle())
        connect(window, &QWindow::screenChanged, this, &PlanWindow::keep_within_screen, Qt::UniqueConnection);
}

// A window dragged larger than its screen would make every picture of it as large (a PNG of a
// 30000-pixel window runs out of memory), and its buttons would lie off the screen.
void PlanWindow::keep_within_screen() {
    const QScreen* shown_on = screen();
    if (!shown_on) return;
    const QSize frame = frameGeometry().size() - geometry().size();
    const QSize room = (shown_on->availableGeometry().size() - frame).expandedTo(minimumSizeHint());
    setMaximumSize(room);
    if (width() > room.width() || height() > room.height()) resize(size().boundedTo(room));
}

void PlanWindow::closeEvent(QCloseEvent* event) {
    // Closing the window during a save is taken as its Cancel.
    saver_.cancel();
    QWidget::closeEvent(event);
}

}  // namespace mervak_win
