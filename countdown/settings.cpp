#include "countdown/settings.h"

#include "platform/plain_file.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <system_error>

namespace sendral {
namespace {

constexpr std::size_t settings_line_count = 4;

std::string reason(int error) {
    return error != 0 ? std::generic_category().message(error) : std::string("unknown error");
}

std::string failure_text(const char* action, const std::filesystem::path& path, int error) {
    return "cannot " + std::string(action) + " \"" + path.string() + "\": " + reason(error);
}

}  // namespace

SettingsLines read_countdown_settings(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / settings_file_name;
    std::optional<std::string> file;
    std::string err;
    if (!platform::read_small_file(path, settings_size_limit, &file, &err)) return {std::nullopt, err};
    if (!file) return {};

    std::vector<std::string> lines;
    std::size_t start = 0;
    while (lines.size() < settings_line_count && start < file->size()) {
        const std::size_t end = std::min(file->find('\n', start), file->size());
        std::string line = file->substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return {std::move(lines), {}};
}

std::string write_countdown_settings(const CountdownSettings& texts, const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / settings_file_name;
    // Opening a pipe for writing waits for a reader, which would hang the window as it closes;
    // a device or folder there is no settings file either. Checking the type does not open it.
    std::error_code ignored;
    const std::filesystem::file_status found = std::filesystem::status(path, ignored);
    if (std::filesystem::exists(found) && !std::filesystem::is_regular_file(found))
        return "cannot write \"" + path.string() + "\": not a plain file";
    errno = 0;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return failure_text("write", path, errno);
    for (std::string text : texts) {
        // A line break inside a box's text would push the texts after it onto the wrong lines.
        for (char& c : text) {
            if (c == '\r' || c == '\n') c = ' ';
        }
        file << text << "\r\n";
    }
    file.close();
    if (!file) return failure_text("write", path, errno);
    return {};
}

}  // namespace sendral
