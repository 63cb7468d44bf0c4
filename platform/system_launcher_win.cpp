// Starting commands on Windows through the command interpreter, as the desktop's shell does. The
// window style goes to the new console window through STARTUPINFO; the run is watched with an event
// notifier on the process handle, so the user-interface thread never waits for it.

#include "platform/system_launcher.h"

#include <QWinEventNotifier>

#include <windows.h>

#include <string>

namespace platform {
namespace {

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

QString system_error_text(DWORD code) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        code, 0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
    QString text = length > 0 ? QString::fromWCharArray(buffer, static_cast<int>(length)).trimmed()
                              : QStringLiteral("system error %1").arg(code);
    if (buffer)
        LocalFree(buffer);
    return text;
}

// An absolute path, so that CreateProcess never picks up a "cmd.exe" lying in the working folder.
std::wstring interpreter_path() {
    wchar_t buffer[MAX_PATH];
    const DWORD from_environment = GetEnvironmentVariableW(L"ComSpec", buffer, MAX_PATH);
    if (from_environment > 0 && from_environment < MAX_PATH)
        return std::wstring(buffer, from_environment);
    const UINT system_folder = GetSystemDirectoryW(buffer, MAX_PATH);
    if (system_folder > 0 && system_folder < MAX_PATH)
        return std::wstring(buffer, system_folder) + L"\\cmd.exe";
    return L"C:\\Windows\\System32\\cmd.exe";
}

}  // namespace

SystemLauncher::SystemLauncher() : callbacks_(std::make_unique<QObject>()) {}

SystemLauncher::~SystemLauncher() = default;

QString SystemLauncher::start(const QString& command_line, WindowStyle style, Finished finished) {
    if (command_line.trimmed().isEmpty())
        return QStringLiteral("No command was given.");

    const std::wstring interpreter = interpreter_path();
    // /d skips the user's AutoRun commands; with /s the interpreter strips exactly the outer pair
    // of quotes and runs the rest as typed.
    std::wstring arguments =
        L"\"" + interpreter + L"\" /d /s /c \"" + command_line.toStdWString() + L"\"";

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = show_command(style);
    PROCESS_INFORMATION info{};
    // CreateProcessW may write into the command line, hence the mutable buffer.
    if (!CreateProcessW(interpreter.c_str(), arguments.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE,
                        nullptr, nullptr, &startup, &info)) {
        return QStringLiteral("\"%1\" could not be started: %2").arg(command_line, system_error_text(GetLastError()));
    }
    CloseHandle(info.hThread);

    // Not owned by the launcher: the notifier closes the process handle when the run ends, whether
    // or not the launcher still exists.
    auto* notifier = new QWinEventNotifier(info.hProcess);
    const HANDLE process = info.hProcess;
    // Connected first, so that it reads the exit code before the handle is closed below.
    QObject::connect(notifier, &QWinEventNotifier::activated, callbacks_.get(),
                     [process, command_line, finished](HANDLE) {
                         if (!finished)
                             return;
                         DWORD exit_code = 0;
                         if (!GetExitCodeProcess(process, &exit_code))
                             finished(QStringLiteral("The end of \"%1\" could not be read: %2")
                                          .arg(command_line, system_error_text(GetLastError())));
                         else if (exit_code != 0)
                             finished(QStringLiteral("\"%1\" ended with status %2.").arg(command_line).arg(exit_code));
                         else
                             finished(QString());
                     });
    QObject::connect(notifier, &QWinEventNotifier::activated, notifier, [notifier, process](HANDLE) {
        notifier->setEnabled(false);
        CloseHandle(process);
        notifier->deleteLater();
    });
    return {};
}

}  // namespace platform
