// A window program in miniature for the tests of keep_standard_error: writes three messages to
// standard error, through the C stream and through std::cerr, the last one without a line end,
// and on standard output whether Qt would be told to write its own messages to standard error.

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "platform/error_output.h"

int main() {
    platform::keep_standard_error();
    const char* forced = std::getenv("QT_FORCE_STDERR_LOGGING");
    std::printf("Qt to standard error: %s\n", forced ? forced : "not forced");
    std::fprintf(stderr, "first line from fprintf\n");
    std::cerr << "second line from std::cerr\n";
    std::fputs("last words without a line end", stderr);
    return 0;
}
