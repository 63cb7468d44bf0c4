#pragma once
// Off Windows: where the text viewer that stands in for notepad.exe is found. Both the batch
// runner and the windows' launcher start it, and both must find the same one: the first absolute
// folder of the PATH that holds it. An empty or relative entry would mean the working folder,
// where a run's own files lie and where anyone who can write a file there could plant a viewer, so
// it is skipped.

#include <string>
#include <string_view>

namespace platform {

/// The desktop's default application, which opens a file as the desktop is set up to.
inline constexpr std::string_view viewer_program = "xdg-open";

/// The path of `program` in the first absolute folder of `path_list` (folders separated by ':')
/// that holds it as a file we may execute, in `found`. False, with a sentence saying so in `err`,
/// when no such folder does.
[[nodiscard]] bool find_in_path(std::string_view path_list, std::string_view program, std::string& found,
                                std::string& err);

/// find_in_path of the viewer on the PATH, or on the system's default path when PATH is not set.
[[nodiscard]] bool find_viewer(std::string& viewer, std::string& err);

}  // namespace platform
