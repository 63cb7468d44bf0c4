// Starts its one argument as a command line through the command interpreter, hidden, in the
// current folder, and waits for it: ends with the run's status, or with 100 after saying on
// standard error why the line could not be started. Copied into odd folders, it shows how the
// suite's programs are found beside whatever program starts the line.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/command_start.h"
#include "platform/tests/exit_status.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: command_start_driver COMMAND-LINE\n", stderr);
        return 2;
    }
    std::optional<platform::CommandRun> run;
    std::wstring err;
    if (!platform::start_command(std::filesystem::path(argv[1]).wstring(), platform::WindowStyle::hidden, {},
                                 nullptr, run, err)) {
        std::fprintf(stderr, "%s\n", std::filesystem::path(err).string().c_str());
        return 100;
    }
    run->wait_for_end(std::chrono::hours(1));
    return static_cast<int>(platform::tests::exit_status(*run).value_or(101));
}
