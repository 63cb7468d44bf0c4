// The batch runner's reading of a file: lines up to the limit, each parsed, each shown as a
// message would show it.

#include <string>

#include "fuzz/input.h"
#include "runbat/batch_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* in = fuzz::open_input(data, size);
    // A small limit as well, so that short inputs reach the limit's edges.
    runbat::BatchLineReader reader(in, size % 2 ? 16 : runbat::max_batch_line_length);
    std::string line;
    while (reader.next(line) == runbat::BatchLineReader::Result::line) {
        const runbat::BatchLine parsed = runbat::parse_batch_line(line);
        if (parsed.kind == runbat::BatchLine::Kind::command) {
            const runbat::BatchCommand& command = parsed.command;
            fuzz::check(command.kind == runbat::BatchCommand::Kind::viewer ? command.arguments.size() == 1
                                                                           : !command.program.empty());
        }
        // What reaches a terminal: no control character, and short, however long the line.
        for (const std::string& text : {runbat::visible_text(line), parsed.refusal}) {
            fuzz::check(text.size() <= 400);
            for (char c : text) fuzz::check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
        }
    }
    std::fclose(in);
    return 0;
}
