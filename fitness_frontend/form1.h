#pragma once
// The window: a roster box, the 100-point cap and the button that has the roster scored. The
// roster text is kept in "vemo.ini" from one start to the next.

#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include <QPointer>
#include <QWidget>

#include "fitness_frontend/scores_window.h"
#include "fitness_frontend/scoring_run.h"
#include "window_kit/kept_bytes.h"
#include "window_kit/launcher.h"
#include "window_kit/message_presenter.h"
#include "window_kit/window_access.h"

class QCheckBox;
class QCloseEvent;
class QPushButton;
class QThread;

namespace vemo_gui {

/// Asks which file to take a roster from, behind an interface so that tests answer without a
/// dialog.
class OpenChooser {
public:
    virtual ~OpenChooser() = default;
    /// The file chosen; nothing when the user cancels.
    virtual std::optional<QString> choose(QWidget* parent) = 0;
};

/// The desktop's open dialog, offering CSV files first.
class DialogOpenChooser final : public OpenChooser {
public:
    std::optional<QString> choose(QWidget* parent) override;
};

class Form1 final : public QWidget {
    Q_OBJECT

public:
    /// Builds the window and loads the roster of the last session from "vemo.ini" in the current
    /// folder. Failures are shown through `presenter`; a roster that could not be saved at closing
    /// is also written to `errors`. A "vemo.ini" that could not be read is left as it is at close.
    /// The references must outlive the window.
    Form1(window_kit::Launcher& launcher, window_kit::MessagePresenter& presenter,
          std::ostream& errors = std::cerr, QWidget* parent = nullptr);

    /// Waits for a roster file still being read, which is bounded in size and never blocks.
    ~Form1() override;

    /// The roster box's text with CR LF line ends, as the files hold it.
    std::string roster_text() const;

    /// Has Ctrl+O ask `chooser` instead of the desktop's dialog; it must outlive the window.
    void use_open_chooser(OpenChooser& chooser) { open_chooser_ = &chooser; }

    /// Reads the spreadsheet's CSV file `path` into the roster box off the window's thread, as
    /// Ctrl+O and a file dropped on the box do. The box is read-only meanwhile; a file that
    /// cannot be taken is named in a message, and the box keeps what it had.
    void import_roster(const QString& path);

    /// Whether a roster file is being read.
    bool importing() const { return import_thread_ != nullptr; }

    /// Has the scores window's Save ask `chooser` instead of the desktop's dialog; it must outlive
    /// the window.
    void use_save_chooser(ScoresSaveChooser& chooser) { save_chooser_ = &chooser; }
    /// The scores window of the runs so far; null before the first run has ended well.
    ScoresWindow* scores_window() const { return scores_window_.data(); }
    /// Whether a run's report is being read for the scores window.
    bool reading_scores() const { return scores_thread_ != nullptr; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Imported;

    void set_roster_text(const std::string& text);
    void open_roster();
    void off_thread(QThread*& thread, std::function<void()> work, std::function<void()> done);
    void read_scores(const RunRequest& request);
    void show_scores(const std::shared_ptr<const fitness_scores::Scores>& scores, const QString& refusal);
    void take_imported(const QString& path, const Imported& imported);
    void run_scorer();
    void report(const QString& failure);

    window_kit::SelectingPlainTextEdit* Text1;
    QPushButton* Command1;
    QCheckBox* Check1;

    ScoringRun run_;  // never reports once the window is gone
    window_kit::MessagePresenter& presenter_;
    std::ostream& errors_;
    // The roster as loaded, written back byte for byte while the box is not edited.
    window_kit::KeptBytes kept_;
    // A settings file that could not be read whole is never replaced: it may hold a roster that
    // this window never showed.
    bool settings_unread_ = false;
    bool save_failed_once_ = false;
    DialogOpenChooser dialog_chooser_;
    OpenChooser* open_chooser_ = &dialog_chooser_;
    QThread* import_thread_ = nullptr;  // reading a roster file, while it does
    DialogScoresSaveChooser dialog_save_chooser_;
    ScoresSaveChooser* save_chooser_ = &dialog_save_chooser_;
    QPointer<ScoresWindow> scores_window_;  // a top-level window of its own, kept when closed
    QThread* scores_thread_ = nullptr;      // reading a run's report, while it does
};

}  // namespace vemo_gui
