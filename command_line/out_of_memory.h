#pragma once
// What every console program does when the machine runs out of memory: its inputs and outputs are
// bounded, so only a machine short of memory gets there, and it still gets one line saying so
// instead of an abort.

#include <cstdio>
#include <functional>
#include <string_view>

namespace command_line {

/// Returns what `work` returns; when it runs out of memory, writes `message` (the whole line, its
/// line end included) to `messages`, the program's standard error, and returns `status`.
int run_or_say_out_of_memory(const std::function<int()>& work, std::FILE* messages, std::string_view message,
                             int status);

}  // namespace command_line
