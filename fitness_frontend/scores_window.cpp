#include "fitness_frontend/scores_window.h"

#include <filesystem>
#include <string>
#include <utility>

#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "fitness_frontend/program_about.h"
#include "fitness_frontend/scores_pdf.h"
#include "platform/file_replace.h"
#include "window_kit/message_presenter.h"
#include "window_kit/results_table.h"
#include "window_kit/save_progress.h"
#include "window_kit/window_access.h"

namespace vemo_gui {

namespace {

QString text_of(const std::string& bytes) { return QString::fromUtf8(bytes.data(), qsizetype(bytes.size())); }

const std::vector<window_kit::FileKind> file_kinds{
    {QStringLiteral("CSV for spreadsheets (*.csv)"), QStringLiteral("csv")},
    {QStringLiteral("PDF document with a score card per person (*.pdf)"), QStringLiteral("pdf")},
};

QString summary_of(const fitness_scores::Scores& scores) {
    const std::size_t persons = scores.report.persons.size();
    const std::size_t scored = scores.report.scored_count();
    // A stopped roster says where, rather than count the persons it read as the whole roster.
    QString text = persons == 1
                       ? QStringLiteral("1 person on the roster, %1 scored.").arg(scored)
                       : QStringLiteral("%1 persons on the roster, %2 scored.").arg(persons).arg(scored);
    if (const std::optional<std::string> stop = fitness_scores::stop_text(scores)) text = text_of(*stop);
    text += scores.capped ? QStringLiteral(" Points capped at 100 per event.")
                          : QStringLiteral(" Points not capped at 100.");
    return text;
}

}  // namespace

std::optional<window_kit::SavePlace> DialogScoresSaveChooser::choose(
    QWidget* parent, const QString& suggested_name, const std::vector<window_kit::FileKind>& kinds) {
    return window_kit::ask_save_place(parent, QStringLiteral("Save the scores"), suggested_name, kinds);
}

ScoresWindow::ScoresWindow(ScoresSaveChooser& chooser, window_kit::MessagePresenter& presenter,
                           QWidget* parent)
    : QWidget(parent), chooser_(chooser), presenter_(presenter) {
    window_kit::expose_as_window(*this);
    setObjectName(QStringLiteral("ScoresWindow"));
    setWindowTitle(QString::fromLatin1(scores_window_caption));
    make_parts();
    place_parts();
    connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this, &ScoresWindow::save);
    // F1, Ctrl+Q, and Esc and Ctrl+W to close, as in the program's other windows.
    window_kit::install_standard_keys(*this, program_about(), window_kit::WindowRole::secondary);
    new window_kit::FocusRing(*this);
    resize(760, 600);
    show_refusal(QStringLiteral("No roster has been scored yet."));
}

void ScoresWindow::make_parts() {
    summary_label_ = new QLabel(this);
    summary_label_->setObjectName(QStringLiteral("summary"));
    summary_label_->setWordWrap(true);
    summary_label_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    summary_label_->setFocusPolicy(Qt::StrongFocus);
    summary_label_->setAccessibleName(QStringLiteral("What the scores come to"));
    QFont bold = summary_label_->font();
    bold.setBold(true);
    summary_label_->setFont(bold);

    chart_ = new ScoresChart(this);
    table_ = new window_kit::ResultsView(this);
    table_->setObjectName(QStringLiteral("table"));
    table_->setAccessibleName(QStringLiteral("Table of the scores, one row per person"));
    connect(&table_->results(), &QAbstractItemModel::layoutChanged, this,
            &ScoresWindow::follow_the_table_order);

    average_label_ = new QLabel(this);
    average_label_->setObjectName(QStringLiteral("average"));
    average_label_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    average_label_->setFocusPolicy(Qt::StrongFocus);
    average_label_->setAccessibleName(QStringLiteral("The roster's average"));
    average_label_->setFont(bold);

    save_button_ = new QPushButton(QStringLiteral("Save..."), this);
    save_button_->setObjectName(QStringLiteral("save"));
    save_button_->setAccessibleName(QStringLiteral("Save... the scores as CSV or PDF"));
    save_button_->setToolTip(
        QStringLiteral("Save the scores as CSV, or as PDF with a score card per person (Ctrl+S)"));
    close_button_ = new QPushButton(QStringLiteral("Close"), this);
    close_button_->setObjectName(QStringLiteral("close"));
    close_button_->setAccessibleName(QStringLiteral("Close the scores"));
    close_button_->setToolTip(QStringLiteral("Close this window (Esc)"));
    window_kit::press_on_enter(*save_button_);
    window_kit::press_on_enter(*close_button_);
    connect(save_button_, &QPushButton::clicked, this, &ScoresWindow::save);
    connect(close_button_, &QPushButton::clicked, this, &QWidget::close);
}

