// keep_standard_error in a real window program (a GUI executable, without a console of its own):
// what it writes to standard error reaches the file its starter redirected it to, the console it
// was started from, or the debugger.

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_support/process.h"

namespace {

TEST(ErrorOutput, StaysWhereTheStarterRedirectedIt) {
    const auto result = test_support::run_program(ERROR_OUTPUT_WRITER_PATH);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err,
              "first line from fprintf\r\nsecond line from std::cerr\r\nlast words without a line end");
    // Qt would otherwise send its own messages to the debugger, away from the file.
    EXPECT_EQ(result.out, "Qt to standard error: 1\r\n");
}

// Started from a console window without redirection: the console shows the messages.
TEST(ErrorOutput, AppearsInTheConsoleItWasStartedFrom) {
    const auto result = test_support::run_program(CONSOLE_SCREEN_READER_PATH, {ERROR_OUTPUT_WRITER_PATH});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out,
              "first line from fprintf\nsecond line from std::cerr\nlast words without a line end\n");
}

// Started from the desktop: no console and no standard handles. The test is the debugger and
// collects what the program sends to the debugger's output until it ends.
std::vector<std::string> debugger_output_of(std::wstring program) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(program.c_str(), program.data(), nullptr, nullptr, FALSE,
                        DEBUG_ONLY_THIS_PROCESS | DETACHED_PROCESS, nullptr, nullptr, &startup, &info)) {
        ADD_FAILURE() << "cannot start the writer: error " << GetLastError();
        return {};
    }
    std::vector<std::string> lines;
    for (bool running = true; running;) {
        DEBUG_EVENT event{};
        if (!WaitForDebugEvent(&event, 60000)) {
            ADD_FAILURE() << "the writer neither wrote nor ended";
            TerminateProcess(info.hProcess, 1);
            break;
        }
        DWORD continuation = DBG_CONTINUE;
        switch (event.dwDebugEventCode) {
            case OUTPUT_DEBUG_STRING_EVENT: {
                const OUTPUT_DEBUG_STRING_INFO& text = event.u.DebugString;
                std::string bytes(text.nDebugStringLength, '\0');
                SIZE_T read = 0;
                if (!text.fUnicode && ReadProcessMemory(info.hProcess, text.lpDebugStringData, bytes.data(),
                                                        bytes.size(), &read)) {
                    bytes.resize(read);
                    if (!bytes.empty() && bytes.back() == '\0') bytes.pop_back();
                    lines.push_back(bytes);
                }
                break;
            }
            case CREATE_PROCESS_DEBUG_EVENT:
                if (event.u.CreateProcessInfo.hFile) CloseHandle(event.u.CreateProcessInfo.hFile);
                break;
            case LOAD_DLL_DEBUG_EVENT:
                if (event.u.LoadDll.hFile) CloseHandle(event.u.LoadDll.hFile);
                break;
            case EXCEPTION_DEBUG_EVENT:
                if (event.u.Exception.ExceptionRecord.ExceptionCode != EXCEPTION_BREAKPOINT)
                    continuation = DBG_EXCEPTION_NOT_HANDLED;
                break;
            case EXIT_PROCESS_DEBUG_EVENT:
                running = false;
                break;
            default:
                break;
        }
        ContinueDebugEvent(event.dwProcessId, event.dwThreadId, continuation);
    }
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return lines;
}

TEST(ErrorOutput, GoesToTheDebuggerWithoutAConsoleOrARedirection) {
    const std::vector<std::string> expected{"first line from fprintf\n", "second line from std::cerr\n",
                                            "last words without a line end"};
    EXPECT_EQ(debugger_output_of(std::filesystem::path(ERROR_OUTPUT_WRITER_PATH).wstring()), expected);
}

}  // namespace
