// The batch runner's reading of a file: lines up to the limit, each parsed, each shown as a
// message would show it.

#include "fuzz/input.h"
#include "platform/batch_line.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* in = fuzz::open_input(data, size);
    // A small limit as well, so that short inputs reach the limit's edges.
    platform::BatchLineReader reader(in, size % 2 ? 16 : platform::max_batch_line_length);
    std::string line;
    while (reader.next(line) == platform::BatchLineReader::Result::line) {
        const platform::BatchLine parsed = platform::parse_batch_line(line);
        if (parsed.kind == platform::BatchLine::Kind::command) {
            const platform::BatchCommand& command = parsed.command;
            fuzz::check(command.kind == platform::BatchCommand::Kind::viewer ? command.arguments.size() == 1
                                                                             : !command.program.empty());
        }
        // What reaches a terminal: no control character, and short, however long the line.
        for (const std::string& text : {platform::visible_text(line), parsed.refusal}) {
            fuzz::check(text.size() <= 400);
            for (char c : text)
                fuzz::check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
        }
    }
    std::fclose(in);
    return 0;
}
