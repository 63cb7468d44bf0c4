#pragma once
// Windows: starting a command line through the command interpreter, as the desktop's shell does,
// and learning when it has ended. No window toolkit here, so that it is built and tested with the
// console programs; the window programs' launcher watches a run from its event loop through
// `process_handle`.
//
// The command lines come from the front-ends ("temp.bat", "vemo_val.bat", "notepad.exe out.txt"),
// whose batch lines name the suite's programs without a folder. The interpreter finds those first
// in the folder of the running program, whatever the working folder is: that folder comes first on
// the child's PATH, then the working folder, where the batch files are. Neither folder is ever
// written into the command line, so no blank, quote or percent sign in a folder name can change
// what runs.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/window_style.h"

namespace platform {

/// A started command line. Owns the process handle, not the process: destroying the run forgets
/// it and leaves it going.
class CommandRun {
public:
    CommandRun(void* process, std::wstring command_line);
    ~CommandRun();
    CommandRun(CommandRun&& other) noexcept;
    CommandRun& operator=(CommandRun&& other) noexcept;
    CommandRun(const CommandRun&) = delete;
    CommandRun& operator=(const CommandRun&) = delete;

    /// The process handle, signalled once the run has ended: for an event loop to wait on. It is
    /// closed with the run.
    void* process_handle() const { return process_; }

    /// Waits at most `timeout` for the run to end and says whether it has; a zero timeout only
    /// looks.
    bool wait_for_end(std::chrono::milliseconds timeout) const;

    /// True once the run has ended with status 0. Otherwise false, with a sentence in `err`
    /// saying what went wrong, or that the run has not ended yet.
    [[nodiscard]] bool ended_well(std::wstring& err) const;

    /// The status the run ended with, once it has ended: true with it in `status`; otherwise
    /// false, with a sentence in `err` saying that the run has not ended or why its end could not
    /// be read.
    [[nodiscard]] bool exit_status(unsigned long& status, std::wstring& err) const;

    /// Whether the run's interpreter has started a program of the file name `program` (any case,
    /// "notepad.exe") that is still running: a batch file has reached the line that starts it.
    bool started_program(std::wstring_view program) const;

private:
    void* process_ = nullptr;
    std::wstring command_line_;
};

/// Starts `command_line` through the command interpreter (cmd.exe, by its absolute path, with /d
/// so that no AutoRun command of the user's runs first) in a new console window shown with
/// `style`, in `working_folder` (the current folder when empty), and returns at once: true with
/// the run in `run`, or false with a sentence in `err` saying why nothing was started. The
/// sentence is wide, as the file names in it are. `inherited`, when not null, is the one handle
/// of ours that the run inherits (the run's lock, platform/run_lock.h); nothing else is.
///
/// A first word that names a batch file or a program (".bat", ".cmd", ".exe", ".com") must
/// exist where the interpreter will look for it: in the working folder, in the running
/// program's folder or on the PATH. Other first words (the interpreter's own commands) are left
/// to the interpreter, which ends with status 9009 when it finds nothing by that name.
[[nodiscard]] bool start_command(const std::wstring& command_line, WindowStyle style,
                                 const std::filesystem::path& working_folder, void* inherited,
                                 std::optional<CommandRun>& run, std::wstring& err);

/// The folder of the running program, where the suite's programs are installed side by side.
std::filesystem::path running_program_folder();

}  // namespace platform
