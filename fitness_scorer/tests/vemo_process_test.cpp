// The built program, run as the front-end and a console user run it; bytes compared exactly.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_support/files.h"
#include "test_support/process.h"
#include "test_support/system.h"

namespace {

const std::string person_prompts = "Name:Age:Sex M/F:Pushups:Situps:Runtime Minutes:Runtime Seconds:";
// In the order in which the program asks for the seven words of a person.
const std::string field_prompts[] = {
    "Name:", "Age:", "Sex M/F:", "Pushups:", "Situps:", "Runtime Minutes:", "Runtime Seconds:"};

/// The prompts of `persons` whole persons, then the first `fields` prompts of the next one.
std::string prompts(int persons, int fields = 1) {
    std::string text;
    for (int i = 0; i < persons; ++i) text += person_prompts;
    // fields defaults to 1 because after the last whole person the program has already prompted
    // "Name:" for the next word, whether or not it is quit; a failing word's own prompt is counted
    // too, so a bad Pushups word gives prompts(0, 4).
    for (int i = 0; i < fields; ++i) text += field_prompts[i];
    return text;
}

const std::string ted_line =
    "Name:Ted, Age:23 Sex:M, Pushups: 45 (66), Situps: 45 (53), Run: 14:24 (84) : Total (203)\r\n\r\n";
const std::string bo_line =
    "Name:Bo, Age:35 Sex:M, Pushups: 32 (56), Situps: 40 (57), Run: 16:0 (75) : Total (188)\r\n\r\n";
// The average line holds (203 + 188) / 2 = 195.5, truncated.
const std::string two_persons_report = ted_line + bo_line + "Average: 195\r\n";
// Tails of the error line: ends_early when the input runs out, read_no_further after a word that
// is rejected; both come with status 2 in the cases below.
const std::string ends_early = ", the roster ends without \"quit\"\r\n\r\n";
const std::string read_no_further = ", the roster is read no further\r\n\r\n";

// roster_file writes the roster to vemo.txt and passes its path as the first argument;
// standard_input passes no argument and pipes the roster in.
enum class Source { roster_file, standard_input };

struct RunCase {
    const char* name;
    Source source;
    std::string roster;
    std::vector<std::string> extra_args;  // after the roster path
    // out is what the program writes to standard output, only the prompts; err is standard error,
    // where the report goes.
    std::string out;
    std::string err;
    int status;
};

// Words are split on any white space, including blank lines, tabs, CR and LF. A lowercase "quit"
// in place of a name ends the roster, while "Quit" is taken as a name. A second argument,
// "max_100" or even "no", caps points at 100. Refused persons are reported but left out of the
// average, and no average is printed when none was scored. Totals do not wrap: 2147483647 + 0 +
// 244 is printed whole. A bad or over-long word, or input ending before "quit", gives status 2 and
// the average of those scored before.
const RunCase run_cases[] = {
    {"front_end_roster",
     Source::roster_file,
     "Ted\r\n23\r\nM\r\n45\r\n45\r\n14\r\n20\r\n\r\nquit\r\n",
     {},
     prompts(1),
     ted_line + "Average: 203\r\n",
     0},
    {"second_word_keeps_points_below_100",
     Source::roster_file,
     "Ted 23 M 45 45 14 20\r\nquit\r\n",
     {"max_100"},
     prompts(1),
     ted_line + "Average: 203\r\n",
     0},
    {"points_above_100_count_in_full",
     Source::roster_file,
     "Quit 28 M 80 90 12 0 quit",
     {},
     prompts(1),
     "Name:Quit, Age:28 Sex:M, Pushups: 80 (103), Situps: 90 (109), Run: 12:0 (114) : Total (326)\r\n\r\n"
     "Average: 326\r\n",
     0},
    {"any_second_word_caps_and_more_are_ignored",
     Source::roster_file,
     "Quit 28 M 80 90 12 0 quit",
     {"no", "more"},
     prompts(1),
     "Name:Quit, Age:28 Sex:M, Pushups: 80 (100), Situps: 90 (100), Run: 12:0 (100) : Total (300)\r\n\r\n"
     "Average: 300\r\n",
     0},
    {"average_truncated",
     Source::standard_input,
     "Ted 23 M 45 45 14 20\nBo 35 M 32 40 16 0\nquit\n",
     {},
     prompts(2),
     two_persons_report,
     0},
    {"one_word_per_line_with_blank_lines",
     Source::standard_input,
     "Ted\n\n23\r\n\r\nM\n\n45\n\n45\n\n14\n\n20\n\n\tBo\n35\nM\n32\n40\n16\n0\n\nquit",
     {},
     prompts(2),
     two_persons_report,
     0},
    {"all_on_one_line",
     Source::roster_file,
     "Ted 23 M 45 45 14 20 Bo 35 M 32 40 16 0 quit",
     {},
     prompts(2),
     two_persons_report,
     0},
    // Windows' text mode would end the input at the byte 0x1A and stop at "Te".
    {"byte_1a_is_part_of_a_name_in_a_file",
     Source::roster_file,
     std::string("Te\x1a"
                 "d 23 M 45 45 14 20\r\nquit\r\n"),
     {},
     prompts(1),
     "Name:Te\x1a"
     "d" +
         ted_line.substr(8) + "Average: 203\r\n",
     0},
    {"byte_1a_is_part_of_a_name_from_a_pipe",
     Source::standard_input,
     std::string("Te\x1a"
                 "d 23 M 45 45 14 20\r\nquit\r\n"),
     {},
     prompts(1),
     "Name:Te\x1a"
     "d" +
         ted_line.substr(8) + "Average: 203\r\n",
     0},
    {"quit_alone_writes_no_report", Source::standard_input, "quit\nTed 23 M 12x", {}, prompts(0), "", 0},
    {"run_16_59_printed_17_0",
     Source::roster_file,
     "Al 29 m 0 0 16 59 quit",
     {},
     prompts(1),
     "Name:Al, Age:29 Sex:m, Pushups: 0 (19), Situps: 0 (11), Run: 17:0 (60) : Total (90)\r\n\r\nAverage: "
     "90\r\n",
     0},
    {"long_words_kept_whole",
     Source::standard_input,
     "Abcdefghijklmnopqrstuvwxyz_0123456789_long 23 Masculine_and_longer 45 45 14 20 quit",
     {},
     prompts(1),
     "Name:Abcdefghijklmnopqrstuvwxyz_0123456789_long, Age:23 Sex:Masculine_and_longer, Pushups: 45 (66), "
     "Situps: 45 (53), Run: 14:24 (84) : Total (203)\r\n\r\nAverage: 203\r\n",
     0},
    {"refused_persons_not_counted",
     Source::roster_file,
     "Old 100 M 1 1 1 1 Kid -1 F 1 1 1 1 Rex 40 X 1 1 1 1 Ted 23 M 45 45 14 20 quit",
     {},
     prompts(4),
     "Name:Old, Age:100 Sex:M, not scored: the age must be from 0 to 99\r\n\r\n"
     "Name:Kid, Age:-1 Sex:F, not scored: the age must be from 0 to 99\r\n\r\n"
     "Name:Rex, Age:40 Sex:X, not scored: the sex must begin with M or F\r\n\r\n" +
         ted_line + "Average: 203\r\n",
     0},
    {"only_refused_persons_no_average",
     Source::standard_input,
     "Rex 40 X 1 1 1 1 quit",
     {},
     prompts(1),
     "Name:Rex, Age:40 Sex:X, not scored: the sex must begin with M or F\r\n\r\n",
     0},
    {"numbers_at_the_32_bit_ends",
     Source::roster_file,
     "Big 23 M 2147483647 -2147483648 +0 -7 quit",
     {},
     prompts(1),
     "Name:Big, Age:23 Sex:M, Pushups: 2147483647 (2147483647), Situps: -2147483648 (0), Run: 0:0 (244) : "
     "Total (2147483891)\r\n\r\nAverage: 2147483891\r\n",
     0},
    {"word_not_a_number",
     Source::roster_file,
     "Ted 23 M 45 45 14 20 Ann abc F 1 1 1 1 quit",
     {},
     prompts(1, 2),
     ted_line + "Name:Ann, Age: \"abc\" is not a whole number from -2147483648 to 2147483647, the roster is "
                "read no further\r\n\r\nAverage: 203\r\n",
     2},
    {"number_with_trailing_letters",
     Source::standard_input,
     "Ann 30 F 12x 1 1 1 quit",
     {},
     prompts(0, 4),
     "Name:Ann, Pushups: \"12x\" is not a whole number from -2147483648 to 2147483647, the roster is read no "
     "further\r\n\r\n",
     2},
    {"number_beyond_32_bits",
     Source::roster_file,
     "Ann 30 F 1 1 1 99999999999 quit",
     {},
     prompts(0, 7),
     "Name:Ann, Runtime Seconds: \"99999999999\" is not a whole number from -2147483648 to 2147483647, the "
     "roster is read no further\r\n\r\n",
     2},
    {"sign_alone",
     Source::standard_input,
     "Ann 30 F 1 - 1 1 quit",
     {},
     prompts(0, 5),
     "Name:Ann, Situps: \"-\" is not a whole number from -2147483648 to 2147483647, the roster is read no "
     "further\r\n\r\n",
     2},
    {"roster_ends_inside_a_person",
     Source::roster_file,
     "Ted 23 M 45 45 14 20\nAnn 30 F 20",
     {},
     prompts(1, 5),
     ted_line + "Name:Ann, Situps: missing" + ends_early + "Average: 203\r\n",
     2},
    {"roster_ends_at_the_sex_word",
     Source::standard_input,
     "Ann 30",
     {},
     prompts(0, 3),
     "Name:Ann, Sex: missing" + ends_early,
     2},
    {"roster_ends_without_quit",
     Source::standard_input,
     "Ted 23 M 45 45 14 20\n",
     {},
     prompts(1),
     ted_line + "Name: missing" + ends_early + "Average: 203\r\n",
     2},
    {"empty_roster", Source::roster_file, "", {}, prompts(0), "Name: missing" + ends_early, 2},
    {"name_of_4096_bytes_kept_whole",
     Source::roster_file,
     std::string(4096, 'N') + " 23 M 45 45 14 20 quit",
     {},
     prompts(1),
     "Name:" + std::string(4096, 'N') + ted_line.substr(8) + "Average: 203\r\n",
     0},
    {"name_longer_than_4096_bytes",
     Source::roster_file,
     "Ted 23 M 45 45 14 20\n" + std::string(4097, 'N') + " 30 F 1 1 1 1 quit",
     {},
     prompts(1),
     ted_line + "Name: longer than 4096 bytes" + read_no_further + "Average: 203\r\n",
     2},
    {"sex_word_longer_than_4096_bytes",
     Source::standard_input,
     "Ann 30 " + std::string(5000, 'F') + " 1 1 1 1 quit",
     {},
     prompts(0, 3),
     "Name:Ann, Sex: longer than 4096 bytes" + read_no_further,
     2},
    {"number_longer_than_4096_bytes",
     Source::roster_file,
     "Ann 30 F " + std::string(4097, '1') + " 1 1 1 quit",
     {},
     prompts(0, 4),
     "Name:Ann, Pushups: longer than 4096 bytes" + read_no_further,
     2},
    // What /dev/zero gives: one word that never ends.
    {"endless_word_of_nul_bytes",
     Source::standard_input,
     std::string(1 << 20, '\0'),
     {},
     prompts(0),
     "Name: longer than 4096 bytes" + read_no_further,
     2},
};

// googletest prints only the case name, not the roster, which can be a mebibyte long.
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class VemoRun : public testing::TestWithParam<RunCase> {};

TEST_P(VemoRun, GivesExactStreamsAndStatus) {
    const RunCase& c = GetParam();
    // Each case runs in its own scratch folder, which is also the program's working folder.
    test_support::ScratchDir dir;
    test_support::ProcessResult result;
    if (c.source == Source::roster_file) {
        test_support::write_file(dir / "vemo.txt", c.roster);
        // The roster path comes first, as the batch file calls it, then the extra words.
        std::vector<std::string> args{(dir / "vemo.txt").string()};
        args.insert(args.end(), c.extra_args.begin(), c.extra_args.end());
        // Roster path and any extra arguments, no standard input.
        result = test_support::run_program(VEMO_PATH, args, {}, dir.path());
    } else {
        // The roster goes in on standard input, with no arguments.
        result = test_support::run_program(VEMO_PATH, {}, c.roster, dir.path());
    }

    // Exact bytes: prompts, report and CR LF ends must all match.
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
    // Status 0 after "quit", 2 when reading stops early.
    EXPECT_EQ(result.status, c.status);
}

INSTANTIATE_TEST_SUITE_P(Rosters, VemoRun, testing::ValuesIn(run_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Neither a missing file nor a folder can be read as a roster; the program then prints nothing,
// not even the first prompt, and exits 1. The piped "quit" would give a prompt and status 0 if it
// were read, so standard input is not taken instead.
TEST(VemoOpen, RosterThatCannotBeOpenedExits1Silently) {
    test_support::ScratchDir dir;
    for (const char* path : {"no such roster.txt", "."}) {
        SCOPED_TRACE(path);
        const test_support::ProcessResult result =
            test_support::run_program(VEMO_PATH, {path, "max_100"}, "quit\n", dir.path());
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.status, 1);
    }
}

TEST(VemoOpen, EndlessDeviceAsRosterEndsAtTheWordLimit) {
    // /dev/zero never ends, so only the 4096-byte word limit lets the run finish; it gives the
    // same result as the case with piped NUL bytes.
    if (test_support::on_windows) GTEST_SKIP() << "Windows has no /dev/zero";
    test_support::ScratchDir dir;
    const test_support::ProcessResult result =
        test_support::run_program(VEMO_PATH, {"/dev/zero"}, {}, dir.path());
    EXPECT_EQ(result.out, prompts(0));
    EXPECT_EQ(result.err, "Name: longer than 4096 bytes" + read_no_further);
    EXPECT_EQ(result.status, 2);
}

}  // namespace
