#include "window_kit/working_folder.h"

#include <cstdlib>
#include <system_error>
#include <vector>

namespace window_kit {
namespace {

// Named after the package, so that one folder holds what the whole suite keeps.
constexpr std::string_view suite_folder = "calculator-suite";

std::filesystem::path absolute_or_empty(const char* path) {
    if (path == nullptr) return {};
    std::filesystem::path result(path);
    return result.is_absolute() ? result : std::filesystem::path();
}

}  // namespace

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
        base = base / ".local" / "share";
    }
    return base / suite_folder / program;
}

bool enter_folder(const std::filesystem::path& folder, std::string& err) {
    // The missing folders, outermost first, so that only those we make get the owner-only mode.
    std::vector<std::filesystem::path> missing;
    std::error_code error;
    for (auto path = folder; !path.empty() && !std::filesystem::exists(path, error);
         path = path.parent_path()) {
        missing.insert(missing.begin(), path);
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

bool choose_working_folder(std::string_view program, int argc, const char* const* argv, std::string& err) {
    if (!wants_user_data(argc, argv)) return true;
    const auto folder = user_data_folder(program, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (folder.empty()) {
        err =
            "cannot tell where the user's data folder is: neither XDG_DATA_HOME nor HOME is an absolute path";
        return false;
    }
    return enter_folder(folder, err);
}

}  // namespace window_kit
