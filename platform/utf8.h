#pragma once
// Telling UTF-8 text from the 8-bit text of a code page: what a spreadsheet saved, or a settings
// file of an earlier version, is read as UTF-8 only where every byte of it is.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

/// How much of `text` is UTF-8: all of it, or the bytes before its first fault (a stray
/// continuation byte, a sequence cut short, an overlong form, a surrogate, beyond U+10FFFF).
constexpr std::size_t utf8_length(std::string_view text) {
    constexpr std::uint32_t lowest[] = {0, 0, 0x80, 0x800, 0x10000};
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80         ? 1
                                   : (lead >> 5) == 6  ? 2
                                   : (lead >> 4) == 14 ? 3
                                   : (lead >> 3) == 30 ? 4
                                                       : 0;
        if (length == 0 || i + length > text.size()) return i;
        std::uint32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return i;
            code = (code << 6) | (next & 0x3Fu);
        }
        if (code < lowest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return i;
        i += length;
    }
    return text.size();
}

/// Whether the whole of `text` is UTF-8.
constexpr bool is_utf8(std::string_view text) { return utf8_length(text) == text.size(); }

}  // namespace platform
