// Windows: a window program starts without a console, and its standard error leads nowhere
// unless whoever started it redirected it. Qt decides once, at its first message, between
// standard error (when there is a console or when told to) and the debugger's output; what is
// set up here makes Qt's messages and ours go the same way.

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/error_output.h"

namespace platform {
namespace {

HANDLE forwarder = nullptr;  // the thread that passes the pipe's lines on to the debugger

bool leads_somewhere(HANDLE handle) {
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

DWORD WINAPI forward_lines(void* pipe) {
    std::string line;
    char buffer[512];
    DWORD got = 0;
    while (ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        for (DWORD i = 0; i < got; ++i) {
            line.push_back(buffer[i]);
            if (buffer[i] == '\n') {
                OutputDebugStringA(line.c_str());
                line.clear();
            }
        }
    }
    if (!line.empty()) OutputDebugStringA(line.c_str());
    CloseHandle(pipe);
    return 0;
}

// At exit: closing the pipe's only writing end lets the thread pass on the last lines and end.
// It is waited for a little, never so long that a stuck debugger keeps the program from ending.
void finish_forwarding() {
    std::fflush(stderr);
    _close(_fileno(stderr));
    WaitForSingleObject(forwarder, 2000);
}

// Points the C stream stderr, and std::cerr which writes through it, at descriptor `fd`.
[[nodiscard]] bool point_stderr_at(int fd) {
    if (_fileno(stderr) < 0) {
        // The C runtime gives no descriptor to a standard stream whose handle was missing at
        // start; the stream must get one before it can be given the pipe's or the console's.
        if (!std::freopen("NUL", "w", stderr)) {
#ifdef _UCRT
            return false;
#else
            // msvcrt as wine implements it refuses to reopen such a stream.
            stderr->_file = 2;
#endif
        }
    }
    if (_dup2(fd, _fileno(stderr)) != 0) return false;
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    return true;
}

// Standard error into a pipe whose lines a thread of its own passes on to the debugger's output,
// one OutputDebugString per line as Qt does for its own messages.
void forward_to_debugger() {
    HANDLE read_end = nullptr;
    HANDLE write_end = nullptr;
    if (!CreatePipe(&read_end, &write_end, nullptr, 0)) return;
    const int pipe_fd = _open_osfhandle(reinterpret_cast<intptr_t>(write_end), _O_WRONLY | _O_BINARY);
    if (pipe_fd < 0) {
        CloseHandle(write_end);
        CloseHandle(read_end);
        return;
    }
    const bool pointed = point_stderr_at(pipe_fd);
    _close(pipe_fd);
    if (!pointed) {
        CloseHandle(read_end);
        return;
    }
    // Children must not hold the writing end open, or the thread would never see its end.
    SetHandleInformation(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stderr))), HANDLE_FLAG_INHERIT, 0);
    forwarder = CreateThread(nullptr, 0, forward_lines, read_end, 0, nullptr);
    if (!forwarder) {
        CloseHandle(read_end);
        return;
    }
    std::atexit(finish_forwarding);
}

// The console's own output device, in text mode like any console program's standard error.
bool write_to_console() {
    const int console_fd = _wopen(L"CONOUT$", _O_WRONLY | _O_TEXT);
    if (console_fd < 0) return false;
    const bool pointed = point_stderr_at(console_fd);
    _close(console_fd);
    return pointed;
}

// Whether the program now shares a console: its starter's, or one it was given.
bool share_a_console() {
    if (GetConsoleWindow() || AttachConsole(ATTACH_PARENT_PROCESS)) return true;
    return GetLastError() == ERROR_ACCESS_DENIED;  // attached already, to a console without a window
}

// Qt looks for a console window to choose standard error; where there is none, it would still
// send its own messages to the debugger's output, away from ours.
void send_qt_messages_to_standard_error() {
    if (!GetConsoleWindow()) _putenv("QT_FORCE_STDERR_LOGGING=1");
}

}  // namespace

void keep_standard_error() {
    if (leads_somewhere(GetStdHandle(STD_ERROR_HANDLE))) {
        send_qt_messages_to_standard_error();
        return;
    }
    if (share_a_console() && write_to_console()) {
        send_qt_messages_to_standard_error();
        return;
    }
    forward_to_debugger();
}

}  // namespace platform
