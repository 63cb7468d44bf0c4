// Windows: CreateProcessW with the three standard streams on inheritable file handles, and a
// command line quoted so that the child's C runtime splits it back into the same words.

#include <windows.h>

#include <stdexcept>

#include "test_support/files.h"
#include "test_support/process.h"

namespace test_support {

namespace {

// The quoting that CommandLineToArgvW and the C runtime undo: backslashes are literal unless
// they come before a quote, where they must be doubled.
std::wstring quote(const std::wstring& word) {
    if (!word.empty() && word.find_first_of(L" \t\n\v\"") == std::wstring::npos) return word;
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : word) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted.push_back(c);
    }
    quoted.append(2 * backslashes, L'\\');
    quoted.push_back(L'"');
    return quoted;
}

class Handle {
public:
    Handle(const std::filesystem::path& path, DWORD access, DWORD disposition) {
        SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        handle_ = CreateFileW(path.wstring().c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              &inheritable, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle_ == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + path.string());
    }
    ~Handle() { CloseHandle(handle_); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

}  // namespace

ProcessResult run_program(const std::filesystem::path& program, const std::vector<std::string>& args,
                          std::string_view input, const std::filesystem::path& working_dir) {
    ScratchDir io;
    write_file(io / "in", input);
    ProcessResult result;
    {
        Handle in(io / "in", GENERIC_READ, OPEN_EXISTING);
        Handle out(io / "out", GENERIC_WRITE, CREATE_ALWAYS);
        Handle err(io / "err", GENERIC_WRITE, CREATE_ALWAYS);

        std::wstring command_line = quote(program.wstring());
        for (const std::string& arg : args)
            command_line += L" " + quote(std::filesystem::path(arg).wstring());

        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = in.get();
        startup.hStdOutput = out.get();
        startup.hStdError = err.get();
        PROCESS_INFORMATION info{};
        const std::wstring folder = working_dir.wstring();
        if (!CreateProcessW(program.wstring().c_str(), command_line.data(), nullptr, nullptr, TRUE,
                            CREATE_NO_WINDOW, nullptr, folder.empty() ? nullptr : folder.c_str(), &startup,
                            &info)) {
            // The statuses a POSIX shell gives for a folder it cannot enter and a program it cannot run.
            result.status = GetLastError() == ERROR_DIRECTORY ? 126 : 127;
            return result;
        }
        CloseHandle(info.hThread);
        WaitForSingleObject(info.hProcess, INFINITE);
        DWORD exit_code = 0;
        GetExitCodeProcess(info.hProcess, &exit_code);
        CloseHandle(info.hProcess);
        result.status = static_cast<int>(exit_code);
    }
    result.out = read_file(io / "out");
    result.err = read_file(io / "err");
    return result;
}

// Windows has no superuser that permissions fail to hold for.
ProcessResult run_program_as_ordinary_user(const std::filesystem::path& program,
                                           const std::vector<std::string>& args) {
    return run_program(program, args);
}

void give_to_ordinary_user(const std::filesystem::path&) {}

}  // namespace test_support
