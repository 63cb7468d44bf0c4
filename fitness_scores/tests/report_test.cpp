// The report reader against the real scorer: every report the scorer writes is read, with CR LF
// and with line feeds, into persons that print back to the same bytes; anything else is refused
// with the line that is wrong.

#include "fitness_scores/report.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_support/files.h"
#include "test_support/process.h"

namespace fitness_scores {

// gtest finds these printers in the namespace of ReportPerson and Report, so a failed comparison
// shows the person's line or the whole report text.
void PrintTo(const ReportPerson& person, std::ostream* out) { *out << person_line(person); }
void PrintTo(const Report& report, std::ostream* out) { *out << report_text(report); }

namespace {

// Drops every CR, so the scorer's CR LF report becomes the same report with bare line feeds; the
// test then expects it to parse to an equal Report.
std::string with_lf(const std::string& text) {
    std::string converted;
    for (const char c : text)
        if (c != '\r') converted += c;
    return converted;
}

// The scorer's report of `roster`, given as its file, with the cap when `cap` is set.
test_support::ProcessResult scorer_run(const std::string& roster, bool cap) {
    // Each run gets a fresh folder as the scorer's working folder, with the roster's path as the
    // first argument and "max_100" after it for the cap; the tests read the report from run.err.
    const test_support::ScratchDir dir;
    test_support::write_file(dir / "vemo.txt", roster);
    std::vector<std::string> args{(dir / "vemo.txt").string()};
    if (cap) args.emplace_back("max_100");
    return test_support::run_program(VEMO_PATH, args, {}, dir.path());
}

// Exactly 4096 bytes is still accepted (long_words is scored, and its sex word begins with M);
// too_long_word is one byte more, which the stop lines below report.
const std::string long_word(4096, 'L');
const std::string long_sex_word = "M" + std::string(4095, 'a');
const std::string too_long_word(4097, 'L');

// One roster fed to the real scorer and what the report read back must hold: the persons listed,
// how many were scored, the stop line if the scorer stopped, and the average when one is given.
struct ScorerCase {
    const char* name;
    std::string roster;
    bool cap;
    std::size_t persons;
    std::size_t scored;
    std::optional<std::string> stop;  // its line
    std::optional<std::int64_t> average;
};

void PrintTo(const ScorerCase& c, std::ostream* out) { *out << c.name; }

// capped_at_100 is above_100's roster with the cap, its 326 points coming down to 300;
// ends_inside_a_person and ends_where_a_name_is_expected keep Ted's 203 before the stop line.
const ScorerCase scorer_cases[] = {
    {"nobody", "quit\n", false, 0, 0, {}, {}},
    {"worked_example", "Ted 23 M 45 45 14 20\nquit\n", false, 1, 1, {}, 203},
    {"two_and_two_not_scored",
     "Ted 23 M 45 45 14 20\nRex 40 X 1 1 1 1\nOld 150 M 1 1 1 1\nBo 35 M 32 40 15 59\nquit\n",
     false,
     4,
     2,
     {},
     195},
    {"nobody_scored", "Rex 40 X 1 1 1 1\nquit\n", false, 1, 0, {}, {}},
    {"above_100", "Max 28 M 80 90 12 0\nquit\n", false, 1, 1, {}, 326},
    {"capped_at_100", "Max 28 M 80 90 12 0\nquit\n", true, 1, 1, {}, 300},
    {"long_words", long_word + " 23 " + long_sex_word + " 45 45 14 20\nquit\n", false, 1, 1, {}, 203},
    {"highest_numbers", "Big 28 M 2147483647 2147483647 2147483647 2147483647\nquit\n", false, 1, 1, {}, {}},
    {"lowest_numbers",
     "Low 28 f -2147483648 -2147483648 -2147483648 -2147483648\n"
     "Neg -2147483648 M 0 0 0 0\nquit\n",
     false,
     2,
     1,
     {},
     {}},
    {"not_a_number", "Ted 23 M 45 45 14 20\nAnn 31 F 12x 1 1 1\nquit\n", false, 1, 1,
     "Name:Ann, Pushups: \"12x\" is not a whole number from -2147483648 to 2147483647, the roster is read "
     "no further",
     203},
    {"too_large_a_number",
     "Ann 99999999999 F\n",
     false,
     0,
     0,
     "Name:Ann, Age: \"99999999999\" is not a whole number from -2147483648 to 2147483647, the roster is "
     "read no further",
     {}},
    {"ends_inside_a_person", "Ted 23 M 45 45 14 20\nAnn 31", false, 1, 1,
     "Name:Ann, Sex: missing, the roster ends without \"quit\"", 203},
    {"ends_where_a_name_is_expected", "Ted 23 M 45 45 14 20\n", false, 1, 1,
     "Name: missing, the roster ends without \"quit\"", 203},
    {"name_too_long",
     too_long_word + "\n",
     false,
     0,
     0,
     "Name: longer than 4096 bytes, the roster is read no further",
     {}},
    {"sex_word_too_long",
     "Ann 31 " + too_long_word + "\n",
     false,
     0,
     0,
     "Name:Ann, Sex: longer than 4096 bytes, the roster is read no further",
     {}},
    {"seconds_too_long",
     "Ann 31 F 1 1 1 " + std::string(4097, '1') + "\n",
     false,
     0,
     0,
     "Name:Ann, Runtime Seconds: longer than 4096 bytes, the roster is read no further",
     {}},
};

class ReadsWhatTheScorerWrites : public ::testing::TestWithParam<ScorerCase> {};

// The same scorer output is taken three ways, as text, with bare line feeds and from a file, and
// all three must give one equal Report.
TEST_P(ReadsWhatTheScorerWrites, IntoPersonsThatPrintBackToTheSameBytes) {
    const ScorerCase& c = GetParam();
    const test_support::ProcessResult run = scorer_run(c.roster, c.cap);
    // Status 2 exactly when the scorer stopped reading the roster, 0 otherwise; the scorer's words
    // are shown if not.
    ASSERT_EQ(run.status, c.stop ? 2 : 0) << run.err;

    Report report;
    std::string err;
    ASSERT_TRUE(parse_report(run.err, report, err)) << err;
    EXPECT_EQ(report.persons.size(), c.persons);
    EXPECT_EQ(report.scored_count(), c.scored);
    // Compares the stop as its printed line, nullopt on both sides when the roster was read whole.
    EXPECT_EQ(report.stop ? std::optional(stop_line(*report.stop)) : std::nullopt, c.stop);
    if (c.average) {
        EXPECT_EQ(report.average, c.average);
    }
    // Where a case gives no average, at least its presence must follow whether anyone was scored:
    // nobody_scored and the stop cases with no person scored have none.
    EXPECT_EQ(report.average.has_value(), c.scored > 0);
    // The round trip: report_text must rebuild the scorer's bytes exactly, CR LF line ends
    // included.
    EXPECT_EQ(report_text(report), run.err);

    Report from_lf;
    ASSERT_TRUE(parse_report(with_lf(run.err), from_lf, err)) << err;
    // Parsing with bare line feeds must give a Report equal to the CR LF one.
    EXPECT_EQ(from_lf, report);

    const test_support::ScratchDir dir;
    test_support::write_file(dir / "output.txt", run.err);
    Report from_file;
    ASSERT_TRUE(read_report(dir / "output.txt", from_file, err)) << err;
    EXPECT_EQ(from_file, report);
}

INSTANTIATE_TEST_SUITE_P(Rosters, ReadsWhatTheScorerWrites, ::testing::ValuesIn(scorer_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Checks one person field by field beyond the round trip: Ann's sex word "female" stays whole, and
// her typed 17:05 reads back as 17:06.
TEST(ReportReader, TakesTheScorersFieldsAsTheyAre) {
    const test_support::ProcessResult run =
        scorer_run("Ted 23 M 45 45 14 20\nAnn 30 female 30 60 17 5\nRex 40 X 1 1 1 1\nquit\n", false);
    Report report;
    std::string err;
    ASSERT_TRUE(parse_report(run.err, report, err)) << err;
    ASSERT_EQ(report.persons.size(), 3u);
    const ReportPerson& ann = report.persons[1];
    EXPECT_EQ(ann.name, "Ann");
    EXPECT_EQ(ann.age, 30);
    EXPECT_EQ(ann.sex, "female");
    EXPECT_EQ(ann.pushups, 30);
    EXPECT_EQ(ann.pushup_points, 76);
    EXPECT_EQ(ann.situps, 60);
    EXPECT_EQ(ann.situp_points, 76);
    EXPECT_EQ(ann.run_minutes, 17);
    EXPECT_EQ(ann.run_seconds, 6);  // 5 seconds, rounded up as the scorer does
    EXPECT_EQ(ann.run_points, 89);
    EXPECT_EQ(ann.total, 241);
    EXPECT_EQ(report.persons[2].not_scored, NotScored::sex_without_table);
    // The integer average of the scored totals only: Rex is left out, so (203 + 241) / 2 = 222.
    EXPECT_EQ(report.average, (203 + 241) / 2);
}

// Ted as the scorer writes him: 66 + 53 + 84 = 203 points, his typed 14:20 shown as 14:24.
const std::string ted =
    "Name:Ted, Age:23 Sex:M, Pushups: 45 (66), Situps: 45 (53), Run: 14:24 (84) : Total (203)";

struct RefusedCase {
    const char* name;
    std::string report;
    std::string err;
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

// Each report is refused at the line it names, counted from 1. negative_points has a total of 136
// = -1 + 53 + 84, so it is the negative points themselves that are refused. The two
// quoted_as_no_number cases hold stop lines whose quoted word is a sex word or a number that does
// parse. beyond_32_bits holds 2147483648, one past the highest number the scorer reads.
const RefusedCase refused_cases[] = {
    {"not_a_report", "Hello\r\n", "line 1: this is not a line the scorer writes"},
    {"empty_line_first", "\r\n" + ted + "\r\n\r\nAverage: 203\r\n", "line 1: this is not a line"},
    {"no_line_end", ted + "\r\n\r\nAverage: 203", "line 3: the report ends inside this line"},
    {"no_empty_line_after_a_person", ted + "\r\nAverage: 203\r\n", "line 2: an empty line follows"},
    {"cut_after_a_person", ted + "\r\n", "line 2: the report ends without the empty line"},
    {"no_average", ted + "\r\n\r\n", "line 3: the report ends without the average"},
    {"wrong_average", ted + "\r\n\r\nAverage: 202\r\n", "line 3: the average is not the sum"},
    {"average_of_nobody", "Average: 0\r\n", "line 1: an average stands here, yet nobody was scored"},
    {"line_after_the_average", ted + "\r\n\r\nAverage: 203\r\n\r\n", "line 4: nothing follows"},
    {"wrong_total",
     "Name:Ted, Age:23 Sex:M, Pushups: 45 (66), Situps: 45 (53), Run: 14:24 (84) : Total (204)\r\n\r\n",
     "line 1: the total is not the sum"},
    {"leading_zero",
     "Name:Ted, Age:023 Sex:M, Pushups: 45 (66), Situps: 45 (53), Run: 14:24 (84) : Total (203)\r\n",
     "line 1: this is not a line"},
    {"negative_points",
     "Name:Ted, Age:23 Sex:M, Pushups: 45 (-1), Situps: 45 (53), Run: 14:24 (84) : Total (136)\r\n",
     "line 1: this is not a line"},
    {"seconds_not_rounded",
     "Name:Ted, Age:23 Sex:M, Pushups: 45 (66), Situps: 45 (53), Run: 14:20 (84) : Total (203)\r\n",
     "line 1: the run's seconds are not a multiple of 6"},
    {"scored_without_a_table",
     "Name:Ted, Age:23 Sex:X, Pushups: 45 (66), Situps: 45 (53), Run: 14:24 (84) : Total (203)\r\n",
     "line 1: the scorer does not score this age or sex word"},
    {"not_scored_for_a_wrong_reason", "Name:Ted, Age:23 Sex:M, not scored: the age must be from 0 to 99\r\n",
     "line 1: this is not why the scorer leaves this person unscored"},
    {"blank_in_a_name", "Name:T\ted, Age:23 Sex:M, not scored: the sex must begin with M or F\r\n",
     "line 1: the name is not one word"},
    {"quit_as_a_name", "Name:quit, Age:23 Sex:X, not scored: the sex must begin with M or F\r\n",
     "line 1: the scorer ends the roster at the name \"quit\""},
    {"lone_carriage_return", "Name:Ted\r, Age:23 Sex:X, not scored: the sex must begin with M or F\r\n",
     "line 1: the name is not one word"},
    {"person_after_a_stop", "Name: missing, the roster ends without \"quit\"\r\n\r\n" + ted + "\r\n\r\n",
     "line 3: after the line where the scorer stopped, only the average may follow"},
    {"sex_word_quoted_as_no_number",
     "Name:Ann, Sex: \"x\" is not a whole number from -2147483648 to 2147483647, the roster is read no "
     "further\r\n",
     "line 1: this is not a line"},
    {"number_quoted_as_no_number",
     "Name:Ann, Age: \"45\" is not a whole number from -2147483648 to 2147483647, the roster is read no "
     "further\r\n",
     "line 1: this is not a line"},
    {"beyond_32_bits",
     "Name:Ted, Age:23 Sex:M, Pushups: 2147483648 (66), Situps: 45 (53), Run: 14:24 (84) : Total (203)\r\n",
     "line 1: this is not a line"},
};

class RefusesWhatTheScorerDoesNotWrite : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusesWhatTheScorerDoesNotWrite, NamingTheLine) {
    const RefusedCase& c = GetParam();
    Report report;
    std::string err;
    ASSERT_FALSE(parse_report(c.report, report, err));
    // Only the start of the sentence is fixed, so it may go on to explain; every sentence must end
    // with a full stop.
    EXPECT_EQ(err.substr(0, c.err.size()), c.err) << err;
    EXPECT_EQ(err.back(), '.');
}

INSTANTIATE_TEST_SUITE_P(Reports, RefusesWhatTheScorerDoesNotWrite, ::testing::ValuesIn(refused_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The file's own failures come before parsing: a missing file, a folder, and a file one byte over
// report_size_limit, each naming the path.
TEST(ReportFile, IsReadOnlyWhenItIsAPlainFileWithinTheBound) {
    const test_support::ScratchDir dir;
    Report report;
    std::string err;
    EXPECT_FALSE(read_report(dir / "output.txt", report, err));
    EXPECT_EQ(err, "Cannot read \"" + (dir / "output.txt").string() + "\": there is no such file.");

    EXPECT_FALSE(read_report(dir.path(), report, err));
    EXPECT_NE(err.find("not a plain file"), std::string::npos) << err;

    test_support::write_file(dir / "big.txt", std::string(report_size_limit + 1, '\n'));
    EXPECT_FALSE(read_report(dir / "big.txt", report, err));
    EXPECT_NE(err.find("big.txt"), std::string::npos) << err;

    test_support::write_file(dir / "bad.txt", ted + "\r\n\r\nAverage: 1\r\n");
    EXPECT_FALSE(read_report(dir / "bad.txt", report, err));
    EXPECT_EQ(err, "The report \"" + (dir / "bad.txt").string() +
                       "\" is not as the scorer writes it: line 3: the average is not the sum of the totals "
                       "divided by the persons scored.");
}

}  // namespace
}  // namespace fitness_scores
