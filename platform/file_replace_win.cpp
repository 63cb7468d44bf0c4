#include "platform/file_replace.h"

#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace platform::file_replace_system {

bool sync_stream(std::FILE* file) {
    if (std::fflush(file) != 0) return false;
    // _commit is FlushFileBuffers, the system's fsync; it sets errno itself.
    return ::_commit(::_fileno(file)) == 0;
}

void keep_permissions(std::FILE*, const std::filesystem::path&) {
    // A Windows file's only permission bit is read-only, and a read-only file cannot be replaced
    // at all: the rename fails and says so.
}

bool rename_over(const std::filesystem::path& from, const std::filesystem::path& to, std::string& reason) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    const DWORD error = GetLastError();
    // The reasons a user can act on, in the words the C runtime gives them on both systems.
    switch (error) {
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            reason = std::generic_category().message(EACCES);
            return false;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            reason = std::generic_category().message(ENOSPC);
            return false;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            reason = std::generic_category().message(ENOENT);
            return false;
        default:
            reason = std::system_category().message(static_cast<int>(error));
            while (!reason.empty() &&
                   (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.'))
                reason.pop_back();
            return false;
    }
}

void sync_folder(const std::filesystem::path&) {
    // MOVEFILE_WRITE_THROUGH has put the rename on the disk before MoveFileExW returned.
}

}  // namespace platform::file_replace_system
