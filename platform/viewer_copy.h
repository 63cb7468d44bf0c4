#pragma once
// What the text viewer is given instead of a working file. A desktop editor reads the file it is
// asked to show a moment after it starts, when the run that wrote the file has long released the
// folder and another window's run may already be writing the same name; and notes a person saves
// there would be written over by the next run. The viewer is therefore shown a copy that no run
// writes, made while the run still holds the folder: a file of the same name in a new folder of
// its own, off Windows readable by the user only, under $XDG_RUNTIME_DIR (the system's temporary
// folder when that is not set), which the system empties at logout or reboot; on Windows under the
// user's temporary folder (%TEMP%), where notepad.exe is started in the copy's folder with the
// same command line.
//
// The copies belong to the person once shown: one that an editor has saved into (its size or time
// no longer what was written, or another file beside it) is never removed. The unchanged copies of
// a working folder are removed by its next runs, so they never pile up: a run leaves the newest
// earlier one only while a viewer may still be starting on it. Each copy's folder holds a small
// record of what was written (`viewer_copy_record`), and a folder without one is left alone.

#include <cstdint>
#include <filesystem>
#include <string>

namespace platform {

/// The record beside each copy: its size and time as written, and the working folder it came from.
inline constexpr const char* viewer_copy_record = ".calculator-suite-copy";

struct ViewerCopyRecord {
    std::uint64_t size = 0;
    std::int64_t seconds = 0;  // the copy's time of last change as written, since the epoch
    std::int64_t nanoseconds = 0;
    std::string working_folder;
};

/// The record's text: "SIZE SECONDS NANOSECONDS", a line end, the working folder and a line end.
std::string viewer_copy_record_text(const ViewerCopyRecord& record);
/// Reads a record's text back; false for anything that is no whole record, which then counts as
/// no record: the copy beside it is never removed.
[[nodiscard]] bool parse_viewer_copy_record(const std::string& text, ViewerCopyRecord& record);

/// Reads a copy's `folder`: its record, and the one other entry beside it (`copy`), which the caller
/// still has to compare with the record. False for a folder without a whole record or with more or
/// fewer entries: such a folder is the person's.
[[nodiscard]] bool read_copy_folder(const std::filesystem::path& folder, ViewerCopyRecord& record,
                                    std::filesystem::path& copy);

/// Gives `shown`, what the viewer is to open for `file`, a working file that must be a plain file
/// (opened without waiting and without following a link under its name). Normally a new copy, with
/// the unchanged copies of the same working folder's earlier runs removed. When no copy can be made
/// there (no room left, say), `shown` is `file` itself by its absolute name, and `notice` says why
/// and what the person can do; `notice` is empty otherwise. False, with a sentence naming the file
/// and the reason in `err`, when `file` cannot be read: a pipe, a device, a folder or a link is
/// named ("not a plain file but a pipe").
[[nodiscard]] bool copy_for_viewer(const std::filesystem::path& file, std::filesystem::path& shown,
                                   std::string& notice, std::string& err);

/// What the viewer is handed for a working file: the viewer found on the PATH
/// (platform/viewer_lookup.h) and what it is to open, as copy_for_viewer() gives it.
struct ViewerHandOver {
    bool viewer_found = false;  // false after a failure: no viewer, so nothing was copied
    std::string viewer;
    std::filesystem::path shown;
    std::string notice;  // why the working file itself is shown; empty when a copy is
};

/// Finds the viewer, then makes the copy of `file` that it is to open: the one hand-over that the
/// batch runner and the windows' launcher both make. False, with the sentence of the step that
/// failed in `err`, when there is no viewer or `file` cannot be read.
[[nodiscard]] bool hand_to_viewer(const std::filesystem::path& file, ViewerHandOver& hand_over,
                                  std::string& err);

/// Where the copies' folders are made: the absolute `runtime_folder` when it names a folder,
/// otherwise the system's temporary folder.
std::filesystem::path viewer_copy_base(const char* runtime_folder);

}  // namespace platform
