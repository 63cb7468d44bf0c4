// u2d: converts line feeds to CR LF, from standard input to standard output, or in place in FILE.

#include "platform/console_streams.h"
#include "platform/line_ends.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    // Text mode would turn every LF into CR LF on its own and CR LF into CR CR LF.
    platform::use_binary_mode(stdin);
    platform::use_binary_mode(stdout);
    std::string failure;
    if (argc == 1)
        failure = platform::convert_stream(stdin, stdout);
    else if (argc == 2)
        failure = platform::convert_file_in_place(argv[1]);
    else {
        std::fputs("usage: u2d [FILE]\n"
                   "Turns line feeds into CR LF, from standard input to standard output or in FILE.\n",
                   stderr);
        return 2;
    }
    if (!failure.empty()) {
        std::fprintf(stderr, "u2d: %s\n", failure.c_str());
        return 1;
    }
    return 0;
}
