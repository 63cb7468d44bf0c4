// mervak: asks for credit cards and a monthly budget, and prints month by month how to pay them off.

#include "card_engine/engine.h"
#include "platform/console_streams.h"

#include <cstdio>
#include <new>

int main() {
    // The report has line feeds only, which u2d turns into CR LF; Windows' text mode would add a
    // CR of its own and stop reading answers at a byte 0x1A.
    platform::use_binary_mode_unless_terminal(stdin);
    platform::use_binary_mode(stdout);
    platform::use_binary_mode(stderr);
    try {
        return mervak::run(stdin, stdout, stderr);
    } catch (const std::bad_alloc&) {
        // The readers and the report are bounded, so only a machine short of memory gets here.
        std::fputs("mervak: out of memory\n", stderr);
        return mervak::run_bad;
    }
}
