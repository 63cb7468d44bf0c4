#pragma once
// One press of the run button, without the window: write the scorer's batch file and roster
// file, then start the batch file and return at once.

#include <QString>

#include <string>

#include "window_kit/launcher.h"

namespace vemo_gui {

/// The file whose lock a run holds from its start to its end, beside the working files.
inline constexpr char run_lock_file_name[] = "vemo.lock";

struct RunRequest {
    bool cap = false;    // limit every event to 100 points
    std::string roster;  // the roster text with CR LF line ends
};

/// Writes "vemo_val.bat" and "vemo.txt" in the current folder and starts "vemo_val.bat" with a
/// hidden window. Only one run at a time may use a folder's working files: while another run
/// (of this window or another one) holds "vemo.lock", nothing is written or started. Returns
/// false, with one sentence for the user in `err`, when the run was refused, a file could not be
/// written or the batch file could not be started. `finished` hears later whether the batch run
/// got through its lines; the lock is released just before.
bool start_scoring(const RunRequest& request, window_kit::Launcher& launcher,
                   window_kit::Launcher::Finished finished, std::string* err);

}  // namespace vemo_gui
