#include "u2d/line_ends.h"

#include "platform/exclusive_file.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <random>
#include <system_error>

namespace u2d {
namespace {

constexpr std::size_t piece_size = 64 * 1024;

std::string system_reason(int error) { return std::generic_category().message(error); }

// Closes on every path out of convert_file_in_place; the explicit close is checked there.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// A name beside `file` that nobody else uses: created exclusively, so an existing file is never
// overwritten and two converters never share one.
FileHandle create_temporary_beside(const std::filesystem::path& file, std::filesystem::path& name) {
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = file;
        name += ".u2d-" + std::to_string(random() % 1000000000u);
        errno = 0;
        if (std::FILE* created = platform::create_new_file(name))
            return FileHandle(created);
        if (errno != EEXIST)
            return nullptr;
    }
    errno = EEXIST;
    return nullptr;
}

}  // namespace

std::string LineEndConverter::convert(std::string_view piece) {
    std::string out;
    out.reserve(piece.size() + piece.size() / 8);
    for (char c : piece) {
        if (c == '\n' && !after_cr_)
            out += '\r';
        out += c;
        after_cr_ = c == '\r';
    }
    return out;
}

std::string convert_stream(std::FILE* in, std::FILE* out) {
    LineEndConverter converter;
    std::string buffer(piece_size, '\0');
    for (;;) {
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), in);
        if (got > 0) {
            const std::string converted = converter.convert(std::string_view(buffer.data(), got));
            if (std::fwrite(converted.data(), 1, converted.size(), out) != converted.size())
                return "cannot write: " + system_reason(errno);
        }
        if (got < buffer.size()) {
            if (std::ferror(in))
                return "cannot read: " + system_reason(errno);
            break;
        }
    }
    if (std::fflush(out) != 0)
        return "cannot write: " + system_reason(errno);
    return {};
}

std::string convert_file_in_place(const std::filesystem::path& given) {
    const std::string shown = given.string();
    std::error_code error;
    const auto status = std::filesystem::status(given, error);
    if (error || !std::filesystem::exists(status))
        return "cannot open " + shown + ": " + (error ? error.message() : system_reason(ENOENT));
    // Anything but a plain file would be replaced by one (a device, a folder's name), and a pipe
    // would block the open.
    if (!std::filesystem::is_regular_file(status))
        return "cannot read " + shown + ": not a regular file";
    // A link stays a link: the file it leads to is converted, and the temporary file goes beside
    // that one, where the rename can reach it.
    std::filesystem::path file = given;
    if (std::filesystem::is_symlink(given, error)) {
        file = std::filesystem::canonical(given, error);
        if (error)
            return "cannot follow the link " + shown + ": " + error.message();
    }
    FileHandle in(std::fopen(file.string().c_str(), "rb"));
    if (!in)
        return "cannot open " + shown + ": " + system_reason(errno);
    const auto permissions = status.permissions();

    std::filesystem::path temporary;
    FileHandle out = create_temporary_beside(file, temporary);
    if (!out)
        return "cannot create a temporary file beside " + shown + ": " + system_reason(errno);

    std::string failure = convert_stream(in.get(), out.get());
    if (!failure.empty())
        failure = shown + ": " + failure;
    if (std::fclose(out.release()) != 0 && failure.empty())
        failure = "cannot write " + temporary.string() + ": " + system_reason(errno);
    // The converted file keeps the original's permissions; the rename would otherwise give it
    // those of a new file.
    if (failure.empty()) {
        std::filesystem::permissions(temporary, permissions, error);
        if (error)
            failure = "cannot set the permissions of " + temporary.string() + ": " + error.message();
    }
    if (failure.empty()) {
        in.reset();  // Windows cannot replace a file that is still open
        std::filesystem::rename(temporary, file, error);
        if (error)
            failure = "cannot replace " + shown + ": " + error.message();
    }
    if (!failure.empty())
        std::filesystem::remove(temporary, error);
    return failure;
}

}  // namespace u2d
