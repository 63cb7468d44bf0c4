#pragma once
// Where a window program keeps its working files and settings. Started from a terminal, it keeps
// them in the current folder, as it always has. Started from its desktop entry, whose Exec line
// passes "--user-data", the current folder would be the home folder, so it moves into a folder of
// its own under the user's data instead: $XDG_DATA_HOME/calculator-suite/PROGRAM, by default
// ~/.local/share/calculator-suite/PROGRAM. No Qt: the choice is made before the application
// object exists, and tested without a window.

#include <filesystem>
#include <string>
#include <string_view>

namespace window_kit {

/// The option of the desktop entries' Exec lines.
inline constexpr std::string_view user_data_option = "--user-data";

/// True when any argument is exactly "--user-data".
bool wants_user_data(int argc, const char* const* argv);

/// PROGRAM's folder under the user's data: under `xdg_data_home` when it is an absolute path (the
/// base directory rules ignore a relative one), otherwise under `home`/.local/share. Empty when
/// neither gives an absolute path. Either may be null (unset).
std::filesystem::path user_data_folder(std::string_view program, const char* xdg_data_home, const char* home);

/// Creates `folder` and its missing parents (readable by their owner only, as the base directory
/// rules ask) and makes it the current folder. False, with why in `err`, when that failed.
[[nodiscard]] bool enter_folder(const std::filesystem::path& folder, std::string& err);

/// For main(): with "--user-data" among the arguments, enters PROGRAM's folder under the user's
/// data, found from the environment; otherwise leaves the current folder alone. False, with why in
/// `err`, when that failed.
[[nodiscard]] bool choose_working_folder(std::string_view program, int argc, const char* const* argv,
                                         std::string& err);

}  // namespace window_kit
