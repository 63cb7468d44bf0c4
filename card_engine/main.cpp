// mervak: asks for credit cards and a monthly budget, and prints month by month how to pay them off.

#include "card_engine/engine.h"
#include "platform/console_streams.h"

#include <cstdio>

int main() {
    // The report has line feeds only, which u2d turns into CR LF; Windows' text mode would add a
    // CR of its own and stop reading answers at a byte 0x1A.
    platform::use_binary_mode_unless_terminal(stdin);
    platform::use_binary_mode(stdout);
    platform::use_binary_mode(stderr);
    // The report is often thousands of lines of formatted output into a file; a large buffer
    // keeps the writes few. The bytes are the same.
    static char report_buffer[1 << 20];
    std::setvbuf(stdout, report_buffer, _IOFBF, sizeof report_buffer);
    return mervak::run(stdin, stdout, stderr);
}
