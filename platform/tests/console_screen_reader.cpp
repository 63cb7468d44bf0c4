// A console program for the tests of keep_standard_error: starts the window program named by its
// argument in its own console, as a person does from a console window, waits for it, then writes
// the console's screen, a line per row without trailing blanks, to its standard output.

#include <windows.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: console_screen_reader WINDOW-PROGRAM\n", stderr);
        return 2;
    }
    // The window program must find no standard handles, as when it is started from a console
    // window without redirection; our own output stays for the screen's text.
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    SetStdHandle(STD_INPUT_HANDLE, nullptr);
    SetStdHandle(STD_OUTPUT_HANDLE, nullptr);
    SetStdHandle(STD_ERROR_HANDLE, nullptr);

    std::string command_line = std::string("\"") + argv[1] + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessA(argv[1], command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &info))
        return 3;
    WaitForSingleObject(info.hProcess, INFINITE);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);

    const HANDLE screen = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO size{};
    if (screen == INVALID_HANDLE_VALUE || !GetConsoleScreenBufferInfo(screen, &size)) return 4;
    std::string text;
    for (SHORT row = 0; row <= size.dwCursorPosition.Y; ++row) {
        std::string line(static_cast<std::size_t>(size.dwSize.X), ' ');
        DWORD read = 0;
        if (!ReadConsoleOutputCharacterA(screen, line.data(), static_cast<DWORD>(line.size()), COORD{0, row},
                                         &read))
            return 5;
        line.resize(read);
        line.erase(line.find_last_not_of(' ') + 1);
        text += line + "\n";
    }
    DWORD written = 0;
    WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    return 0;
}
