#include <windows.h>

#include <system_error>

#include "platform/run_lock.h"

namespace platform {

// A started program inherits only the handles its start lists (platform/command_start.h).
ChildStart::ChildStart() = default;

ChildStart::~ChildStart() = default;

bool RunLock::try_take(const std::filesystem::path& file, std::string& err) {
    release();
    held_elsewhere_ = false;
    // No sharing: while any handle to the file is open, in this program or in a command that
    // inherited it, every other open fails with a sharing violation. A byte-range lock would not
    // do, as it belongs to the process that took it and ends with that process. Not inheritable
    // here: the command start hands it to the one command that must hold it.
    const HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        held_elsewhere_ = error == ERROR_SHARING_VIOLATION;
        err = held_elsewhere_ ? "Another run holds the lock file \"" + file.string() + "\"."
                              : "Cannot open the lock file \"" + file.string() +
                                    "\": " + std::system_category().message(static_cast<int>(error));
        return false;
    }
    handle_ = reinterpret_cast<long long>(handle);
    return true;
}

bool RunLock::held() const { return handle_ != -1; }

void RunLock::release() {
    if (handle_ != -1) {
        CloseHandle(reinterpret_cast<HANDLE>(handle_));
        handle_ = -1;
    }
}

}  // namespace platform
