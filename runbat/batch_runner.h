#pragma once
// Runs a ".bat" file of the front-ends line by line, each after the previous one has ended, in the
// current working folder: the stand-in for the command interpreter off Windows.

#include <cstdio>
#include <filesystem>

namespace runbat {

/// Runs the lines of `batch_file`; the suite's programs are taken from `suite_folder`. A program's
/// own exit status does not stop the file. A line that is refused or cannot be started, or a
/// redirection that cannot be opened, stops it with a message on `messages` that starts with
/// "runbat: " and names the line. Returns 0 when every line was started, 1 otherwise.
int run_batch_file(const std::filesystem::path& batch_file, const std::filesystem::path& suite_folder,
                   std::FILE* messages);

}  // namespace runbat
