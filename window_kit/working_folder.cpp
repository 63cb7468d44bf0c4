/*
 * Sets the working folder at start-up. wants_user_data checks the arguments, find_user_data
 * supplies the folder and any earlier one, enter_folder creates the missing folders and moves into
 * the folder, and take_over_settings copies earlier settings. choose_working_folder calls these in
 * that order. The copy must follow enter_folder, because it writes each file under its bare name,
 * which resolves against the current folder.
 */
#include "window_kit/working_folder.h"

#include <optional>
#include <system_error>
#include <vector>

#include "platform/file_replace.h"
#include "platform/plain_file.h"

namespace window_kit {
namespace {

// Named after the package, so that one folder holds what the whole suite keeps.
constexpr std::string_view suite_folder = "calculator-suite";

// Null and relative values both give an empty path, which callers treat as unset; "data", for
// instance, yields an empty path.
std::filesystem::path absolute_or_empty(const char* path) {
    if (path == nullptr) return {};
    std::filesystem::path result(path);
    return result.is_absolute() ? result : std::filesystem::path();
}

// More than any settings file of the suite holds; a larger file is no settings file of ours.
constexpr std::size_t settings_size_limit = 1 << 20;

}  // namespace

// Starts at 1 to skip the program's own name. The comparison needs a whole, exact match, so
// "--user-data=x" does not count.
bool wants_user_data(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i)
        if (argv[i] == user_data_option) return true;
    return false;
}

std::filesystem::path user_data_folder(std::string_view program, const char* xdg_data_home,
                                       const char* home) {
    std::filesystem::path base = absolute_or_empty(xdg_data_home);
    if (base.empty()) {
        base = absolute_or_empty(home);
        if (base.empty()) return {};
        // With XDG_DATA_HOME unset, HOME=/home/u and program "calc", the result is
        // /home/u/.local/share/calculator-suite/calc.
        base = base / ".local" / "share";
    }
    return base / suite_folder / program;
}

bool enter_folder(const std::filesystem::path& folder, std::string& err) {
    // The missing folders, outermost first, so that only those we make get the owner-only mode.
    std::vector<std::filesystem::path> missing;
    std::error_code error;
    // Walks up until an existing ancestor is found. Inserting at the front puts the outermost
    // missing folder first, which create_directory needs, since it makes one level at a time. An
    // error from exists ends the walk as an existing folder would.
    for (auto path = folder; !path.empty() && !std::filesystem::exists(path, error);
         path = path.parent_path()) {
        missing.insert(missing.begin(), path);
        // A root is its own parent, so the walk stops there.
        if (path == path.parent_path()) break;
    }
    for (const auto& path : missing) {
        std::filesystem::create_directory(path, error);
        if (error) {
            err = "cannot create the folder " + path.string() + ": " + error.message();
            return false;
        }
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, error);
        if (error) {
            err = "cannot limit the folder " + path.string() + " to its owner: " + error.message();
            return false;
        }
    }
    std::filesystem::current_path(folder, error);
    if (error) {
        err = "cannot work in the folder " + folder.string() + ": " + error.message();
        return false;
    }
    return true;
}

bool take_over_settings(const std::filesystem::path& earlier,
                        std::initializer_list<std::string_view> settings, std::string& err) {
    std::string failures;
    bool taken = true;
    for (const std::string_view name : settings) {
        std::optional<std::string> bytes;
        std::string failure;
        // A file missing in `earlier` leaves `bytes` empty and is skipped without counting as a
        // failure.
        if (platform::read_small_file(earlier / name, settings_size_limit, &bytes, failure) &&
            (!bytes || platform::replace_file(name, *bytes, platform::Whose::person, failure)))
            continue;
        // Failures after the first are separated by a space.
        failures += (taken ? "" : " ") + failure;
        taken = false;
    }
    if (taken) return true;
    err = "the settings kept in " + earlier.string() + " were not all taken over: " + failures;
    return false;
}

bool choose_working_folder(std::string_view program, std::initializer_list<std::string_view> settings,
                           int argc, const char* const* argv, std::string& notice, std::string& err) {
    if (!wants_user_data(argc, argv)) return true;
    UserData found;
    if (!find_user_data(program, found, err)) return false;
    std::error_code error;
    // Checked before enter_folder creates the folder; an error from exists counts as not a first
    // use.
    const bool first_use = !std::filesystem::exists(found.folder, error) && !error;
    if (!enter_folder(found.folder, err)) return false;
    if (first_use && !found.earlier.empty() && !take_over_settings(found.earlier, settings, notice))
        return true;
    return true;
}

}  // namespace window_kit
