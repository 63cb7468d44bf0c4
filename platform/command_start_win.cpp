// Windows: CreateProcessW of the command interpreter with the window style in STARTUPINFO and an
// environment block whose PATH starts with the running program's folder and the working folder.

#include <windows.h>

#include <tlhelp32.h>

#include <cwchar>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/command_start.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The interpreter's status for a command it cannot find.
constexpr unsigned long not_found_status = 9009;

WORD show_command(WindowStyle style) {
    switch (style) {
        case WindowStyle::hidden:
            return SW_HIDE;
        case WindowStyle::minimized:
            return SW_SHOWMINIMIZED;
        case WindowStyle::normal:
            break;
    }
    return SW_SHOWNORMAL;
}

std::wstring system_error_text(DWORD code) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        code, 0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
    std::wstring text = length > 0 ? std::wstring(buffer, length) : L"system error " + std::to_wstring(code);
    if (buffer) LocalFree(buffer);
    while (!text.empty() &&
           (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ' || text.back() == L'.'))
        text.pop_back();
    return text;
}

std::wstring in_quotes(const std::wstring& text) { return L"\"" + text + L"\""; }

// An absolute path, so that CreateProcess never picks up a "cmd.exe" lying in the working folder.
std::wstring interpreter_path() {
    wchar_t buffer[MAX_PATH];
    const DWORD from_environment = GetEnvironmentVariableW(L"ComSpec", buffer, MAX_PATH);
    if (from_environment > 0 && from_environment < MAX_PATH && fs::path(buffer).is_absolute())
        return std::wstring(buffer, from_environment);
    const UINT system_folder = GetSystemDirectoryW(buffer, MAX_PATH);
    if (system_folder > 0 && system_folder < MAX_PATH)
        return std::wstring(buffer, system_folder) + L"\\cmd.exe";
    return L"C:\\Windows\\System32\\cmd.exe";
}

bool is_variable(std::wstring_view entry, std::wstring_view name) {
    return entry.size() > name.size() && entry[name.size()] == L'=' &&
           _wcsnicmp(entry.data(), name.data(), name.size()) == 0;
}

// A folder for the PATH; one whose name holds the PATH's separator is quoted, as the interpreter
// reads quoted PATH entries whole.
std::wstring path_entry(const fs::path& folder) {
    const std::wstring text = folder.wstring();
    return text.find(L';') == std::wstring::npos ? text : in_quotes(text);
}

struct ChildEnvironment {
    std::wstring block;  // NUL-separated "NAME=value" entries, ended by one more NUL
    std::wstring path;
};

// The child's environment: ours, with the suite's folder and then the working folder first on the
// PATH, and NoDefaultCurrentDirectoryInExePath set, which tells the interpreter not to look in the
// working folder before the PATH. A batch line's "mervak.exe" is then the suite's own even where
// the working folder holds a program of that name, and the batch file is still found. (Wine's
// interpreter ignores the variable and looks in the working folder first all the same.)
ChildEnvironment environment_for_child(const fs::path& suite_folder, const fs::path& working_folder) {
    static constexpr std::wstring_view no_current_folder = L"NoDefaultCurrentDirectoryInExePath";
    ChildEnvironment child;
    child.path = path_entry(suite_folder) + L";" + path_entry(working_folder);
    bool path_seen = false;
    wchar_t* ours = GetEnvironmentStringsW();
    for (const wchar_t* entry = ours; entry && *entry; entry += std::wcslen(entry) + 1) {
        const std::wstring_view text(entry);
        if (is_variable(text, no_current_folder)) continue;
        if (is_variable(text, L"PATH") && !path_seen) {
            path_seen = true;
            if (text.size() > 5) child.path += L";" + std::wstring(text.substr(5));
            child.block += std::wstring(text.substr(0, 5)) + child.path;
        } else {
            child.block += text;
        }
        child.block.push_back(L'\0');
    }
    if (ours) FreeEnvironmentStringsW(ours);
    if (!path_seen) {
        child.block += L"PATH=" + child.path;
        child.block.push_back(L'\0');
    }
    child.block += std::wstring(no_current_folder) + L"=1";
    child.block.push_back(L'\0');
    child.block.push_back(L'\0');
    return child;
}

// The first word as the interpreter reads it: quoted, or up to a blank or a character that
// separates or redirects.
std::wstring first_word(const std::wstring& command_line) {
    const std::size_t begin = command_line.find_first_not_of(L" \t");
    if (begin == std::wstring::npos) return {};
    if (command_line[begin] == L'"') {
        const std::size_t end = command_line.find(L'"', begin + 1);
        return command_line.substr(begin + 1,
                                   end == std::wstring::npos ? std::wstring::npos : end - begin - 1);
    }
    const std::size_t end = command_line.find_first_of(L" \t<>|&(),;=", begin);
    return command_line.substr(begin, end == std::wstring::npos ? std::wstring::npos : end - begin);
}

bool has_extension(const fs::path& name, std::initializer_list<const wchar_t*> extensions) {
    const std::wstring extension = name.extension().wstring();
    for (const wchar_t* candidate : extensions)
        if (_wcsicmp(extension.c_str(), candidate) == 0) return true;
    return false;
}

bool is_file(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// The PATH's folders; a quoted entry may hold the separator.
std::vector<std::wstring> path_entries(const std::wstring& path) {
    std::vector<std::wstring> entries(1);
    bool quoted = false;
    for (const wchar_t c : path) {
        if (c == L'"')
            quoted = !quoted;
        else if (c == L';' && !quoted)
            entries.emplace_back();
        else
            entries.back().push_back(c);
    }
    return entries;
}

// Whether the interpreter will find `name` from `folder` with `path` as the PATH: where it names
// a folder, there alone; otherwise along the PATH, which holds `folder` too.
bool will_be_found(const fs::path& name, const fs::path& folder, const std::wstring& path) {
    if (name.has_parent_path() || name.has_root_name()) return is_file(folder / name);
    for (const std::wstring& entry : path_entries(path))
        if (!entry.empty() && is_file(fs::path(entry) / name)) return true;
    return false;
}

fs::path current_folder() {
    std::error_code error;
    return fs::current_path(error);
}

// What is checked before anything starts: a command, a working folder that exists (made absolute in
// `folder`, as it goes on the PATH), and a batch file or program named first that the interpreter
// will find with the child's environment, given in `environment`.
[[nodiscard]] bool check_command(const std::wstring& command_line, const fs::path& working_folder,
                                 fs::path& folder, ChildEnvironment& environment, std::wstring& err) {
    if (command_line.find_first_not_of(L" \t") == std::wstring::npos) {
        err = L"No command was given.";
        return false;
    }
    std::error_code error;
    folder = working_folder.empty() ? current_folder() : fs::absolute(working_folder, error);
    if (!fs::is_directory(folder, error)) {
        err = L"The working folder " + in_quotes(folder.wstring()) + L" does not exist or is not a folder.";
        return false;
    }
    const fs::path suite_folder = running_program_folder();
    environment = environment_for_child(suite_folder, folder);
    const fs::path name = first_word(command_line);
    if (has_extension(name, {L".bat", L".cmd"}) && !will_be_found(name, folder, environment.path)) {
        err =
            L"The batch file " + in_quotes(name.wstring()) + L" does not exist in " + folder.wstring() + L".";
        return false;
    }
    if (has_extension(name, {L".exe", L".com"}) && !will_be_found(name, folder, environment.path)) {
        err = L"The program " + in_quotes(name.wstring()) + L" was not found in " + folder.wstring() +
              L", beside this program in " + suite_folder.wstring() + L" or on the PATH.";
        return false;
    }
    return true;
}

// The one handle of ours that a run inherits, listed alone in its start's attributes: the run has
// its own console and lives on after we end, and must take nothing else along. The handle is
// inheritable only while the run starts, so that no later start of ours takes it along by chance.
class InheritedHandle {
public:
    InheritedHandle() = default;
    InheritedHandle(const InheritedHandle&) = delete;
    InheritedHandle& operator=(const InheritedHandle&) = delete;
    ~InheritedHandle() { release(); }

    /// Lists `handle` in `startup`; false, with the system's error code in `code`, when it cannot.
    [[nodiscard]] bool list(HANDLE handle, STARTUPINFOEXW& startup, DWORD& code) {
        SIZE_T size = 0;
        InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
        attributes_.resize(size);
        auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes_.data());
        if (!InitializeProcThreadAttributeList(list, 1, 0, &size)) {
            code = GetLastError();
            return false;
        }
        list_ = list;
        handles_[0] = handle;
        if (!UpdateProcThreadAttribute(list_, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, handles_, sizeof handles_,
                                       nullptr, nullptr) ||
            !SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT)) {
            code = GetLastError();
            return false;
        }
        startup.lpAttributeList = list_;
        return true;
    }

    /// Once the run has started, or has failed to: the handle is no longer inheritable.
    void release() {
        if (list_ == nullptr) return;
        SetHandleInformation(handles_[0], HANDLE_FLAG_INHERIT, 0);
        DeleteProcThreadAttributeList(list_);
        list_ = nullptr;
    }

private:
    HANDLE handles_[1] = {nullptr};
    std::vector<unsigned char> attributes_;
    LPPROC_THREAD_ATTRIBUTE_LIST list_ = nullptr;
};

}  // namespace

