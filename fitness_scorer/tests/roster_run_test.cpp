// The roster run in-process: what reaches each stream and when.

#include "fitness_scorer/roster_run.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_support/streams.h"
#include "test_support/system.h"

namespace vemo {
namespace {

using MemoryStream = test_support::OutputStream;

// Expected report record for the input "Ted 23 M 45 45 14 20": the run time 14:20 is printed as
// scored, 14:24, and the total is 66 + 53 + 84 = 203; each record ends with an empty line.
const std::string ted_line =
    "Name:Ted, Age:23 Sex:M, Pushups: 45 (66), Situps: 45 (53), Run: 14:24 (84) : Total (203)\r\n\r\n";
const std::string bo_line =
    "Name:Bo, Age:35 Sex:M, Pushups: 32 (56), Situps: 40 (57), Run: 16:0 (75) : Total (188)\r\n\r\n";

#ifndef _WIN32
/// A roster typed at a console: every read gets one line, and records what had been handed to the
/// output streams by then.
struct Console {
    std::vector<std::string> lines;
    // Index into lines of the next one to give; once it reaches lines.size() read returns 0, which
    // the C stream takes as end of file.
    std::size_t next = 0;
    const MemoryStream* prompts = nullptr;
    const MemoryStream* report = nullptr;
    // One entry per call of read, taken before any line is handed over, so entry i holds what had
    // been flushed before the i-th line was read.
    std::vector<std::string> prompts_seen;
    std::vector<std::string> report_seen;

    // Read hook for fopencookie, with the Console as cookie; it copies at most size bytes of the
    // next line and returns their count.
    static ssize_t read(void* cookie, char* buffer, std::size_t size) {
        auto& console = *static_cast<Console*>(cookie);
        console.prompts_seen.push_back(console.prompts->flushed());
        console.report_seen.push_back(console.report->flushed());
        if (console.next == console.lines.size()) return 0;
        const std::string& line = console.lines[console.next++];
        const std::size_t count = std::min(size, line.size());
        std::memcpy(buffer, line.data(), count);
        return static_cast<ssize_t>(count);
    }
};

TEST(RosterRun, AtAConsoleEachLineIsOutBeforeTheNextRead) {
    MemoryStream prompts;
    MemoryStream report;
    Console console;
    console.lines = {"Ted 23 M 45 45 14 20\n", "Bo 35 M 32 40 16 0\n", "quit\n"};
    console.prompts = &prompts;
    console.report = &report;
    // Only the read hook is given, so the stream can only be read; console must outlive it, up to
    // the fclose below.
    std::FILE* roster = fopencookie(&console, "r", {Console::read, nullptr, nullptr, nullptr});
    ASSERT_NE(roster, nullptr);

    const int status = run_roster(roster, prompts.file(), report.file(), {false, true, true});
    std::fclose(roster);

    EXPECT_EQ(status, run_ok);
    // One read per roster line: after "quit" the run reads no more, so there is no fourth
    // snapshot.
    ASSERT_EQ(console.report_seen.size(), 3u);
    EXPECT_EQ(console.report_seen[0], "");
    // Ted's record is already flushed when Bo's line is read, so the report reaches its stream
    // person by person, not only at the end.
    EXPECT_EQ(console.report_seen[1], ted_line);
    EXPECT_EQ(console.report_seen[2], ted_line + bo_line);
    const std::string person_prompts = "Name:Age:Sex M/F:Pushups:Situps:Runtime Minutes:Runtime Seconds:";
    EXPECT_EQ(console.prompts_seen[0], "Name:");
    EXPECT_EQ(console.prompts_seen[2], person_prompts + person_prompts + "Name:");
    // The average (203 + 188) / 2 = 195.5 is printed truncated as 195.
    EXPECT_EQ(report.bytes(), ted_line + bo_line + "Average: 195\r\n");
}
#else
TEST(RosterRun, AtAConsoleEachLineIsOutBeforeTheNextRead) {
    GTEST_SKIP() << "needs a stream that reads through a function of the test (fopencookie), which "
                    "only POSIX C libraries have";
}
#endif

TEST(RosterRun, LongRosterReportIsWholeAcrossBlocks) {
    // Enough persons for the report and the prompts to pass through many output blocks.
    std::string roster_text;
    std::string expected;
    // 2000 persons alternating Ted and Bo; the average of 1000 totals of 203 and 1000 of 188 is
    // 195.5, truncated to 195.
    for (int i = 0; i < 2000; ++i) {
        roster_text += i % 2 == 0 ? "Ted 23 M 45 45 14 20\n" : "Bo 35 M 32 40 16 0\n";
        expected += i % 2 == 0 ? ted_line : bo_line;
    }
    roster_text += "quit\n";
    expected += "Average: 195\r\n";
    test_support::InputStream roster(roster_text);
    MemoryStream prompts;
    MemoryStream report;

    EXPECT_EQ(run_roster(roster.file(), prompts.file(), report.file(), {}), run_ok);

    EXPECT_EQ(report.bytes(), expected);
    // Seven prompts per person plus the last "Name:", which read "quit".
    EXPECT_EQ(prompts.bytes().size(), 2000 * std::strlen("Name:Age:Sex M/F:Pushups:Situps:Runtime Minutes:"
                                                         "Runtime Seconds:") +
                                          std::strlen("Name:"));
}

TEST(RosterRun, ReportThatCannotBeWrittenIsAFailure) {
    std::string roster_text = "Ted 23 M 45 45 14 20\nquit\n";
    test_support::InputStream roster(roster_text);
    // Prompts still go to memory, and only the report goes to the stream from open_full_disk, so
    // the report side alone decides the failure status.
    std::FILE* full = test_support::open_full_disk();
    MemoryStream prompts;

    EXPECT_EQ(run_roster(roster.file(), prompts.file(), full, {}), run_report_unwritable);
    std::fclose(full);
}

}  // namespace
}  // namespace vemo
