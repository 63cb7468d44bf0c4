#pragma once
// Runs a ".bat" file of the front-ends line by line, each after the previous one has ended, in the
// current working folder: the stand-in for the command interpreter off Windows.

#include <cstdio>
#include <filesystem>

namespace runbat {

/// The status of a suite program that could not write its output, and of a run that ended
/// without a whole report: its output is lost and must not be shown as a report.
inline constexpr int output_lost_status = 3;

/// Runs the lines of `batch_file`; the suite's programs are taken from `suite_folder`. A program's
/// own exit status does not stop the file, except two ends that mean its output is lost: the
/// status output_lost_status, and a death by a signal. Those stop the file with
/// output_lost_status. A line that is refused or cannot be started, or a redirection that cannot be
/// opened, stops it with status 1. Every stop has a message on `messages` that starts with
/// "runbat: " and names the line. An "if errorlevel" line that ends the file ends it with its
/// own status and says so too. Returns 0 when the file ran to its end.
///
/// A redirected output takes its name when its program has ended, as a file of its own (a link
/// there is replaced, not written through); after an end that loses the output, the old file
/// stays. A redirected input must be a plain file: a pipe there is refused rather than waited on.
int run_batch_file(const std::filesystem::path& batch_file, const std::filesystem::path& suite_folder,
                   std::FILE* messages);

}  // namespace runbat
