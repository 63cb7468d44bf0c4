#pragma once
// Runs a real program of the suite the way a user or a batch file would, so that end-to-end tests
// can compare the exact bytes it writes.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

struct ProcessResult {
    std::string out;  // everything written to standard output
    std::string err;  // everything written to standard error
    int status = -1;  // exit status, or 128 + signal number when the program was killed
};

/// Runs `program` with `args`, `input` as its whole standard input, in `working_dir` (the current
/// folder when empty), and waits for it. Output goes through files, so a program that writes a
/// lot before it reads everything cannot deadlock the test.
ProcessResult run_program(const std::filesystem::path& program, const std::vector<std::string>& args = {},
                          std::string_view input = {}, const std::filesystem::path& working_dir = {});

}  // namespace test_support