CommandRun::CommandRun(void* process, std::wstring command_line)
    : process_(process), command_line_(std::move(command_line)) {}

CommandRun::~CommandRun() {
    if (process_) CloseHandle(process_);
}

CommandRun::CommandRun(CommandRun&& other) noexcept
    : process_(std::exchange(other.process_, nullptr)), command_line_(std::move(other.command_line_)) {}

CommandRun& CommandRun::operator=(CommandRun&& other) noexcept {
    if (this != &other) {
        if (process_) CloseHandle(process_);
        process_ = std::exchange(other.process_, nullptr);
        command_line_ = std::move(other.command_line_);
    }
    return *this;
}

bool CommandRun::wait_for_end(std::chrono::milliseconds timeout) const {
    const auto count = timeout.count();
    const DWORD milliseconds = count <= 0 ? 0 : count >= INFINITE ? INFINITE : static_cast<DWORD>(count);
    return process_ && WaitForSingleObject(process_, milliseconds) == WAIT_OBJECT_0;
}

bool CommandRun::exit_status(unsigned long& status, std::wstring& err) const {
    if (!wait_for_end(std::chrono::milliseconds(0))) {
        err = in_quotes(command_line_) + L" has not ended yet.";
        return false;
    }
    DWORD code = 0;
    if (!GetExitCodeProcess(process_, &code)) {
        const DWORD error = GetLastError();
        err = L"The end of " + in_quotes(command_line_) + L" could not be read: " + system_error_text(error) +
              L".";
        return false;
    }
    status = code;
    return true;
}

