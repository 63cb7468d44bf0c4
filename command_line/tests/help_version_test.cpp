// --help and --version on every program of the suite, run for real, and the arguments whose
// meaning must not change: a file named like one of the two words, and words that only look alike.

#include "command_line/help_version.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_support/files.h"
#include "test_support/process.h"
#include "test_support/system.h"

namespace {

struct Program {
    const char* name;
    const char* path;
};

void PrintTo(const Program& p, std::ostream* out) { *out << p.name; }

const Program programs[] = {SUITE_PROGRAMS};

// The texts are written in the console's text mode, which ends lines with CR LF on Windows.
const std::string line_end = test_support::on_windows ? "\r\n" : "\n";

std::string print_name(const testing::TestParamInfo<Program>& info) { return info.param.name; }

class EveryProgram : public testing::TestWithParam<Program> {};

TEST_P(EveryProgram, HelpIsTheGnuFormOnStandardOutput) {
    const Program& p = GetParam();
    const auto result = test_support::run_program(p.path, {"--help"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out.rfind(std::string("Usage: ") + p.name, 0), 0u) << result.out;
    EXPECT_NE(result.out.find("\n  --help "), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("\n  --version "), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("Exit status"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find(std::string("man ") + p.name + line_end), std::string::npos) << result.out;
    EXPECT_EQ(result.out.back(), '\n');
}

TEST_P(EveryProgram, VersionIsTheSuitesOnOneLine) {
    const Program& p = GetParam();
    const auto result = test_support::run_program(p.path, {"--version"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, std::string(p.name) + " (calculator-suite) " +
                              std::string(command_line::suite_version()) + line_end);
}

// Only the first argument is looked at, so that the words after it keep their meaning.
TEST_P(EveryProgram, AnsweredBeforeAnyOtherArgumentIsLookedAt) {
    const Program& p = GetParam();
    const auto result = test_support::run_program(p.path, {"--version", "no such file", "x"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out.rfind(std::string(p.name) + " (calculator-suite) ", 0), 0u) << result.out;
}

INSTANTIATE_TEST_SUITE_P(Programs, EveryProgram, testing::ValuesIn(programs), print_name);

const char* path_of(std::string_view name) {
    for (const Program& p : programs)
        if (name == p.name) return p.path;
    return nullptr;
}

const std::string roster = "Ted 23 M 45 45 14 20\r\nAnn 31 F 30 70 16 5\r\nquit\r\n";

// A file named like one of the words is still read when its name is written as a path.
TEST(ArgumentsKeepTheirMeaning, VemoReadsARosterNamedHelpAsDotSlashHelp) {
    test_support::ScratchDir dir;
    test_support::write_file(dir / "roster.txt", roster);
    test_support::write_file(dir / "--help", roster);
    const auto expected = test_support::run_program(path_of("vemo"), {"roster.txt"}, {}, dir.path());
    ASSERT_EQ(expected.status, 0);
    const auto result = test_support::run_program(path_of("vemo"), {"./--help"}, {}, dir.path());
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, expected.err);
    EXPECT_EQ(result.out, expected.out);
}

TEST(ArgumentsKeepTheirMeaning, VemosSecondWordStillCapsWhateverItSays) {
    test_support::ScratchDir dir;
    test_support::write_file(dir / "roster.txt", roster);
    const auto expected =
        test_support::run_program(path_of("vemo"), {"roster.txt", "max_100"}, {}, dir.path());
    ASSERT_EQ(expected.status, 0);
    for (const char* word : {"--help", "--version"}) {
        const auto result = test_support::run_program(path_of("vemo"), {"roster.txt", word}, {}, dir.path());
        EXPECT_EQ(result.status, 0) << word;
        EXPECT_EQ(result.err, expected.err) << word;
    }
}

TEST(ArgumentsKeepTheirMeaning, U2dConvertsAFileNamedVersionInPlace) {
    test_support::ScratchDir dir;
    test_support::write_file(dir / "--version", "a\nb\r\n");
    const auto result = test_support::run_program(path_of("u2d"), {"./--version"}, {}, dir.path());
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(test_support::read_file(dir / "--version"), "a\r\nb\r\n");
}

TEST(ArgumentsKeepTheirMeaning, RunbatRunsABatchFileNamedHelp) {
    const char* runbat = path_of("runbat");
    if (runbat == nullptr) GTEST_SKIP() << "runbat is not built on this system";
    test_support::ScratchDir dir;
    test_support::write_file(dir / "--help", "u2d.exe <in.txt >out.txt\r\n");
    test_support::write_file(dir / "in.txt", "x\n");
    const auto result = test_support::run_program(runbat, {"./--help"}, {}, dir.path());
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(test_support::read_file(dir / "out.txt"), "x\r\n");
}

// mervak takes no arguments and has always ignored any; words that merely look like the two
// still start the dialogue.
TEST(ArgumentsKeepTheirMeaning, MervakIgnoresWordsThatOnlyLookLikeTheTwo) {
    const std::string answers = test_support::read_file(EXAMPLES_DIR "/two_cards.txt");
    const auto expected = test_support::run_program(path_of("mervak"), {}, answers);
    ASSERT_EQ(expected.status, 0);
    ASSERT_NE(expected.out, "");
    for (const char* word : {"--HELP", "-h", "--help=yes", "--versions", "-", "help"}) {
        const auto result = test_support::run_program(path_of("mervak"), {word}, answers);
        EXPECT_EQ(result.status, 0) << word;
        EXPECT_EQ(result.out, expected.out) << word;
    }
}

}  // namespace
