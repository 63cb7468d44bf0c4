#pragma once
// The two words every program of the suite answers in the usual GNU way, before it looks at any
// other argument: "--help" and "--version" as the first argument. Every other argument keeps its
// meaning, so a file named "--help" is still reached as "./--help".

#include <optional>
#include <string_view>

namespace command_line {

/// The suite's version, from the project's version in CMake.
std::string_view suite_version();

/// When the first argument is exactly "--help" or "--version", writes `help` or the version line
/// ("PROGRAM (calculator-suite) VERSION") to standard output and returns the exit status (0, or 1
/// when standard output could not be written). Otherwise returns nothing and writes nothing.
std::optional<int> answer_help_or_version(int argc, const char* const* argv, std::string_view program,
                                          std::string_view help);

}  // namespace command_line