void ScoresWindow::place_parts() {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save_button_);
    buttons->addWidget(close_button_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_label_);
    layout->addWidget(chart_, 2);
    layout->addWidget(table_, 3);
    layout->addWidget(average_label_);
    layout->addLayout(buttons);
    setTabOrder(summary_label_, table_);
    setTabOrder(table_, average_label_);
    setTabOrder(average_label_, save_button_);
    setTabOrder(save_button_, close_button_);
}

QString ScoresWindow::summary() const { return summary_label_->text(); }
QString ScoresWindow::average() const { return average_label_->text(); }

void ScoresWindow::show_scores(std::shared_ptr<const fitness_scores::Scores> scores) {
    // A save of the scores shown before would otherwise mix the two runs.
    if (progress_) progress_->stop();
    scores_ = std::move(scores);
    summary_label_->setText(summary_of(*scores_));
    average_label_->setText(text_of(scores_average_text(scores_->report)));
    table_->set_table(scores_table(scores_));
    follow_the_table_order();
    chart_->setVisible(true);
    chart_->setAccessibleDescription(average_label_->text());
    average_label_->setVisible(true);
    save_button_->setEnabled(true);
}

void ScoresWindow::show_refusal(const QString& why) {
    if (progress_) progress_->stop();
    scores_.reset();
    chart_->set_report(nullptr);
    table_->set_table({});
    summary_label_->setText(QStringLiteral("There are no scores of this run. ") + why);
    chart_->setVisible(false);
    average_label_->setVisible(false);
    save_button_->setEnabled(false);
}

void ScoresWindow::follow_the_table_order() {
    if (scores_) chart_->set_report(&scores_->report, table_->results().rows());
}

void ScoresWindow::save() {
    // A save under way lets the window answer keys: Ctrl+S again must not start a second one.
    if (!scores_ || progress_) return;
    const auto place = chooser_.choose(this, QStringLiteral("scores.csv"), file_kinds);
    if (!place) return;
    if (QString err; !save_to(place->path, ScoresFormat(place->kind), err) && !err.isEmpty())
        presenter_.show_message(this, QString::fromLatin1(scores_window_caption),
                                QStringLiteral("The scores could not be saved.\n\n%1").arg(err));
}

void ScoresWindow::set_save_pace(std::size_t slice_rows, int show_after_ms) {
    slice_rows_ = slice_rows;
    show_progress_after_ms_ = show_after_ms;
}

bool ScoresWindow::save_to(const QString& path, ScoresFormat kind, QString& err) {
    if (!scores_ || progress_) {
        err = scores_ ? QStringLiteral("The scores are being saved already.")
                      : QStringLiteral("There are no scores to save.");
        return false;
    }
    const window_kit::ResultsModel& results = table_->results();
    std::string bytes;
    std::string failure;
    if (kind == ScoresFormat::csv) {
        bytes = results.table().csv(results.rows());
    } else {
        window_kit::SaveProgress progress(
            this, QStringLiteral("Saving %1...").arg(QFileInfo(path).fileName()), show_progress_after_ms_);
        progress_ = &progress;
        const QByteArray pdf_bytes = pdf(&progress);
        progress_ = nullptr;
        // Nothing is written once the save has ended early; Cancel asked for that, so it says nothing.
        if (progress.cancelled() || progress.stopped()) {
            err = progress.cancelled()
                      ? QString()
                      : QStringLiteral("New scores came while the last were being saved; nothing was saved.");
            return false;
        }
        bytes.assign(pdf_bytes.constData(), std::size_t(pdf_bytes.size()));
        if (bytes.empty()) failure = "The scores could not be made into a PDF document.";
    }
    if (failure.empty() &&
        platform::replace_file(std::filesystem::path(path.toStdU16String()), bytes, failure))
        return true;
    err = text_of(failure);
    return false;
}

QByteArray ScoresWindow::pdf(window_kit::SaveProgress* progress) const {
    if (!scores_) return {};
    // The scores and their order held here: while the windows turn between slices, the next run's
    // may replace those shown.
    const std::shared_ptr<const fitness_scores::Scores> scores = scores_;
    const std::vector<std::size_t> rows = table_->results().rows();
    std::function<bool(std::size_t, std::size_t)> steps;
    if (progress)
        steps = [progress](std::size_t done, std::size_t total) { return progress->step(done, total); };
    return scores_pdf(*scores, rows, steps, slice_rows_);
}

void ScoresWindow::closeEvent(QCloseEvent* event) {
    // Closing the window during a save is taken as its Cancel.
    if (progress_) progress_->cancel();
    QWidget::closeEvent(event);
}

}  // namespace vemo_gui
