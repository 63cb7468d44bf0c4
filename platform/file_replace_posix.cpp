#include "platform/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace platform::file_replace_system {

bool sync_stream(std::FILE* file) {
    if (std::fflush(file) != 0) return false;
    while (::fsync(::fileno(file)) != 0)
        if (errno != EINTR) return false;
    return true;
}

void keep_permissions(std::FILE* file, const std::filesystem::path& old_file) {
    struct stat status {};
    if (::stat(old_file.c_str(), &status) == 0) ::fchmod(::fileno(file), status.st_mode & 07777);
}

bool rename_over(const std::filesystem::path& from, const std::filesystem::path& to, std::string& reason) {
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    reason = std::generic_category().message(errno);
    return false;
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

}  // namespace platform::file_replace_system
