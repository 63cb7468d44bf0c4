#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/exclusive_file.h"

namespace platform {

std::FILE* create_new_file(const std::filesystem::path& path) {
    // Close-on-exec: a program started while the file is open must not hold it.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, "wb");
    if (!file) {
        const int error = errno;
        ::close(fd);
        ::unlink(path.c_str());
        errno = error;
    }
    return file;
}

}  // namespace platform
