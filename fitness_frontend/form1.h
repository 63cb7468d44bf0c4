#pragma once
// The window: a roster box, the 100-point cap and the button that has the roster scored. The
// roster text is kept in "vemo.ini" from one start to the next.

#include <iostream>
#include <string>

#include <QWidget>

#include "fitness_frontend/scoring_run.h"
#include "window_kit/kept_bytes.h"
#include "window_kit/launcher.h"
#include "window_kit/message_presenter.h"
#include "window_kit/window_access.h"

class QCheckBox;
class QCloseEvent;
class QPushButton;

namespace vemo_gui {

class Form1 final : public QWidget {
    Q_OBJECT

public:
    /// Builds the window and loads the roster of the last session from "vemo.ini" in the current
    /// folder. Failures are shown through `messages`; a roster that could not be saved at closing
    /// is also written to `errors`. A "vemo.ini" that could not be read is left as it is at close.
    /// The references must outlive the window.
    Form1(window_kit::Launcher& launcher, window_kit::MessagePresenter& messages,
          std::ostream& errors = std::cerr, QWidget* parent = nullptr);

    /// The roster box's text with CR LF line ends, as the files hold it.
    std::string roster_text() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void set_roster_text(const std::string& text);
    void run_scorer();
    void report(const QString& failure);

    window_kit::SelectingPlainTextEdit* Text1;
    QPushButton* Command1;
    QCheckBox* Check1;

    ScoringRun run_;  // never reports once the window is gone
    window_kit::MessagePresenter& messages_;
    std::ostream& errors_;
    // The roster as loaded, written back byte for byte while the box is not edited.
    window_kit::KeptBytes kept_;
    // A settings file that could not be read whole is never replaced: it may hold a roster that
    // this window never showed.
    bool settings_unread_ = false;
    bool save_failed_once_ = false;
};

}  // namespace vemo_gui
