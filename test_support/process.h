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

/// As run_program, as an ordinary user: when the tests run as the superuser, who may write where
/// the permissions say no (CI does), the program runs as the unprivileged user and group "nobody",
/// so that a refused write is really refused. Hand it what it must own with give_to_ordinary_user,
/// and put the program where that user may run it. Otherwise, and on Windows, run_program itself.
ProcessResult run_program_as_ordinary_user(const std::filesystem::path& program,
                                           const std::vector<std::string>& args = {});

/// Makes `path` the property of the user that run_program_as_ordinary_user runs as, when that is
/// not the tests' own user; otherwise, and on Windows, does nothing. Throws std::runtime_error on
/// failure.
void give_to_ordinary_user(const std::filesystem::path& path);

}  // namespace test_support
