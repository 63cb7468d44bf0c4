#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/exclusive_file.h"

namespace platform {

std::FILE* create_new_file(const std::filesystem::path& path) {
    // The wide name reaches every file name, whatever the code page.
    const int fd = ::_wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                            _S_IREAD | _S_IWRITE);
    if (fd < 0) return nullptr;
    std::FILE* file = ::_fdopen(fd, "wb");
    if (!file) {
        const int error = errno;
        ::_close(fd);
        ::_wunlink(path.c_str());
        errno = error;
    }
    return file;
}

}  // namespace platform
