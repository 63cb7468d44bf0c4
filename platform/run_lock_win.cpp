#include "platform/run_lock.h"

#include <windows.h>

#include <system_error>

namespace platform {

bool RunLock::try_take(const std::filesystem::path& file, std::string* err) {
    release();
    held_elsewhere_ = false;
    // Not inherited (no SECURITY_ATTRIBUTES), so the batch run's programs never hold it.
    const HANDLE handle =
        CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        held_elsewhere_ = error == ERROR_SHARING_VIOLATION;
        if (err != nullptr)
            *err = "Cannot open the lock file \"" + file.string() +
                   "\": " + std::system_category().message(static_cast<int>(error));
        return false;
    }
    OVERLAPPED where{};
    if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &where)) {
        const DWORD error = GetLastError();
        CloseHandle(handle);
        held_elsewhere_ = error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING;
        if (err != nullptr)
            *err = held_elsewhere_ ? "Another run holds the lock file \"" + file.string() + "\"."
                                   : "Cannot lock \"" + file.string() +
                                         "\": " + std::system_category().message(static_cast<int>(error));
        return false;
    }
    handle_ = reinterpret_cast<long long>(handle);
    return true;
}

bool RunLock::held() const { return handle_ != -1; }

void RunLock::release() {
    if (handle_ != -1) {
        CloseHandle(reinterpret_cast<HANDLE>(handle_));  // closing the handle releases its lock
        handle_ = -1;
    }
}

}  // namespace platform
