#include "fitness_scores/files.h"

#include "platform/file_replace.h"
#include "platform/plain_file.h"

namespace fitness_scores {

namespace {

constexpr std::string_view crlf = "\r\n";

// After each program of the batch file: its status 3 says that it could not write its output, and
// a program that died leaves a status below 0 on Windows; either way the run ends there with
// status 3, which the window reads back, instead of converting or showing a cut report.
constexpr std::string_view stop_on_lost_output =
    "if errorlevel 3 exit /b 3\r\nif not errorlevel 0 exit /b 3\r\n";

}  // namespace

std::string batch_file_bytes(bool cap) {
    std::string bytes = cap ? "vemo.exe vemo.txt max_100 2>output.txt" : "vemo.exe vemo.txt 2>output.txt";
    bytes += crlf;
    bytes += stop_on_lost_output;
    bytes += "u2d.exe output.txt";
    bytes += crlf;
    bytes += stop_on_lost_output;
    bytes += "notepad.exe output.txt";
    bytes += crlf;
    return bytes;
}

bool write_batch_file(bool cap, const std::filesystem::path& folder, std::string& err) {
    return platform::replace_file(folder / batch_file_name, batch_file_bytes(cap), platform::Whose::suite,
                                  err);
}

bool free_report_name(const std::filesystem::path& folder, std::string& err) {
    return platform::remove_shared_name(folder / report_file_name, err);
}

bool write_roster_file(std::string_view text, const std::filesystem::path& folder, std::string& err) {
    std::string bytes;
    bytes.reserve(text.size() + 16);
    for (char c : text) {
        if (c == ' ')
            bytes += crlf;
        else
            bytes += c;
    }
    bytes += crlf;
    bytes += "quit";
    bytes += crlf;
    return platform::replace_file(folder / roster_file_name, bytes, platform::Whose::suite, err);
}

bool save_settings(std::string_view text, const std::filesystem::path& folder, std::string& err) {
    std::string bytes(text);
    bytes += crlf;
    const std::filesystem::path file = folder / settings_file_name;
    if (bytes.size() > settings_size_limit) {
        err = "Cannot write \"" + file.string() + "\": the roster takes " + std::to_string(bytes.size()) +
              " bytes, more than the " + std::to_string(settings_size_limit) +
              " that are read back at start.";
        return false;
    }
    return platform::replace_file(file, bytes, platform::Whose::person, err);
}

bool load_settings(const std::filesystem::path& folder, std::optional<std::string>* text, std::string& err) {
    const std::filesystem::path file = folder / settings_file_name;
    text->reset();
    std::optional<std::string> read;
    if (!platform::read_small_file(file, settings_size_limit, &read, err)) return false;
    if (!read) return true;  // the normal first start
    if (read->ends_with(crlf)) read->resize(read->size() - crlf.size());
    *text = std::move(read);
    return true;
}

}  // namespace fitness_scores
