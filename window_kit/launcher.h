#pragma once
// Starting command lines the way the desktop's shell does, without waiting for them. Behind an
// interface so that tests can record what would be started instead of opening windows.

#include <functional>

#include <QString>

#include "platform/window_style.h"

namespace platform {
class RunLock;
}

namespace window_kit {

/// The launcher's callers name the window style without the platform layer beneath it.
using platform::WindowStyle;

class Launcher {
public:
    /// Called on the user-interface thread, once, when a started command has ended or the
    /// launcher has lost track of it: `ended_well` when it ran to its end; otherwise false, with a
    /// sentence in `failure` saying what went wrong. A command that ended well may still leave
    /// something for the person to read in `failure` (a report shown in a lesser way, and why);
    /// it is empty otherwise.
    using Finished = std::function<void(bool ended_well, const QString& failure)>;

    virtual ~Launcher() = default;

    /// Starts `command_line` in the current working folder and returns at once: true when the
    /// command was started; otherwise false, with a sentence in `err` saying why it could not be.
    /// `finished` may be empty. With a held `lock`, the command's processes inherit it and keep
    /// the folder taken until the last of them has ended, whatever becomes of this program.
    [[nodiscard]] virtual bool start(const QString& command_line, WindowStyle style,
                                     const platform::RunLock* lock, const Finished& finished,
                                     QString& err) = 0;
};

/// The platform's own way of starting commands: the command interpreter on Windows; elsewhere a
/// "NAME.bat" runs through the suite's batch runner. Everywhere "notepad.exe FILE" opens a copy of
/// FILE in the text viewer.
class SystemLauncher;

}  // namespace window_kit
