#pragma once
// Where a window program keeps its working files and settings. Started from a terminal, it keeps
// them in the current folder, as it always has. Started from its desktop entry or Start-menu
// shortcut, which pass "--user-data", the current folder would be the home or Documents folder, so
// it moves into a folder of its own under the user's data instead: off Windows
// $XDG_DATA_HOME/calculator-suite/PROGRAM, by default ~/.local/share/calculator-suite/PROGRAM; on
// Windows %LOCALAPPDATA%\Calculator Suite\PROGRAM. Earlier versions' shortcuts started the programs
// in Documents: when that folder is first made, the settings kept there are copied into it, and
// left where they were. No Qt: the choice is made before the application object exists, and
// tested without a window.

#include <filesystem>
#include <initializer_list>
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

/// Where PROGRAM keeps its files with "--user-data" on this system (`folder`), and where an earlier
/// version kept its settings (`earlier`, empty when none did).
struct UserData {
    std::filesystem::path folder;
    std::filesystem::path earlier;
};

/// Finds PROGRAM's folders from the environment (off Windows, `user_data_folder`) or the system's
/// known folders (Windows). False, with why in `err`, when no folder can be told.
[[nodiscard]] bool find_user_data(std::string_view program, UserData& found, std::string& err);

/// Copies each of the `settings` files found in `earlier` into the current folder, leaving the
/// earlier one as it is. False, with every file that could not be copied and why in `err`; the
/// others are copied all the same.
[[nodiscard]] bool take_over_settings(const std::filesystem::path& earlier,
                                      std::initializer_list<std::string_view> settings, std::string& err);

/// Creates `folder` and its missing parents (readable by their owner only, as the base directory
/// rules ask) and makes it the current folder. False, with why in `err`, when that failed.
[[nodiscard]] bool enter_folder(const std::filesystem::path& folder, std::string& err);

/// For main(): with "--user-data" among the arguments, enters PROGRAM's folder under the user's
/// data; on its first use, its `settings` files kept by an earlier version are taken over (a
/// failure there is told in `notice`, and the program goes on). Without the option the current
/// folder is left alone. False, with why in `err`, when the folder could not be found or entered.
[[nodiscard]] bool choose_working_folder(std::string_view program,
                                         std::initializer_list<std::string_view> settings, int argc,
                                         const char* const* argv, std::string& notice, std::string& err);

}  // namespace window_kit
