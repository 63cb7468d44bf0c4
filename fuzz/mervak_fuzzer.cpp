// The card engine's whole run on any answer stream, the dialogue then the months: it ends paid
// off, never paying off, or as a bad run that says why in the last line of its prompts, and the
// same answers give the same bytes on a second run (nothing is carried over from the first).

#include <string>

#include "card_engine/engine.h"
#include "fuzz/input.h"

namespace {

struct Run {
    int status = -1;
    fuzz::Output report;
    fuzz::Output prompts;
};

void run(const std::uint8_t* data, std::size_t size, Run& result) {
    std::FILE* in = fuzz::open_input(data, size);
    result.status = mervak::run(in, result.report.file(), result.prompts.file());
    std::fclose(in);
    result.report.close();
    result.prompts.close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Run first;
    run(data, size, first);
    // The report goes to memory, so it is never lost.
    fuzz::check(first.status == mervak::run_paid_off || first.status == mervak::run_never_pays_off ||
                first.status == mervak::run_bad);
    if (first.status == mervak::run_bad) {
        const std::string& said = first.prompts.tail;
        fuzz::check(!said.empty() && said.back() == '\n' && said.find("mervak: ") != std::string::npos);
    } else {
        fuzz::check(first.report.size > 0 && first.report.tail.back() == '\n');
    }
    Run second;
    run(data, size, second);
    fuzz::check(second.status == first.status && second.report == first.report &&
                second.prompts == first.prompts);
    return 0;
}
