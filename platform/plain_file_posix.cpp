#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/plain_file.h"

namespace platform {

namespace {

bool refuse(const std::filesystem::path& path, const std::string& reason, std::string& err) {
    err = "Cannot read \"" + path.string() + "\": " + reason + ".";
    return false;
}

bool refuse_for(const std::filesystem::path& path, int error, std::string& err) {
    return refuse(path, std::generic_category().message(error), err);
}

const char* kind_of(mode_t mode) {
    if (S_ISDIR(mode)) return "not a plain file but a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "not a plain file but a device";
    if (S_ISFIFO(mode)) return "not a plain file but a pipe";
    return "not a plain file";
}

// Closes the descriptor however the reading ends.
struct Descriptor {
    int fd;
    ~Descriptor() { ::close(fd); }
};

}  // namespace

bool read_small_file(const std::filesystem::path& path, std::size_t limit, std::optional<std::string>* bytes,
                     std::string& err) {
    bytes->reset();
    // Without O_NONBLOCK, opening a pipe waits for a writer; with it the open returns at once, and
    // the type is judged on what was opened, so nothing can be swapped in between.
    int fd;
    do fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int open_error = errno;
        if (open_error == ENOENT) return true;
        return refuse_for(path, open_error, err);
    }
    const Descriptor open_file{fd};
    struct stat status {};
    if (::fstat(fd, &status) != 0) return refuse_for(path, errno, err);
    if (!S_ISREG(status.st_mode)) return refuse(path, kind_of(status.st_mode), err);

    // Room for what the file holds now, so that a large file (a long report) is not copied again
    // and again as it grows; the reads still decide what is taken.
    std::string read;
    read.reserve(std::min(limit, static_cast<std::size_t>(std::max<off_t>(status.st_size, 0))) + 1);
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            const int read_error = errno;
            if (read_error == EINTR) continue;
            return refuse_for(path, read_error, err);
        }
        if (got == 0) break;
        if (read.size() + static_cast<std::size_t>(got) > limit)
            return refuse(path, "larger than " + std::to_string(limit) + " bytes", err);
        read.append(buffer, static_cast<std::size_t>(got));
    }
    *bytes = std::move(read);
    return true;
}

}  // namespace platform
