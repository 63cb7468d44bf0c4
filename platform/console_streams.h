#pragma once
// What the console programs need of their streams that differs between systems: bytes that pass
// unchanged, whether a person is at the other end, and a fast character read.

#include <cstdio>

namespace platform {

/// Makes `stream` pass bytes unchanged. Windows opens the standard streams in text mode, which
/// writes CR LF for every LF (the scorer's CR LF lines would become CR CR LF), folds CR LF on
/// input and ends input at the first byte 0x1A. Elsewhere there is nothing to do.
void use_binary_mode(std::FILE* stream);

/// Binary mode for input that comes from a file or a pipe, so that the engines read the bytes the
/// front-ends wrote. A console keeps its text mode, so that a person ends typed input with Ctrl+Z
/// and Enter as on any Windows console.
void use_binary_mode_unless_terminal(std::FILE* stream);

/// True when `stream` is a terminal or console, where a person types or watches.
bool is_terminal(std::FILE* stream);

/// True when `stream` was opened on a folder: some systems open one like a file, and it can
/// never be read as one.
bool is_folder(std::FILE* stream);

/// The next byte of `stream` as std::getc gives it, without taking the stream's lock for each
/// byte: for the scorer, which reads its roster one byte at a time from a single thread. (The card
/// engine reads its few answers with std::getc, where the lock costs nothing that shows.)
inline int fast_getc(std::FILE* stream) {
#ifdef _WIN32
    return _getc_nolock(stream);
#else
    return getc_unlocked(stream);
#endif
}

}  // namespace platform
