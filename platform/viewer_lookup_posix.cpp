#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <utility>

#include "platform/viewer_lookup.h"

namespace platform {
namespace {

// What execve would start: a regular file (not a folder or a device) that we may execute.
bool executable(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The PATH, or the system's default path when it is not set, as the C library's exec functions
// search.
std::string path_list() {
    if (const char* path = std::getenv("PATH")) return path;
    std::string list(::confstr(_CS_PATH, nullptr, 0), '\0');
    if (!list.empty()) {
        ::confstr(_CS_PATH, list.data(), list.size());
        list.pop_back();  // confstr's terminating NUL
    }
    return list;
}

}  // namespace

bool find_in_path(std::string_view path_list, std::string_view program, std::string& found,
                  std::string& err) {
    std::string_view rest = path_list;
    for (;;) {
        const std::size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        if (folder.starts_with('/')) {
            std::string candidate =
                std::string(folder) + (folder.ends_with('/') ? "" : "/") + std::string(program);
            if (executable(candidate)) {
                found = std::move(candidate);
                return true;
            }
        }
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
    err = std::string(program) + " is in no absolute folder of the PATH.";
    return false;
}

bool find_viewer(std::string& viewer, std::string& err) {
    return find_in_path(path_list(), viewer_program, viewer, err);
}

}  // namespace platform
