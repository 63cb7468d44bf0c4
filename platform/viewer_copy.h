#pragma once
// Off Windows: what the text viewer is given instead of a working file. A desktop editor reads the
// file it is asked to show a moment after it starts, when the run that wrote the file has long
// released the folder and another window's run may already be writing the same name. The viewer
// is therefore shown a copy that no run writes, made while the run still holds the folder: a file
// of the same name in a new folder of its own, readable by the user only, under
// $XDG_RUNTIME_DIR (the system's temporary folder when that is not set), which the system empties
// at logout or reboot. On Windows notepad.exe is given the working file itself, and the run keeps
// the folder until notepad has been closed.

#include <filesystem>
#include <string>

namespace platform {

/// Copies `file` whole to `copy`, a new file of the same name in a new private folder, and removes
/// the copies of earlier runs that are more than a day old. False, with a sentence naming the
/// file and the reason in `err`, when `file` cannot be read or the copy cannot be made; then no
/// copy is left.
[[nodiscard]] bool copy_for_viewer(const std::filesystem::path& file, std::filesystem::path& copy,
                                   std::string& err);

/// Where the copies' folders are made: the absolute `runtime_folder` when it names a folder,
/// otherwise the system's temporary folder.
std::filesystem::path viewer_copy_base(const char* runtime_folder);

}  // namespace platform
