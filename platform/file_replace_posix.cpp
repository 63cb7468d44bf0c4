#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "platform/exclusive_file.h"
#include "platform/file_replace.h"

namespace platform::file_replace_system {

bool sync_stream(std::FILE* file) {
    if (std::fflush(file) != 0) return false;
    while (::fsync(::fileno(file)) != 0)
        if (errno != EINTR) return false;
    return true;
}

// A writer holds an exclusive flock on its new file from its creation until after the rename; the
// system drops it when the writer dies, which is how a leftover is told from a file being written.
std::FILE* create_held_file(const std::filesystem::path& name) {
    std::FILE* file = create_new_file(name);
    if (file == nullptr) return nullptr;
    const int fd = ::fileno(file);
    int locked;
    do locked = ::flock(fd, LOCK_EX);
    while (locked != 0 && errno == EINTR);
    struct stat status {};
    int error = 0;
    if (locked != 0 || ::fstat(fd, &status) != 0) {
        error = errno;
        ::unlink(name.c_str());
    } else if (status.st_nlink == 0) {
        // A sweep took the file between its creation and the lock: try another name.
        error = EEXIST;
    } else {
        return file;
    }
    std::fclose(file);
    errno = error;
    return nullptr;
}

void remove_if_abandoned(const std::filesystem::path& name) {
    const int fd = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat opened {};
    struct stat named {};
    // The lock is taken only when no live writer holds it; with it held, the name is removed only
    // while it still leads to the file that was judged.
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::lstat(name.c_str(), &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
        ::unlink(name.c_str());
    ::close(fd);
}

void keep_permissions(std::FILE* file, const std::filesystem::path& old_file) {
    struct stat status {};
    if (::stat(old_file.c_str(), &status) == 0) ::fchmod(::fileno(file), status.st_mode & 07777);
}

bool rename_over(std::FILE* file, const std::filesystem::path& from, const std::filesystem::path& to,
                 std::string& err) {
    // Renamed while still open and locked, so that no sweep can take it for a leftover in between.
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        const int failed = errno;
        std::fclose(file);
        err = "Cannot replace \"" + to.string() + "\": " + std::generic_category().message(failed) + ".";
        return false;
    }
    // The bytes are on the disk already (synced before); a failing close is still said.
    errno = 0;
    if (std::fclose(file) != 0) {
        const int failed = errno != 0 ? errno : EIO;
        err = "Cannot write \"" + to.string() + "\": " + std::generic_category().message(failed) + ".";
        return false;
    }
    return true;
}

void sync_folder(const std::filesystem::path& folder) {
    // Without it a power loss right after the rename may bring back the old entry. The new bytes
    // are already on the disk and the old file is gone from view, so a failure here has nothing
    // left to protect and is not reported.
    const std::filesystem::path name = folder.empty() ? std::filesystem::path(".") : folder;
    const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool link_end(const std::filesystem::path& name, std::filesystem::path& end, std::string& reason) {
    // Followed one link at a time rather than made canonical, so that the folders on the way keep
    // the names the person gave them. More links than the system itself follows make a loop.
    constexpr int most_links = 40;
    std::filesystem::path at = name;
    for (int followed = 0; followed <= most_links; ++followed) {
        struct stat status {};
        if (::lstat(at.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            end = at;
            return true;
        }
        // A link that someone else made, in a folder others may write, is no choice of the
        // person's but a trap (the system's own rule for shared folders): the name is replaced.
        if (status.st_uid != ::geteuid()) {
            end = name;
            return true;
        }
        std::error_code error;
        const std::filesystem::path next = std::filesystem::read_symlink(at, error);
        if (error) {
            reason = error.message();
            return false;
        }
        // A relative link leads from its own folder.
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    reason = std::generic_category().message(ELOOP);
    return false;
}

bool is_read_only(const std::filesystem::path& name) {
    struct stat status {};
    if (::stat(name.c_str(), &status) != 0) return false;
    if (::geteuid() == 0) return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    // The permissions as they apply to this process (owner, groups, access lists); a read-only
    // file system says so at the rename.
    return ::faccessat(AT_FDCWD, name.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

unsigned long long name_count(const std::filesystem::path& name) {
    struct stat status {};
    return ::lstat(name.c_str(), &status) == 0 ? status.st_nlink : 0;
}

}  // namespace platform::file_replace_system
