#include "countdown/settings.h"

#include <algorithm>

#include "platform/file_replace.h"
#include "platform/plain_file.h"

namespace sendral {
namespace {

constexpr std::size_t settings_line_count = 4;

}  // namespace

bool read_countdown_settings(const std::filesystem::path& folder,
                             std::optional<std::vector<std::string>>* lines, std::string& err) {
    const std::filesystem::path path = folder / settings_file_name;
    lines->reset();
    std::optional<std::string> file;
    if (!platform::read_small_file(path, settings_size_limit, &file, err)) return false;
    if (!file) return true;

    std::vector<std::string> read;
    std::size_t start = 0;
    while (read.size() < settings_line_count && start < file->size()) {
        const std::size_t end = std::min(file->find('\n', start), file->size());
        std::string line = file->substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        read.push_back(std::move(line));
        start = end + 1;
    }
    *lines = std::move(read);
    return true;
}

bool write_countdown_settings(const CountdownSettings& texts, const std::filesystem::path& folder,
                              std::string& err) {
    std::string bytes;
    for (std::string text : texts) {
        // A line break inside a box's text would push the texts after it onto the wrong lines.
        for (char& c : text) {
            if (c == '\r' || c == '\n') c = ' ';
        }
        bytes += text;
        bytes += "\r\n";
    }
    // Written beside the old file and renamed over it: truncating it in place would leave it empty
    // on a full disk or a kill, and the dates would be gone at the next start.
    return platform::replace_file(folder / settings_file_name, bytes, platform::Whose::person, err);
}

}  // namespace sendral
