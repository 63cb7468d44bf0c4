#pragma once
// The line-end converter behind `u2d`: every line feed that is not already preceded by a carriage
// return becomes CR LF, so a file converted twice is the same as a file converted once.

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

/// Copies `in` to `out` converted. Returns an empty text, or a sentence saying what failed.
std::string convert_stream(std::FILE* in, std::FILE* out);

/// Converts `file` in place: writes the result to a new file beside it and renames that over
/// `file`, so that a failure leaves `file` as it was. Returns an empty text, or a sentence saying
/// what failed.
std::string convert_file_in_place(const std::filesystem::path& file);

}  // namespace u2d
