#include "command_line/out_of_memory.h"

#include <cstdio>
#include <new>

namespace command_line {

int run_or_say_out_of_memory(const std::function<int()>& work, std::FILE* messages, std::string_view message,
                             int status) {
    try {
        return work();
    } catch (const std::bad_alloc&) {
        std::fwrite(message.data(), 1, message.size(), messages);
        std::fflush(messages);
        return status;
    }
}

}  // namespace command_line
