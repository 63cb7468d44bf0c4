/*
 * Runs the whole engine in this process on given input bytes, and captures its status, its report
 * and its prompts separately.
 */
#include "card_engine/tests/testing.h"

#include "card_engine/engine.h"

namespace mervak::tests {

RunResult run_engine(std::string_view input) {
    InputStream in(input);
    OutputStream report;
    OutputStream prompts;
    RunResult result;
    result.status = run(in.file(), report.file(), prompts.file());
    result.report = report.bytes();
    result.prompts = prompts.bytes();
    return result;
}

}  // namespace mervak::tests
