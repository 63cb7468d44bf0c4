#pragma once
// The roster run: reads persons word by word from a roster stream, prompts for each field, scores
// each person and writes the report and the average. It streams: memory does not grow with the
// number of persons.

#include <cstddef>
#include <cstdio>

namespace vemo {

struct RunOptions {
    bool cap_at_100 = false;
    /// Someone types the roster: each prompt is handed to its stream before its field is read.
    bool prompt_at_once = false;
    /// Someone watches the report: each line is handed to its stream as soon as it is complete.
    /// Otherwise the report is written in large blocks, which is what makes long rosters fast.
    bool report_at_once = false;
};

/// The longest word read, in bytes: far beyond any name or number, and it keeps memory bounded
/// when a roster is one endless word (/dev/zero). A longer word ends the roster like a bad field.
inline constexpr std::size_t longest_word = 4096;

/// Exit statuses of a run.
inline constexpr int run_ok = 0;          // the roster ended at "quit"
inline constexpr int run_bad_roster = 2;  // a field was not a number or too long, or the roster ended early
inline constexpr int run_report_unwritable = 3;  // writing the report failed

/// Reads the roster from `roster` until the word "quit" in a name's place, writes the prompts to
/// `prompts` and the report to `report`, and gives the exit status.
int run_roster(std::FILE* roster, std::FILE* prompts, std::FILE* report, const RunOptions& options);

}  // namespace vemo
