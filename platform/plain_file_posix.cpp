#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/plain_file.h"

namespace platform {

namespace {

[[nodiscard]] bool refuse(const std::filesystem::path& path, const std::string& reason, std::string& err) {
    err = "Cannot read \"" + path.string() + "\": " + reason + ".";
    return false;
}

[[nodiscard]] bool refuse_for(const std::filesystem::path& path, int error, std::string& err) {
    return refuse(path, std::generic_category().message(error), err);
}

const char* kind_of(mode_t mode) {
    if (S_ISDIR(mode)) return "not a plain file but a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "not a plain file but a device";
    if (S_ISFIFO(mode)) return "not a plain file but a pipe";
    return "not a plain file";
}

}  // namespace

struct PlainFileReader::File {
    int fd;
    ~File() { ::close(fd); }
};

PlainFileReader::PlainFileReader() = default;
PlainFileReader::~PlainFileReader() = default;

bool PlainFileReader::open(const std::filesystem::path& path, std::size_t limit, std::string& err) {
    file_.reset();
    path_ = path;
    limit_ = limit;
    taken_ = 0;
    size_when_opened_ = 0;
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
    std::unique_ptr<File> file(new File{fd});  // closes it on every way out
    struct stat status {};
    if (::fstat(fd, &status) != 0) return refuse_for(path, errno, err);
    if (!S_ISREG(status.st_mode)) return refuse(path, kind_of(status.st_mode), err);
    // A plain file's reads never wait anyway; cleared so that nothing can read otherwise.
    if (const int flags = ::fcntl(fd, F_GETFL); flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return refuse_for(path, errno, err);
    size_when_opened_ = static_cast<std::uint64_t>(std::max<off_t>(status.st_size, 0));
    // Refused before a byte is read; a file that grows past the limit is refused by the reads.
    if (size_when_opened_ > limit)
        return refuse(path, "larger than " + std::to_string(limit) + " bytes", err);
    file_ = std::move(file);
    return true;
}

bool PlainFileReader::read(char* into, std::size_t room, std::size_t& got, std::string& err) {
    got = 0;
    if (!file_) return refuse(path_, "not open", err);
    // One byte beyond the limit is enough to know that the file is larger.
    room = std::min(room, limit_ + 1 - taken_);
    ssize_t read;
    do read = ::read(file_->fd, into, room);
    while (read < 0 && errno == EINTR);
    if (read < 0) return refuse_for(path_, errno, err);
    if (taken_ + static_cast<std::size_t>(read) > limit_)
        return refuse(path_, "larger than " + std::to_string(limit_) + " bytes", err);
    taken_ += static_cast<std::size_t>(read);
    got = static_cast<std::size_t>(read);
    return true;
}

}  // namespace platform
