// The card engine's whole run on any answer stream: the dialogue, then the months.

#include "card_engine/engine.h"
#include "fuzz/input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* in = fuzz::open_input(data, size);
    mervak::run(in, fuzz::discard(), fuzz::discard());
    std::fclose(in);
    return 0;
}
