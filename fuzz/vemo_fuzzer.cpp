// The scorer's roster run on any roster, with each of its options taken from the first byte.

#include "fitness_scorer/roster_run.h"
#include "fuzz/input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vemo::RunOptions options;
    if (size > 0) {
        options.cap_at_100 = data[0] & 1;
        options.prompt_at_once = data[0] & 2;
        options.report_at_once = data[0] & 4;
        ++data, --size;
    }
    std::FILE* in = fuzz::open_input(data, size);
    vemo::run_roster(in, fuzz::discard(), fuzz::discard(), options);
    std::fclose(in);
    return 0;
}
