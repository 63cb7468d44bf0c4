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
    return mervak::run(stdin, stdout, stderr);
}
