// vemo [roster-path [any-second-word]]: scores a fitness test roster from the file or, without a
// path, from standard input; prompts on standard output, the report on standard error.

#include "fitness_scorer/roster_run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
    std::FILE* roster = stdin;
    if (argc > 1) {
        roster = std::fopen(argv[1], "r");
        if (roster == nullptr) return 1;
        // A folder opens like a file here but can never be read as one.
        struct stat info {};
        if (fstat(fileno(roster), &info) == 0 && S_ISDIR(info.st_mode)) {
            std::fclose(roster);
            return 1;
        }
    }
    vemo::RunOptions options;
    options.cap_at_100 = argc > 2;  // the second word's text does not matter
    options.prompt_at_once = isatty(fileno(roster)) != 0;
    options.report_at_once = isatty(fileno(stderr)) != 0;
    const int status = vemo::run_roster(roster, stdout, stderr, options);
    if (roster != stdin) std::fclose(roster);
    return status;
}
