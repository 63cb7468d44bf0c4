#include "u2d/line_ends.h"

#include <cerrno>
#include <memory>
#include <system_error>

#include "platform/file_replace.h"

namespace u2d {
namespace {

constexpr std::size_t piece_size = 64 * 1024;

std::string system_reason(int error) {
    return error != 0 ? std::generic_category().message(error) : std::string("unknown error");
}

bool set_error(std::string& err, std::string sentence) {
    err = std::move(sentence);
    return false;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Reads `in` to its end in pieces and hands each converted piece to `put`, which reports its own
// failures. `input` names the input in a read failure.
template <typename Put>
[[nodiscard]] bool convert_pieces(std::FILE* in, const std::string& input, Put put, std::string& err) {
    LineEndConverter converter;
    std::string buffer(piece_size, '\0');
    for (;;) {
        errno = 0;
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), in);
        const int read_error = errno;
        if (got > 0 && !put(converter.convert(std::string_view(buffer.data(), got)))) return false;
        if (got < buffer.size()) {
            if (std::ferror(in))
                return set_error(err, "Cannot read " + input + ": " + system_reason(read_error) + ".");
            return true;
        }
    }
}

}  // namespace

std::string LineEndConverter::convert(std::string_view piece) {
    std::string out;
    out.reserve(piece.size() + piece.size() / 8);
    for (char c : piece) {
        if (c == '\n' && !after_cr_) out += '\r';
        out += c;
        after_cr_ = c == '\r';
    }
    return out;
}

bool convert_stream(std::FILE* in, std::FILE* out, std::string& err) {
    auto write_failed = [&err] {
        const int error = errno;
        return set_error(err, "Cannot write the standard output: " + system_reason(error) + ".");
    };
    auto put = [&](const std::string& converted) {
        errno = 0;
        return std::fwrite(converted.data(), 1, converted.size(), out) == converted.size() || write_failed();
    };
    if (!convert_pieces(in, "the standard input", put, err)) return false;
    errno = 0;
    return std::fflush(out) == 0 || write_failed();
}

bool convert_file_in_place(const std::filesystem::path& file, std::string& err) {
    // Appended, as GCC 12 misreads a leading "\"" + ... as an overlapping copy (-Wrestrict).
    std::string shown = "\"";
    shown += file.string();
    shown += '"';
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status))
        return set_error(
            err, "Cannot open " + shown + ": " + (error ? error.message() : system_reason(ENOENT)) + ".");
    // A pipe would block the open, and a folder's or a device's name would be taken by a file.
    if (!std::filesystem::is_regular_file(status))
        return set_error(err, "Cannot read " + shown + ": not a plain file.");
    errno = 0;
    FileHandle in(std::fopen(file.string().c_str(), "rb"));
    if (!in) {
        const int failed = errno;
        return set_error(err, "Cannot open " + shown + ": " + system_reason(failed) + ".");
    }
    platform::FileReplacement replacement;
    if (!replacement.begin(file, platform::Whose::suite, err)) return false;
    auto put = [&](const std::string& converted) { return replacement.write(converted, err); };
    if (!convert_pieces(in.get(), shown, put, err)) return false;  // the replacement removes its new file
    in.reset();  // Windows cannot replace a file that is still open
    return replacement.commit(err);
}

}  // namespace u2d
