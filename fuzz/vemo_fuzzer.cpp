// The scorer's roster run on any roster, with its options taken from the first byte: it ends well
// only at the word "quit", and handing the prompts or the report over at once rather than in
// blocks changes when the bytes leave, never which bytes.

#include <string_view>

#include "fitness_scorer/roster_run.h"
#include "fuzz/input.h"

namespace {

struct Run {
    int status = -1;
    fuzz::Output prompts;
    fuzz::Output report;
};

void run(const std::uint8_t* data, std::size_t size, const vemo::RunOptions& options, Run& result) {
    std::FILE* in = fuzz::open_input(data, size);
    result.status = vemo::run_roster(in, result.prompts.file(), result.report.file(), options);
    std::fclose(in);
    result.prompts.close();
    result.report.close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vemo::RunOptions options;
    if (size > 0) {
        options.cap_at_100 = data[0] & 1;
        options.prompt_at_once = data[0] & 2;
        options.report_at_once = data[0] & 4;
        ++data, --size;
    }
    Run first;
    run(data, size, options, first);
    fuzz::check(first.status == vemo::run_ok || first.status == vemo::run_bad_roster);
    if (first.status == vemo::run_ok)
        fuzz::check(std::string_view(reinterpret_cast<const char*>(data), size).find("quit") !=
                    std::string_view::npos);

    options.prompt_at_once = !options.prompt_at_once;
    options.report_at_once = !options.report_at_once;
    Run second;
    run(data, size, options, second);
    fuzz::check(second.status == first.status && second.prompts == first.prompts &&
                second.report == first.report);
    return 0;
}
