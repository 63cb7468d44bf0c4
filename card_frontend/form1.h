#pragma once
// The main window: six card rows, the budget boxes and four buttons. It keeps no data of its
// own: GO collects the boxes into the plan's inputs and hands it to the run pipeline. Ctrl+S saves the
// boxes to a file and Ctrl+O (or a file dropped on the window) fills them from one
// (card_plan/card_file.h); nothing is loaded unasked.

#include <array>
#include <optional>

#include <QPointer>
#include <QWidget>

#include "card_frontend/card_file_dialog.h"
#include "card_frontend/pattern.h"
#include "card_frontend/pipeline.h"
#include "card_frontend/plan_window.h"
#include "card_plan/card_file.h"

class QCheckBox;
class QDragEnterEvent;
class QDropEvent;
class QKeyEvent;
class QFrame;
class QLineEdit;
class QPushButton;
class QTimer;

namespace window_kit {
class Launcher;
class MessagePresenter;
}  // namespace window_kit

namespace mervak_win {

class Form2;

/// The five controls of one card row.
struct CardRowControls {
    QCheckBox* Check = nullptr;
    QLineEdit* NAME = nullptr;
    QLineEdit* INTEREST = nullptr;
    QLineEdit* DEBT = nullptr;
    QLineEdit* CHARGE = nullptr;
};

/// Pattern ticks come this often.
inline constexpr int pattern_interval_ms = 3000;

class Form1 final : public QWidget, private RunReporter {
    Q_OBJECT

public:
    /// `launcher` runs the batch file and the viewer, `presenter` shows the message boxes; both
    /// must outlive the window.
    Form1(window_kit::Launcher& launcher, window_kit::MessagePresenter& presenter, QWidget* parent = nullptr);
    ~Form1() override;

    /// The boxes as GO sends them.
    card_plan::PlanInputs plan_inputs() const;

    /// One tick of Timer1: draws the next colour pair's pattern over the background.
    void tick_pattern();
    /// The pair now showing, if a tick has drawn one that no repaint has wiped yet.
    std::optional<int> shown_pattern() const { return shown_pattern_; }

    /// The explanation window, while it is open.
    Form2* explanation_window() const;
    /// The plan window, once a run has made a report.
    PlanWindow* plan_window() const { return plan_window_.data(); }

    /// Where Ctrl+S and Ctrl+O ask for a file; the desktop's dialogs until set. `chooser` must
    /// outlive the window.
    void set_file_chooser(CardFileChooser& chooser) { file_chooser_ = &chooser; }
    /// The boxes as a file holds them: the six rows and the three budget amounts.
    card_plan::CardFile cards() const;
    /// Ctrl+S: asks where and saves the boxes there; a failure is shown in a message box.
    void save_cards();
    /// Ctrl+O: asks for a file and opens it as open_file does.
    void open_cards();
    /// Fills the boxes from the file `path`; a file that cannot be read or is no list of cards is
    /// named in a message box and leaves the boxes as they were. False then.
    bool open_file(const QString& path);
    /// Ctrl+Z: brings back what the last open replaced, until a box or check box is changed again.
    /// False when there is nothing to bring back.
    bool undo_open();
    /// What the last open told screen readers: "Opened 4 cards from debts.csv".
    QString opened_text() const { return opened_text_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void add_card_rows(QList<QWidget*>& tab_order);
    void add_budget_and_buttons(QList<QWidget*>& tab_order);
    void refresh_rows();
    void GO_click();
    void howto_read_click();
    void help_high_debts_click();
    void help_high_priority_click();
    QLineEdit* box_at(BoxRef where) const;
    void show_cards(const card_plan::CardFile& file);
    void add_file_keys();

    void report_input_problem(const InputProblem& problem) override;
    void report_run_failure(const QString& message, FailedStep step) override;
    void report_notice(const QString& message) override;
    void report_ready() override;

    window_kit::MessagePresenter& presenter_;
    RunPipeline pipeline_;

    // Row n's controls (Checkn, NAME_n, INTEREST_n, DEBT_n, CHARGE_n) are rows_[n - 1].
    std::array<CardRowControls, card_row_count> rows_;
    QFrame* Line1 = nullptr;
    QLineEdit* Payments = nullptr;
    QLineEdit* High_debts = nullptr;
    QLineEdit* High_priority = nullptr;
    QPushButton* GO = nullptr;
    QPushButton* howto_read = nullptr;
    QPushButton* help_high_debts = nullptr;
    QPushButton* help_high_priority = nullptr;
    QTimer* Timer1 = nullptr;
    QPointer<Form2> Form2_;  // a top-level window of its own, deleted when closed
    DialogSaveChooser save_chooser_;
    QPointer<PlanWindow> plan_window_;  // a top-level window of its own, kept when closed
    DialogCardFileChooser dialog_file_chooser_;
    CardFileChooser* file_chooser_ = &dialog_file_chooser_;
    std::optional<card_plan::CardFile>
        before_open_;  // what the last open replaced, while Ctrl+Z can bring it back
    QString opened_text_;
    // What the run under way was started with: its plan window asks the engine about that plan,
    // whatever the boxes hold by the time its report is ready.
    std::optional<PlanSource> running_source_;

    QColor background_;
    PatternSequence pattern_sequence_;
    PatternCache pattern_cache_;
    std::optional<int> shown_pattern_;
    bool drawing_tick_ = false;
};

}  // namespace mervak_win
