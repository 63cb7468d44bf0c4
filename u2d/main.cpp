// u2d: converts line feeds to CR LF, from standard input to standard output, or in place in FILE.

#include <cstdio>
#include <string>

#include "command_line/help_version.h"
#include "command_line/out_of_memory.h"
#include "platform/console_streams.h"
#include "u2d/line_ends.h"

namespace {

constexpr char help[] = R"(Usage: u2d [FILE]
  or:  u2d --help | --version
Turns each line feed not already preceded by a carriage return into CR LF: from standard input
to standard output, or in FILE in place.

  FILE       convert this file in place, through a temporary file beside it that is renamed
             over it, so that a failure leaves FILE untouched; a file named --help or
             --version is reached as ./--help or ./--version
  --help     show this help and exit
  --version  show the version and exit

Exit status: 0 converted, 2 more than one argument, 3 the output could not be made (one line
"u2d: ..." on standard error).

Example: u2d <report.txt >report_crlf.txt
Manual: man u2d
)";

// The status of a run whose output was not made, whatever the reason: the suite's programs share
// it, and the batch files stop on it instead of showing what is there as the report.
constexpr int output_lost = 3;

}  // namespace

int main(int argc, char** argv) {
    if (const auto status = command_line::answer_help_or_version(argc, argv, "u2d", help)) return *status;
    // Text mode would turn every LF into CR LF on its own and CR LF into CR CR LF.
    platform::use_binary_mode(stdin);
    platform::use_binary_mode(stdout);
    if (argc < 1 || argc > 2) {
        std::fputs(
            "usage: u2d [FILE]\n"
            "Turns line feeds into CR LF, from standard input to standard output or in FILE.\n",
            stderr);
        return 2;
    }
    return command_line::run_or_say_out_of_memory(
        [&] {
            std::string failure;
            const bool done = argc == 1 ? u2d::convert_stream(stdin, stdout, failure)
                                        : u2d::convert_file_in_place(argv[1], failure);
            if (done) return 0;
            std::fprintf(stderr, "u2d: %s\n", failure.c_str());
            return output_lost;
        },
        stderr, "u2d", output_lost);
}
