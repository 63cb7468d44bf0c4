#pragma once
// The scores window: the report of the last run as a table of the persons (the results kit, its
// columns declared in scores.h), a chart of the totals with the average (scores_chart.h), and the
// average under the table; saved as CSV, which opens again as the roster, or as PDF with a card
// per person (scores_pdf.h). The next run's scores replace those shown.

#include <memory>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QWidget>

#include "fitness_frontend/scores_chart.h"
#include "fitness_scores/scores.h"
#include "window_kit/save_dialog.h"
#include "window_kit/save_with_progress.h"

class QCloseEvent;
class QLabel;
class QPushButton;

namespace window_kit {
class MessagePresenter;
class ResultsView;
class SaveProgress;
}  // namespace window_kit

namespace vemo_gui {

/// The kinds of file the scores are saved as, in the order offered.
enum class ScoresFormat : std::size_t { csv, pdf };

/// Asks where to save the scores and as what, behind an interface so that tests answer without
/// a dialog.
class ScoresSaveChooser {
public:
    virtual ~ScoresSaveChooser() = default;
    /// The file and the index of its kind among `kinds`; nothing when the user cancels.
    virtual std::optional<window_kit::SavePlace> choose(QWidget* parent, const QString& suggested_name,
                                                        const std::vector<window_kit::FileKind>& kinds) = 0;
};

/// The desktop's save dialog (window_kit/save_dialog.h).
class DialogScoresSaveChooser final : public ScoresSaveChooser {
public:
    std::optional<window_kit::SavePlace> choose(QWidget* parent, const QString& suggested_name,
                                                const std::vector<window_kit::FileKind>& kinds) override;
};

/// The window's caption.
inline constexpr char scores_window_caption[] = "Scores";

class ScoresWindow final : public QWidget {
    Q_OBJECT

public:
    /// `chooser` and `presenter` must outlive the window.
    ScoresWindow(ScoresSaveChooser& chooser, window_kit::MessagePresenter& presenter,
                 QWidget* parent = nullptr);

    /// Shows the scores of a run.
    void show_scores(std::shared_ptr<const fitness_scores::Scores> scores);
    /// Shows why a run has no scores to show (its report could not be read).
    void show_refusal(const QString& why);

    /// The sentence at the top: how many persons, how many scored, whether the points were capped;
    /// or why there are no scores.
    QString summary() const;
    /// The sentence under the table: the average, or why there is none.
    QString average() const;
    const std::shared_ptr<const fitness_scores::Scores>& scores() const { return scores_; }
    window_kit::ResultsView* table() const { return table_; }
    ScoresChart* chart() const { return chart_; }

    /// Asks where to save and saves there; a failure is shown in a message box, a cancelled save
    /// says nothing.
    void save();
    /// Saves the scores, in the table's order, as `kind`: written whole or not at all, and not at
    /// all when the save is cancelled. A PDF is made in slices between which the windows draw, with
    /// a progress bar and Cancel once it takes longer than a moment (window_kit/save_with_progress.h:
    /// saved, cancelled, or failed with `err` set).
    [[nodiscard]] window_kit::SaveResult save_to(const QString& path, ScoresFormat kind, QString& err);
    /// Whether a save is being made.
    bool saving() const { return saver_.saving(); }
    /// Rows and cards of the PDF between two turns of the windows, and how long a save runs before
    /// its progress bar shows; tests make both small.
    void set_save_pace(std::size_t slice_rows, int show_after_ms);
    /// The PDF document of the scores in the table's order; empty when it could not be made or
    /// `progress` ended it.
    QByteArray pdf(window_kit::SaveProgress* progress = nullptr) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void make_parts();
    void place_parts();
    void follow_the_table_order();

    ScoresSaveChooser& chooser_;
    window_kit::MessagePresenter& presenter_;
    std::shared_ptr<const fitness_scores::Scores> scores_;
    QLabel* summary_label_ = nullptr;
    ScoresChart* chart_ = nullptr;
    window_kit::ResultsView* table_ = nullptr;
    QLabel* average_label_ = nullptr;
    window_kit::SaveButtons buttons_;
    window_kit::SaveWithProgress saver_;
    std::size_t slice_rows_ = 100;
};

}  // namespace vemo_gui
