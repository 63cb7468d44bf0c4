#pragma once
// The white space of the C library's "C" locale: what the engines' formatted input skips between
// items, so what ends a word or a number for them, and what every reader of their answers and
// reports takes as blank. Spelled out rather than asked of isspace, which follows the locale a
// program runs in.

namespace platform {

/// True for space, tab, line feed, vertical tab, form feed and carriage return; false for every
/// other byte (a no-break space is part of a word for the engines) and for EOF.
constexpr bool is_c_blank(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace platform
