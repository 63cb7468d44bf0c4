// vemo [roster-path [any-second-word]]: scores a fitness test roster from the file or, without a
// path, from standard input; prompts on standard output, the report on standard error.

#include <cstdio>

#include "command_line/help_version.h"
#include "command_line/out_of_memory.h"
#include "fitness_scorer/roster_run.h"
#include "platform/console_streams.h"

namespace {

constexpr char help[] = R"(Usage: vemo [ROSTER [ANY-SECOND-WORD]]
  or:  vemo --help | --version
Scores a fitness test roster: for each person the points of push-ups, sit-ups and the run, the
total, and the roster's average.

  ROSTER           read the roster from this file (from standard input without it); a file
                   named --help or --version is read as ./--help or ./--version
  ANY-SECOND-WORD  cap each event at 100 points (the word's text does not matter)
  --help           show this help and exit
  --version        show the version and exit

Each person is seven words: name, age, sex word, push-ups, sit-ups, run minutes, run seconds;
the word quit where a name is expected ends the roster. Prompts go to standard output, the
report (CR LF line ends) to standard error. vemo writes no file of its own.

Exit status: 0 after quit, 1 the roster file cannot be opened, 2 a malformed or short roster,
3 the report cannot be written.

Example: vemo roster.txt max_100 2>report.txt
Manual: man vemo
)";

}  // namespace

int main(int argc, char** argv) {
    if (const auto status = command_line::answer_help_or_version(argc, argv, "vemo", help)) return *status;
    // The report lines carry their own CR LF; the bytes must reach "output.txt" as written.
    platform::use_binary_mode(stdout);
    platform::use_binary_mode(stderr);
    std::FILE* roster = stdin;
    if (argc > 1) {
        // Binary, so that a byte 0x1A in a roster is read as on any other system, not as its end.
        roster = std::fopen(argv[1], "rb");
        if (roster == nullptr) return 1;
        if (platform::is_folder(roster)) {
            std::fclose(roster);
            return 1;
        }
    } else {
        platform::use_binary_mode_unless_terminal(stdin);
    }
    vemo::RunOptions options;
    options.cap_at_100 = argc > 2;  // the second word's text does not matter
    options.prompt_at_once = platform::is_terminal(roster);
    options.report_at_once = platform::is_terminal(stderr);
    // The report's lines end in CR LF, and so does this one.
    const int status = command_line::run_or_say_out_of_memory(
        [&] { return vemo::run_roster(roster, stdout, stderr, options); }, stderr, "vemo",
        vemo::run_bad_roster, "\r\n");
    if (roster != stdin) std::fclose(roster);
    return status;
}
