#include "command_line/out_of_memory.h"

#include <cstdio>
#include <initializer_list>
#include <new>
#include <string_view>

namespace command_line {

int run_or_say_out_of_memory(const std::function<int()>& work, std::FILE* messages, std::string_view program,
                             int status, std::string_view line_end) {
    try {
        return work();
    } catch (const std::bad_alloc&) {
        // Written piece by piece: building the line could itself need memory that is not there.
        for (std::string_view piece : {program, std::string_view(": "), out_of_memory_text, line_end})
            std::fwrite(piece.data(), 1, piece.size(), messages);
        std::fflush(messages);
        return status;
    }
}

}  // namespace command_line
