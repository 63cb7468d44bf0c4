#include "command_line/help_version.h"

#include <cstdio>
#include <string>

#include "suite_version.h"

namespace command_line {

std::string_view suite_version() { return suite_version_text; }

std::optional<int> answer_help_or_version(int argc, const char* const* argv, std::string_view program,
                                          std::string_view help) {
    if (argc < 2) return std::nullopt;
    const std::string_view word = argv[1];
    std::string text;
    if (word == "--help") {
        text = help;
    } else if (word == "--version") {
        text.append(program).append(" (").append(suite_package_name).append(") ");
        text.append(suite_version_text).append("\n");
    } else {
        return std::nullopt;
    }
    // A help that cannot be written (a closed or full standard output) is a failure, as for any
    // other GNU program.
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    return std::fflush(stdout) == 0 && written ? 0 : 1;
}

}  // namespace command_line
