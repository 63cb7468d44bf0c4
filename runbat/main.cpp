// runbat: runs a ".bat" file of the suite's front-ends where there is no command interpreter.

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "command_line/help_version.h"
#include "command_line/out_of_memory.h"
#include "runbat/batch_runner.h"

namespace {

// The suite's programs lie beside the runner, wherever the working folder is; argv[0] cannot
// tell where that is when the runner was found on the PATH.
std::filesystem::path own_folder(const char* argv0) {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return self.parent_path();
    return std::filesystem::absolute(argv0, error).parent_path();
}

constexpr char help[] = R"(Usage: runbat FILE.bat
  or:  runbat --help | --version
Runs the lines of FILE.bat in order in the current folder, each after the previous one has
ended, without a shell: a program word, its arguments and the redirections <file, >file and
2>file. mervak.exe, vemo.exe and u2d.exe run the suite's programs from the folder runbat is in;
notepad.exe FILE opens FILE in the desktop's text viewer (xdg-open).

  FILE.bat   the batch file to run; one named --help or --version is reached as ./--help
  --help     show this help and exit
  --version  show the version and exit

Exit status: 0 every line ran (a program's own status does not stop the file), 1 a line stopped
the file or the file could not be read (one line "runbat: ..." on standard error), 2 not exactly
one argument.

Example: runbat temp.bat
Manual: man runbat
)";

}  // namespace

int main(int argc, char** argv) {
    if (const auto status = command_line::answer_help_or_version(argc, argv, "runbat", help)) return *status;
    if (argc != 2) {
        std::fputs(
            "usage: runbat FILE.bat\n"
            "Runs the lines of FILE.bat in order in the current folder.\n",
            stderr);
        return 2;
    }
    // The window program that started the run may close before the run ends, leaving standard
    // error a pipe without a reader. The engines write their questions there and must still
    // finish their reports, so such a write fails quietly instead of killing the program. The
    // programs we start inherit the ignored signal.
    std::signal(SIGPIPE, SIG_IGN);
    return command_line::run_or_say_out_of_memory(
        [&] { return runbat::run_batch_file(argv[1], own_folder(argv[0]), stderr); }, stderr, "runbat", 1);
}
