#pragma once
// What every console program does when the machine runs out of memory: its inputs and outputs are
// bounded, so only a machine short of memory gets there, and it still gets one line saying so
// instead of an abort.

#include <cstdio>
#include <functional>
#include <string_view>

namespace command_line {

/// The line every program writes then, after its name and ": ", spelled alike by all of them.
inline constexpr std::string_view out_of_memory_text = "out of memory";

/// Returns what `work` returns; when it runs out of memory, writes the line "PROGRAM: out of
/// memory" ending in `line_end` (the program's own, as "\r\n" where its other lines have it) to
/// `messages`, the program's standard error, and returns `status`.
int run_or_say_out_of_memory(const std::function<int()>& work, std::FILE* messages, std::string_view program,
                             int status, std::string_view line_end = "\n");

}  // namespace command_line
