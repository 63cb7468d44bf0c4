// POSIX systems make no difference between text and binary streams.

#include <sys/stat.h>
#include <unistd.h>

#include "platform/console_streams.h"

namespace platform {

void use_binary_mode(std::FILE*) {}

void use_binary_mode_unless_terminal(std::FILE*) {}

bool is_terminal(std::FILE* stream) { return isatty(fileno(stream)) != 0; }

bool is_folder(std::FILE* stream) {
    struct stat info {};
    return fstat(fileno(stream), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace platform
