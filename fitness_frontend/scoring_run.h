#pragma once
// One press of the run button, without the window: write the scorer's batch file and roster
// file, then start the batch file and return at once.

#include <QString>

#include <string>

#include "window_kit/launcher.h"

namespace vemo_gui {

struct RunRequest {
    bool cap = false;    // limit every event to 100 points
    std::string roster;  // the roster text with CR LF line ends
};

/// Writes "vemo_val.bat" and "vemo.txt" in the current folder and starts "vemo_val.bat" with a
/// hidden window. Nothing is started when a file could not be written. Returns an empty text on
/// success, otherwise a sentence naming the file and the reason. `finished` hears later whether
/// the batch run itself got through its lines.
QString start_scoring(const RunRequest& request, window_kit::Launcher& launcher,
                      window_kit::Launcher::Finished finished = {});

}  // namespace vemo_gui