bool CommandRun::started_program(std::wstring_view program) const {
    // The run's process handle is open, so its id belongs to it alone meanwhile.
    const DWORD interpreter = GetProcessId(process_);
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (interpreter == 0 || snapshot == INVALID_HANDLE_VALUE) return false;
    const std::wstring wanted(program);
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    bool found = false;
    for (bool more = Process32FirstW(snapshot, &entry) != 0; more && !found;
         more = Process32NextW(snapshot, &entry) != 0)
        found = entry.th32ParentProcessID == interpreter && _wcsicmp(entry.szExeFile, wanted.c_str()) == 0;
    CloseHandle(snapshot);
    return found;
}

bool CommandRun::ended_well(std::wstring& err) const {
    unsigned long code = 0;
    if (!exit_status(code, err)) return false;
    if (code == 0) return true;
    if (code == not_found_status)
        err = in_quotes(command_line_) +
              L" names a program, batch file or command that the command "
              L"interpreter did not find (status 9009).";
    else
        err = in_quotes(command_line_) + L" ended with status " + std::to_wstring(code) + L".";
    return false;
}

fs::path running_program_folder() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) return fs::path(std::wstring(buffer.data(), length)).parent_path();
        buffer.resize(buffer.size() * 2);
    }
}

bool start_command(const std::wstring& command_line, WindowStyle style, const fs::path& working_folder,
                   void* inherited, std::optional<CommandRun>& run, std::wstring& err) {
    fs::path folder;
    ChildEnvironment environment;
    if (!check_command(command_line, working_folder, folder, environment, err)) return false;

    const std::wstring interpreter = interpreter_path();
    // With /s the interpreter strips exactly the outer pair of quotes and runs the rest as typed.
    std::wstring arguments = in_quotes(interpreter) + L" /d /s /c " + in_quotes(command_line);
    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.StartupInfo.dwFlags = STARTF_USESHOWWINDOW;
    startup.StartupInfo.wShowWindow = show_command(style);
    DWORD flags = CREATE_NEW_CONSOLE | CREATE_UNICODE_ENVIRONMENT;
    // The interpreter hands the run's lock on to every program it starts, so the folder stays taken
    // until the last of them has ended.
    InheritedHandle lock;
    if (inherited != nullptr) {
        if (DWORD code = 0; !lock.list(static_cast<HANDLE>(inherited), startup, code)) {
            err = in_quotes(command_line) +
                  L" could not be started: the run's lock could not be handed on: " +
                  system_error_text(code) + L".";
            return false;
        }
        flags |= EXTENDED_STARTUPINFO_PRESENT;
    }
    PROCESS_INFORMATION info{};
    const std::wstring folder_text = folder.wstring();
    // CreateProcessW may write into the command line, hence the mutable buffer.
    const BOOL started =
        CreateProcessW(interpreter.c_str(), arguments.data(), nullptr, nullptr, inherited != nullptr, flags,
                       environment.block.data(), folder_text.c_str(), &startup.StartupInfo, &info);
    const DWORD code = GetLastError();
    lock.release();
    if (!started) {
        if (code == ERROR_DIRECTORY)
            err = L"The working folder " + in_quotes(folder_text) + L" cannot be used: " +
                  system_error_text(code) + L".";
        else
            err = in_quotes(command_line) + L" could not be started: the command interpreter " + interpreter +
                  L" did not start: " + system_error_text(code) + L".";
        return false;
    }
    CloseHandle(info.hThread);
    run.emplace(info.hProcess, command_line);
    return true;
}

}  // namespace platform
