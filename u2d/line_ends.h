#pragma once
// The line-end converter behind `u2d`: every line feed that is not already preceded by a carriage
// return becomes CR LF, so a file converted twice is the same as a file converted once.
//
// Functions that can fail return false and put one sentence naming the file and the reason into
// `err`.

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace u2d {

/// Converts a stream piece by piece; remembers whether the previous piece ended in CR, so that a
/// CR LF split between two pieces stays one line end.
class LineEndConverter {
public:
    std::string convert(std::string_view piece);

private:
    bool after_cr_ = false;
};

/// Copies `in` to `out` converted, and flushes `out`.
[[nodiscard]] bool convert_stream(std::FILE* in, std::FILE* out, std::string& err);

/// Converts `file` in place through platform::replace_file's way: the result goes to a new file
/// beside it that is renamed over `file` once written whole, so a failure leaves `file` as it
/// was. A link stays a link; the file it leads to is converted.
[[nodiscard]] bool convert_file_in_place(const std::filesystem::path& file, std::string& err);

}  // namespace u2d
