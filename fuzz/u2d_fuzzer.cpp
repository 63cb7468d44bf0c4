// The line-end converter: the same bytes however the stream is cut into pieces, as through the
// stream copy, and a second conversion changes nothing.

#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/input.h"
#include "u2d/line_ends.h"

namespace {

std::string convert_whole(std::string_view text) { return u2d::LineEndConverter().convert(text); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte chooses the length of the pieces.
    const std::size_t piece = data[0] % 7 + 1;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string whole = convert_whole(text);

    u2d::LineEndConverter converter;
    std::string pieces;
    for (std::size_t at = 0; at < text.size(); at += piece)
        pieces += converter.convert(text.substr(at, piece));
    fuzz::check(pieces == whole);
    fuzz::check(convert_whole(whole) == whole);

    std::FILE* in = fuzz::open_input(data + 1, size - 1);
    char* streamed = nullptr;
    std::size_t streamed_size = 0;
    std::FILE* out = ::open_memstream(&streamed, &streamed_size);
    std::string err;
    fuzz::check(u2d::convert_stream(in, out, err));
    std::fclose(out);
    std::fclose(in);
    fuzz::check(std::string_view(streamed, streamed_size) == whole);
    std::free(streamed);
    return 0;
}
