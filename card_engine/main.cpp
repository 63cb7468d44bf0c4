// mervak: asks for credit cards and a monthly budget, and prints month by month how to pay them off.

#include <cstdio>

#include "card_engine/engine.h"
#include "command_line/help_version.h"
#include "command_line/out_of_memory.h"
#include "platform/console_streams.h"

namespace {

constexpr char help[] = R"(Usage: mervak [--help | --version]
Asks for credit cards and a monthly budget and prints, month by month, how to pay them off.

The questions go to standard error and the answers, white-space separated words, are read from
standard input: the number of cards; for each card its one-word name, yearly interest rate in
percent, debt and charge limit in dollars; then the monthly amount and the parts of it reserved
for high-priority cards and for high debts. -1 for a rate or an amount shows a help text. The
report goes to standard output. mervak opens no file of its own; any other argument is ignored.

  --help     show this help and exit
  --version  show the version and exit

Exit status: 0 paid off, 1 the budget never pays the debts off, 2 bad input or a run beyond its
bounds, 3 the report could not be written.

Example: mervak <answers.txt >report.txt
Manual: man mervak
)";

}  // namespace

int main(int argc, char** argv) {
    if (const auto status = command_line::answer_help_or_version(argc, argv, "mervak", help)) return *status;
    // The report has line feeds only, which u2d turns into CR LF; Windows' text mode would add a
    // CR of its own and stop reading answers at a byte 0x1A.
    platform::use_binary_mode_unless_terminal(stdin);
    platform::use_binary_mode(stdout);
    platform::use_binary_mode(stderr);
    return command_line::run_or_say_out_of_memory([] { return mervak::run(stdin, stdout, stderr); }, stderr,
                                                  "mervak", mervak::run_bad);
}
