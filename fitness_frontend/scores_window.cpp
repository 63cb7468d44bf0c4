/*
 * Shows one run's scores in a window (a summary sentence, a chart of the totals, the table, the
 * average, and save and close buttons) and saves them as CSV or PDF. show_scores fills every part
 * and enables saving; show_refusal empties them and disables it, and the constructor starts in
 * that empty state. When the table's rows are laid out anew, the chart is given the table's row
 * order, and the CSV and the PDF are made in that same order. save asks the chooser for a place,
 * then save_to lets saver_ write the bytes, a PDF being made in slices with progress by
 * scores_pdf.
 */
#include "fitness_frontend/scores_window.h"

#include <filesystem>
#include <string>
#include <utility>

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "fitness_frontend/program_about.h"
#include "fitness_frontend/scores_pdf.h"
#include "window_kit/message_presenter.h"
#include "window_kit/results_table.h"
#include "window_kit/save_progress.h"
#include "window_kit/window_access.h"

namespace vemo_gui {

namespace {

QString text_of(const std::string& bytes) { return QString::fromUtf8(bytes.data(), qsizetype(bytes.size())); }

// Their order must match ScoresFormat, since save turns the chosen kind's index straight into that
// enum: 0 is CSV, 1 is PDF.
const std::vector<window_kit::FileKind> file_kinds{
    {QStringLiteral("CSV for spreadsheets (*.csv)"), QStringLiteral("csv")},
    {QStringLiteral("PDF document with a score card per person (*.pdf)"), QStringLiteral("pdf")},
};

// Three persons with two scored and no capping give "3 persons on the roster, 2 scored. Points not
// capped at 100."
QString summary_of(const fitness_scores::Scores& scores) {
    const std::size_t persons = scores.report.persons.size();
    const std::size_t scored = scores.report.scored_count();
    // A stopped roster says where, rather than count the persons it read as the whole roster.
    QString text = persons == 1
                       ? QStringLiteral("1 person on the roster, %1 scored.").arg(scored)
                       : QStringLiteral("%1 persons on the roster, %2 scored.").arg(persons).arg(scored);
    if (const std::optional<std::string> stop = fitness_scores::stop_text(scores)) text = text_of(*stop);
    // The capping sentence is added after either the count or the stop text.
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
    : QWidget(parent),
      chooser_(chooser),
      presenter_(presenter),
      saver_(*this, QStringLiteral("The scores are being saved already."),
             QStringLiteral("New scores came while the last were being saved; nothing was saved.")) {
    window_kit::expose_as_window(*this);
    setObjectName(QStringLiteral("ScoresWindow"));
    setWindowTitle(QString::fromLatin1(scores_window_caption));
    make_parts();
    place_parts();
    // F1, Ctrl+Q, and Esc and Ctrl+W to close, as in the program's other windows.
    window_kit::install_standard_keys(*this, program_about(), window_kit::WindowRole::secondary);
    new window_kit::FocusRing(*this);
    resize(760, 600);
    // The window opens in the empty state, with saving off, until show_scores is called.
    show_refusal(QStringLiteral("No roster has been scored yet."));
}

void ScoresWindow::make_parts() {
    summary_label_ = new QLabel(this);
    summary_label_->setObjectName(QStringLiteral("summary"));
    summary_label_->setWordWrap(true);
    // Both labels can be selected and take focus, so their sentences can be reached and copied
    // from the keyboard.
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
    // A re-sort of the table raises layoutChanged, and the chart then follows the new row order.
    connect(&table_->results(), &QAbstractItemModel::layoutChanged, this,
            &ScoresWindow::follow_the_table_order);

    average_label_ = new QLabel(this);
    average_label_->setObjectName(QStringLiteral("average"));
    average_label_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    average_label_->setFocusPolicy(Qt::StrongFocus);
    average_label_->setAccessibleName(QStringLiteral("The roster's average"));
    average_label_->setFont(bold);

    buttons_ = window_kit::save_buttons(
        *this, QStringLiteral("Save... the scores as CSV or PDF"),
        QStringLiteral("Save the scores as CSV, or as PDF with a score card per person (Ctrl+S)"),
        QStringLiteral("Close the scores"), [this] { save(); });
}

void ScoresWindow::place_parts() {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_label_);
    // Stretches 2 and 3 give the chart two fifths and the table three fifths of the spare height.
    layout->addWidget(chart_, 2);
    layout->addWidget(table_, 3);
    layout->addWidget(average_label_);
    layout->addLayout(buttons_.row);
    // The explicit tab chain runs summary, table, average, Save, Close.
    setTabOrder(summary_label_, table_);
    setTabOrder(table_, average_label_);
    setTabOrder(average_label_, buttons_.save);
    setTabOrder(buttons_.save, buttons_.close);
}

QString ScoresWindow::summary() const { return summary_label_->text(); }
QString ScoresWindow::average() const { return average_label_->text(); }

void ScoresWindow::show_scores(std::shared_ptr<const fitness_scores::Scores> scores) {
    // A save of the scores shown before would otherwise mix the two runs.
    saver_.stop();
    scores_ = std::move(scores);
    summary_label_->setText(summary_of(*scores_));
    average_label_->setText(text_of(scores_average_text(scores_->report)));
    // The table is set before the chart is updated, so follow_the_table_order reads the new
    // table's rows.
    table_->set_table(scores_table(scores_));
    follow_the_table_order();
    chart_->setVisible(true);
    // The chart's description for screen readers repeats the average sentence.
    chart_->setAccessibleDescription(average_label_->text());
    average_label_->setVisible(true);
    buttons_.save->setEnabled(true);
}

void ScoresWindow::show_refusal(const QString& why) {
    saver_.stop();
    scores_.reset();
    // The chart is handed a pointer into the report of scores_, so it is cleared along with them.
    chart_->set_report(nullptr);
    table_->set_table({});
    summary_label_->setText(QStringLiteral("There are no scores of this run. ") + why);
    chart_->setVisible(false);
    average_label_->setVisible(false);
    buttons_.save->setEnabled(false);
}

void ScoresWindow::follow_the_table_order() {
    // Only with scores shown; rows() is the table's current order of report rows.
    if (scores_) chart_->set_report(&scores_->report, table_->results().rows());
}

void ScoresWindow::save() {
    // A save under way lets the window answer keys: Ctrl+S again must not start a second one.
    if (!scores_ || saving()) return;
    // The format comes from the kind chosen in the dialog, not from the file name's ending.
    const auto place = chooser_.choose(this, QStringLiteral("scores.csv"), file_kinds);
    if (!place) return;
    QString err;
    const window_kit::SaveResult result = save_to(place->path, ScoresFormat(place->kind), err);
    window_kit::tell_save_result(presenter_, *this, QString::fromLatin1(scores_window_caption),
                                 QStringLiteral("The scores could not be saved."), result, err);
}

void ScoresWindow::set_save_pace(std::size_t slice_rows, int show_after_ms) {
    // Takes effect for the next PDF made.
    slice_rows_ = slice_rows;
    saver_.set_show_after(show_after_ms);
}

window_kit::SaveResult ScoresWindow::save_to(const QString& path, ScoresFormat kind, QString& err) {
    // Checked here as well as in save, since save_to can be called directly.
    if (!scores_) {
        err = QStringLiteral("There are no scores to save.");
        return window_kit::SaveResult::failed;
    }
    const auto make = [this, kind](window_kit::SaveProgress& progress, std::string& failure) {
        if (kind == ScoresFormat::csv) {
            // The CSV is made in one step from the table's own model, in its shown row order, and
            // reports no progress.
            const window_kit::ResultsModel& results = table_->results();
            const std::string csv = results.table().csv(results.rows());
            return QByteArray(csv.data(), qsizetype(csv.size()));
        }
        QByteArray bytes = pdf(&progress);
        // An empty PDF counts as a failure with this sentence rather than being written as an
        // empty file.
        if (bytes.isEmpty()) failure = "The scores could not be made into a PDF document.";
        return bytes;
    };
    return saver_.save(path, make, err);
}

QByteArray ScoresWindow::pdf(window_kit::SaveProgress* progress) const {
    if (!scores_) return {};
    // The scores and their order held here: while the windows turn between slices, the next run's
    // may replace those shown.
    const std::shared_ptr<const fitness_scores::Scores> scores = scores_;
    const std::vector<std::size_t> rows = table_->results().rows();
    std::function<bool(std::size_t, std::size_t)> steps;
    // Without a SaveProgress no steps are reported and nothing can stop the document.
    if (progress)
        steps = [progress](std::size_t done, std::size_t total) { return progress->step(done, total); };
    return scores_pdf(*scores, rows, steps, slice_rows_);
}

void ScoresWindow::closeEvent(QCloseEvent* event) {
    // Closing the window during a save is taken as its Cancel.
    saver_.cancel();
    QWidget::closeEvent(event);
}

}  // namespace vemo_gui
