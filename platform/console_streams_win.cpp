// Windows: the C runtime's text mode is switched off per stream with _setmode.

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include "platform/console_streams.h"

namespace platform {

// Called at start, before anything was read or written.
void use_binary_mode(std::FILE* stream) { _setmode(_fileno(stream), _O_BINARY); }

void use_binary_mode_unless_terminal(std::FILE* stream) {
    if (!is_terminal(stream)) use_binary_mode(stream);
}

bool is_terminal(std::FILE* stream) { return _isatty(_fileno(stream)) != 0; }

bool is_folder(std::FILE* stream) {
    struct _stat64 info {};
    return _fstat64(_fileno(stream), &info) == 0 && (info.st_mode & _S_IFDIR) != 0;
}

}  // namespace platform
