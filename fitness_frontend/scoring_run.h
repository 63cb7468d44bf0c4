#pragma once
// One press of the run button, without the window: take the folder, write the scorer's batch file
// and roster file, start the batch file and return at once (window_kit/folder_run.h).

#include <functional>
#include <string>

#include <QString>

#include "window_kit/folder_run.h"
#include "window_kit/launcher.h"

namespace vemo_gui {

/// The file whose lock a run holds from its start to its end, beside the working files.
inline constexpr char run_lock_file_name[] = "vemo.lock";

struct RunRequest {
    bool cap = false;    // limit every event to 100 points
    std::string roster;  // the roster text with CR LF line ends
};

class ScoringRun {
public:
    /// Told when a started run ended: well, its report in "output.txt", with `text` what the user
    /// should know of it, if anything (the viewer shown the report itself, as no copy of it could
    /// be made, say); or not, with `text` the sentence for the user about why it did not get
    /// through its lines.
    using Ended = std::function<void(bool ended_well, const QString& text)>;

    explicit ScoringRun(window_kit::Launcher& launcher) : run_(launcher) {}

    /// Writes "vemo_val.bat" and "vemo.txt" in the current folder and starts "vemo_val.bat" with
    /// a hidden window. Only one run at a time may use a folder's working files: while another run
    /// (of this window or another one, or a run whose window has gone) holds "vemo.lock", nothing
    /// is written or started. Returns false, with one sentence for the user in `err`, when the run
    /// was refused, a file could not be written or the batch file could not be started. `ended`
    /// hears later how the batch run ended; never after the ScoringRun is gone. The batch file's
    /// last line opens the viewer, so the folder is held until the viewer has the report.
    [[nodiscard]] bool start(const RunRequest& request, Ended ended, std::string& err);

    bool busy() const { return run_.busy(); }

private:
    window_kit::FolderRun run_;
};

}  // namespace vemo_gui
