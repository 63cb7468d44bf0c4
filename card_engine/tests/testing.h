#pragma once
// Helpers for the engine's tests: the engine's units in the test process with real C streams
// (input from given bytes, output captured byte for byte), and the report's fixed first line.

#include <cstdio>
#include <string>
#include <string_view>

#include "test_support/streams.h"

namespace mervak::tests {

/// The first line of every report.
inline constexpr char report_header[] = "       CardName\t     Debt\t Interest\t(% of Int):\t   Paying HP\n";

using test_support::InputStream;
using test_support::OutputStream;

/// What a whole run of the engine wrote and returned.
struct RunResult {
    std::string report;   // standard output
    std::string prompts;  // standard error
    int status = -1;      // exit status
};

/// mervak::run on `input`, in this process.
RunResult run_engine(std::string_view input);

}  // namespace mervak::tests
