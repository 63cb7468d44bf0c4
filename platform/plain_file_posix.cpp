#include "platform/plain_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace platform {

namespace {

SmallFile refused(std::string reason) { return {SmallFile::Outcome::refused, {}, std::move(reason)}; }

SmallFile refused_for(int error) { return refused(std::generic_category().message(error)); }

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

SmallFile read_small_file(const std::filesystem::path& path, std::size_t limit) {
    // Without O_NONBLOCK, opening a pipe waits for a writer; with it the open returns at once, and
    // the type is judged on what was opened, so nothing can be swapped in between.
    int fd;
    do fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (errno == ENOENT) return {};
        return refused_for(errno);
    }
    const Descriptor open_file{fd};
    struct stat status {};
    if (::fstat(fd, &status) != 0) return refused_for(errno);
    if (!S_ISREG(status.st_mode)) return refused(kind_of(status.st_mode));

    SmallFile file{SmallFile::Outcome::read, {}, {}};
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return refused_for(errno);
        }
        if (got == 0) return file;
        if (file.bytes.size() + static_cast<std::size_t>(got) > limit) return refused(larger_than(limit));
        file.bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace platform
