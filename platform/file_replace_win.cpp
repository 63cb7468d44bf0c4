#include <windows.h>

#include <io.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "platform/exclusive_file.h"
#include "platform/file_replace.h"

namespace platform::file_replace_system {

bool sync_stream(std::FILE* file) {
    if (std::fflush(file) != 0) return false;
    // _commit is FlushFileBuffers, the system's fsync; it sets errno itself.
    return ::_commit(::_fileno(file)) == 0;
}

// The C runtime opens files without FILE_SHARE_DELETE, so no one can remove a new file while its
// writer has it open. It closes the file just before the rename, a moment in which it is not held;
// a file written to a minute ago is therefore never taken for a leftover either.
std::FILE* create_held_file(const std::filesystem::path& name) { return create_new_file(name); }

void remove_if_abandoned(const std::filesystem::path& name) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(name.c_str(), GetFileExInfoStandard, &data)) return;
    if (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) return;
    FILETIME now_time{};
    GetSystemTimeAsFileTime(&now_time);
    const auto ticks = [](const FILETIME& time) {
        return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    };
    constexpr unsigned long long minute = 60ull * 10'000'000ull;  // in 100-nanosecond ticks
    if (ticks(now_time) < ticks(data.ftLastWriteTime) + minute) return;
    // Fails while a writer has the file open, which is what leaves a live writer's file alone.
    DeleteFileW(name.c_str());
}

void keep_permissions(std::FILE*, const std::filesystem::path&) {
    // A Windows file's only permission bit is read-only, and a read-only file cannot be replaced
    // at all: the rename fails and says so.
}

bool is_read_only(const std::filesystem::path& name) {
    const DWORD attributes = GetFileAttributesW(name.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

namespace {

// The reasons a user can act on, in the words the C runtime gives them on both systems.
std::string reason_of(DWORD error) {
    switch (error) {
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return std::generic_category().message(EACCES);
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return std::generic_category().message(ENOSPC);
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return std::generic_category().message(ENOENT);
        default: {
            std::string reason = std::system_category().message(static_cast<int>(error));
            while (!reason.empty() &&
                   (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.'))
                reason.pop_back();
            return reason;
        }
    }
}

// A final name as the system gives it, without the prefix that lifts the length limit.
std::wstring without_long_prefix(std::wstring name) {
    if (name.starts_with(L"\\\\?\\UNC\\")) return L"\\\\" + name.substr(8);
    if (name.starts_with(L"\\\\?\\")) return name.substr(4);
    return name;
}

}  // namespace

bool link_end(const std::filesystem::path& name, std::filesystem::path& end, std::string& reason) {
    end = name;
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        return true;
    // Opened through the link (and any links after it) for no access, with every sharing, and
    // asked where it ended. A link that leads nowhere cannot be opened and is not replaced: the
    // person made it, and a file of its own there would quietly end it.
    const HANDLE file = CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        reason = "the link cannot be followed: " + reason_of(GetLastError());
        return false;
    }
    std::wstring final_name(MAX_PATH, L'\0');
    DWORD size =
        GetFinalPathNameByHandleW(file, final_name.data(), DWORD(final_name.size()), VOLUME_NAME_DOS);
    if (size >= final_name.size()) {
        final_name.resize(size);
        size = GetFinalPathNameByHandleW(file, final_name.data(), DWORD(final_name.size()), VOLUME_NAME_DOS);
    }
    const DWORD error = GetLastError();
    CloseHandle(file);
    if (size == 0 || size >= final_name.size()) {
        reason = "the link cannot be followed: " + reason_of(error);
        return false;
    }
    final_name.resize(size);
    end = without_long_prefix(std::move(final_name));
    return true;
}

bool rename_over(std::FILE* file, const std::filesystem::path& from, const std::filesystem::path& to,
                 std::string& err) {
    // Windows renames no file that is open without shared deletion, as the C runtime opens it.
    errno = 0;
    if (std::fclose(file) != 0) {
        const int failed = errno != 0 ? errno : EIO;
        err = "Cannot write \"" + to.string() + "\": " + std::generic_category().message(failed) + ".";
        return false;
    }
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    const DWORD error = GetLastError();
    err = "Cannot replace \"" + to.string() + "\": " + reason_of(error) + ".";
    return false;
}

void sync_folder(const std::filesystem::path&) {
    // MOVEFILE_WRITE_THROUGH has put the rename on the disk before MoveFileExW returned.
}

unsigned long long name_count(const std::filesystem::path& name) {
    // The C runtime's stat says 1 whatever the file has; the file's own record knows. Opened for
    // no access and with every sharing, so that no writer or reader of the file is in the way.
    const HANDLE file = CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 0;
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = GetFileInformationByHandle(file, &information) != 0;
    CloseHandle(file);
    return known ? information.nNumberOfLinks : 0;
}

}  // namespace platform::file_replace_system
