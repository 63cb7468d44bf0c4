#pragma once
// The plan window: the report of the last run as a headline in words, a chart of each card's debt
// month by month (plan_chart.h) and a table of the months (the results kit, its columns declared
// in card_plan/plan_export.h), to be saved as CSV, PNG or PDF (plan_pdf.h). It reads the report
// file that the run wrote (card_plan/plan_report.h) and places the parts.

#include <filesystem>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QWidget>

#include "card_frontend/plan_chart.h"
#include "card_frontend/plan_save.h"
#include "card_frontend/plan_what_if.h"
#include "card_plan/plan_report.h"
#include "window_kit/save_with_progress.h"

class QLabel;
class QCloseEvent;
class QShowEvent;
class QPushButton;
class QSpinBox;
class QTableView;

namespace window_kit {
class MessagePresenter;
class ResultsView;
class SaveProgress;
}  // namespace window_kit

namespace mervak_win {

/// The plan window. Caption "Payoff plan"; shows one report at a time, replaced by the next run's.
class PlanWindow final : public QWidget {
    Q_OBJECT

public:
    /// `chooser` and `presenter` must outlive the window. `make_run` makes the engine runs that
    /// answer what it takes (plan_questions.h); by default the real engine's, beside this program.
    PlanWindow(SaveChooser& chooser, window_kit::MessagePresenter& presenter, QWidget* parent = nullptr,
               RunMaker make_run = {});

    /// Reads the report file and shows it, or why it has no plan to show. With the plan's
    /// `source`, the window also says what it takes to pay it off and what paying more saves.
    void show_report(const std::filesystem::path& report, std::optional<PlanSource> source = std::nullopt);
    /// Shows a plan read elsewhere.
    void show_plan(card_plan::Plan plan, std::optional<PlanSource> source = std::nullopt);
    /// The date runs are taken to be made on, for the calendar month a plan is paid off in; the
    /// system's date at each new plan until set.
    void set_today(QDate date) { today_ = date; }
    /// A later run failed (`why`): the plan shown is kept and the headline says it is the previous one.
    void show_previous(const QString& why);

    /// The headline as shown (the plan in words, then what it takes), or the reason why there is no
    /// plan.
    QString headline() const;
    /// The box of the extra amount each month, in whole dollars.
    QSpinBox* extra_box() const { return extra_box_; }
    /// What it takes, asked of the engine.
    PlanWhatIf& what_if() const { return *what_if_; }
    /// The plan shown; null when there is none.
    const std::shared_ptr<const card_plan::Plan>& plan() const { return plan_; }
    PlanChart* chart() const { return chart_; }
    QTableView* table() const;

    /// Asks where to save and saves there; a failure is shown in a message box, a cancelled save
    /// says nothing.
    void save();
    /// Saves as `choice` says: the file is written whole or not at all, and not at all when the
    /// save is cancelled. A PDF is made in slices of rows between which the windows draw, with a
    /// progress bar and Cancel once it takes longer than a moment (window_kit/save_with_progress.h:
    /// saved, cancelled, or failed with `err` set).
    [[nodiscard]] window_kit::SaveResult save_to(const SaveChooser::Choice& choice, QString& err);
    /// Whether a save is being made.
    bool saving() const { return saver_.saving(); }
    /// Rows of the PDF between two turns of the windows, and how long a save runs before its
    /// progress bar shows; tests make both small.
    void set_save_pace(std::size_t slice_rows, int show_after_ms);
    /// The chart as a PNG file, at `scale` device pixels per pixel of its size on screen, or less
    /// where the picture would pass `largest_png_pixels`; empty when it could not be made.
    QByteArray chart_png(qreal scale) const;
    /// The headline, the chart and the table as a PDF file on the locale's paper; empty when it
    /// could not be made or `progress` ended it.
    QByteArray plan_pdf(window_kit::SaveProgress* progress = nullptr) const;

    /// The most pixels a PNG of the chart has: a chart as large as a 4K screen at twice its scale.
    static constexpr qint64 largest_png_pixels = qint64(3840) * 2160 * 4;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    /// Copies the table's selected cells (all of them without a selection) as tab-separated text.
    void copy_table() const;

private:
    void make_headline();
    void make_chart();
    void make_table();
    void make_buttons();
    void place_parts();
    void show_refusal(const QString& why);
    void show_headline();
    static QString shown_headline(const card_plan::Plan& plan, const std::string& headline,
                                  const std::string& negative);
    void show_cursor(std::size_t month);
    QByteArray file_bytes(SaveFormat format, window_kit::SaveProgress& progress, std::string& failure) const;
    void keep_within_screen();

    SaveChooser& chooser_;
    window_kit::MessagePresenter& presenter_;
    std::shared_ptr<const card_plan::Plan> plan_;
    QString headline_;
    QString plan_words_;   // the typed plan in words, with why it pays negative amounts
    QString shown_words_;  // the same with the cards' names cut as the legend cuts them
    QString previous_;     // why the plan shown is the previous one; empty when it is the last
    std::optional<PlanSource> source_;
    std::optional<QDate> today_;
    card_plan::CalendarMonth run_month_;  // the month of the run that made the plan shown
    PlanWhatIf* what_if_ = nullptr;
    QSpinBox* extra_box_ = nullptr;
    QLabel* extra_refusal_ = nullptr;  // why a typed extra amount was not taken
    QLabel* headline_label_ = nullptr;
    PlanChart* chart_ = nullptr;
    QLabel* cursor_label_ = nullptr;
    window_kit::ResultsView* table_ = nullptr;
    window_kit::SaveButtons buttons_;
    window_kit::SaveWithProgress saver_;
    std::size_t slice_rows_ = 200;
};

/// The window's caption.
inline constexpr char plan_window_caption[] = "Payoff plan";

}  // namespace mervak_win
