// vemo [roster-path [any-second-word]]: scores a fitness test roster from the file or, without a
// path, from standard input; prompts on standard output, the report on standard error.

#include "fitness_scorer/roster_run.h"
#include "platform/console_streams.h"

#include <cstdio>
#include <new>

int main(int argc, char** argv) {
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
    int status;
    try {
        status = vemo::run_roster(roster, stdout, stderr, options);
    } catch (const std::bad_alloc&) {
        // Words are bounded and persons are not kept, so only a machine short of memory gets here.
        std::fputs("vemo: out of memory\r\n", stderr);
        status = vemo::run_bad_roster;
    }
    if (roster != stdin) std::fclose(roster);
    return status;
}
