#include "countdown/settings.h"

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
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(path, ignored)) return {};

    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file) return {std::nullopt, failure_text("read", path, errno)};

    std::vector<std::string> lines;
    std::string line;
    while (lines.size() < settings_line_count && std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return {std::move(lines), {}};
}

std::string write_countdown_settings(const CountdownSettings& texts, const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / settings_file_name;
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
