/*
 * Writes the batch and roster files that the scoring run reads, and saves and loads the settings
 * text. Each writer returns an empty string on success, or one sentence naming the file. All three
 * writers go through write_bytes in binary mode. save_settings writes a ".new" side file first and
 * renames it over the settings file, so a failed write leaves the old file as it was.
 * load_settings removes the one CR LF that save_settings adds.
 */
#include "fitness_frontend/files.h"

#include "platform/plain_file.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace vemo_gui {

namespace {

constexpr std::string_view crlf = "\r\n";

// Only the file name is shown, never its folder, and the error's message ends the sentence.
std::string failure(std::string_view verb, const std::filesystem::path& file, std::error_code error) {
    return std::string(verb) + " \"" + file.filename().string() + "\": " + error.message() + ".";
}

// The default reads errno when the call is made, so it must come straight after the call that
// failed.
std::error_code last_error(int error = errno) { return {error, std::generic_category()}; }

// Binary mode: the bytes are the file, whatever the platform's text mode would make of "\n".
std::string write_bytes(const std::filesystem::path& path, std::string_view bytes,
                        const std::filesystem::path& named = {}) {
    // `named` lets save_settings report the settings file instead of its side file.
    const std::filesystem::path& shown = named.empty() ? path : named;
    std::FILE* out = std::fopen(path.string().c_str(), "wb");
    if (out == nullptr) return failure("Cannot write", shown, last_error());
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // The write's reason is kept here, before fclose can change errno.
    std::error_code error = written ? std::error_code() : last_error();
    // A full disk often shows only when the buffer is flushed at close.
    if (std::fclose(out) != 0 && written) {
        written = false;
        error = last_error();
    }
    return written ? std::string() : failure("Cannot write", shown, error);
}

}  // namespace

std::string write_batch_file(bool cap, const std::filesystem::path& folder) {
    std::string bytes = cap ? "vemo.exe vemo.txt max_100 2>output.txt" : "vemo.exe vemo.txt 2>output.txt";
    bytes += crlf;
    bytes += "u2d.exe output.txt";
    bytes += crlf;
    bytes += "notepad.exe output.txt";
    bytes += crlf;
    return write_bytes(folder / batch_file_name, bytes);
}

std::string write_roster_file(std::string_view text, const std::filesystem::path& folder) {
    std::string bytes;
    bytes.reserve(text.size() + 16);
    // Each space becomes a line break, so "Ted 23 M" becomes three lines.
    for (char c : text) {
        if (c == ' ')
            bytes += crlf;
        else
            bytes += c;
    }
    bytes += crlf;
    bytes += "quit";
    bytes += crlf;
    return write_bytes(folder / roster_file_name, bytes);
}

std::string save_settings(std::string_view text, const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / settings_file_name;
    std::filesystem::path side = file;
    side += ".new";
    std::string bytes(text);
    bytes += crlf;
    if (std::string failed = write_bytes(side, bytes, file); !failed.empty()) {
        std::error_code ignored;
        // The side file is removed so that nothing is left beside the settings file.
        std::filesystem::remove(side, ignored);
        return failed;
    }
    std::error_code error;
    std::filesystem::rename(side, file, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(side, ignored);
        return failure("Cannot write", file, error);
    }
    return {};
}

LoadedSettings load_settings(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / settings_file_name;
    std::optional<std::string> read;
    std::string err;
    // A failed read returns no text and the reason; a missing file returns empty defaults.
    if (!platform::read_small_file(file, settings_size_limit, &read, &err)) return {std::nullopt, err};
    if (!read) return {};  // the normal first start
    // Only one trailing CR LF is removed: "a\r\n\r\n" loads as "a\r\n".
    if (read->ends_with(crlf)) read->resize(read->size() - crlf.size());
    return {std::move(read), {}};
}

}  // namespace vemo_gui
