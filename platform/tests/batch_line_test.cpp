// The batch runner's reading of one line: what it runs, and what it refuses instead of guessing.

#include "platform/batch_line.h"

#include <gtest/gtest.h>

namespace {

using platform::BatchCommand;
using platform::BatchLine;
using platform::parse_batch_line;

// One line the parser must accept as a command; name becomes the test's suffix, so it must be
// letters, digits and underscores.
struct Accepted {
    const char* name;
    const char* line;
    BatchCommand expected;
};

// Builds a suite-program command; an empty in, out or err means that stream is not redirected, as
// the cases below rely on.
BatchCommand suite(std::string program, std::vector<std::string> arguments, std::string in = {},
                   std::string out = {}, std::string err = {}) {
    return {BatchCommand::Kind::suite_program, std::move(program), std::move(arguments), std::move(in),
            std::move(out), std::move(err)};
}

// The accepted forms: blanks after an operator or none, redirection before the program, trailing
// CR and tabs, the .exe word in any case reduced to its lowercase stem, and $ and backquotes kept
// as plain argument text split only at blanks. notepad.exe becomes the viewer kind with an empty
// program and its file as the one argument.
const Accepted accepted[] = {
    {"card_engine_line", "mervak.exe <temp.txt >temp2.txt\r", suite("mervak", {}, "temp.txt", "temp2.txt")},
    {"converter_as_filter", "u2d.exe <temp2.txt >out.txt", suite("u2d", {}, "temp2.txt", "out.txt")},
    {"scorer_with_error_redirect", "vemo.exe vemo.txt max_100 2>output.txt",
     suite("vemo", {"vemo.txt", "max_100"}, "", "", "output.txt")},
    {"converter_in_place", "u2d.exe output.txt", suite("u2d", {"output.txt"})},
    {"blanks_after_operators", "mervak.exe < temp.txt > temp2.txt 2> err.txt",
     suite("mervak", {}, "temp.txt", "temp2.txt", "err.txt")},
    {"redirection_before_program", "<in.txt u2d.exe", suite("u2d", {}, "in.txt")},
    {"tabs_and_surrounding_blanks", "\t u2d.exe\ta.txt  \r", suite("u2d", {"a.txt"})},
    {"program_word_in_any_case", "MERVAK.EXE", suite("mervak", {})},
    {"dollar_and_backquote_are_plain_text", "u2d.exe $(rm -rf x) `id` >out$(id).txt",
     suite("u2d", {"$(rm", "-rf", "x)", "`id`"}, "", "out$(id).txt")},
    {"viewer", "notepad.exe out.txt\r", {BatchCommand::Kind::viewer, "", {"out.txt"}, "", "", ""}},
};

class BatchLineAccepted : public testing::TestWithParam<Accepted> {};

TEST_P(BatchLineAccepted, parses_into_the_command) {
    const BatchLine line = parse_batch_line(GetParam().line);
    // ASSERT stops before the command is compared when the line was refused, and prints the
    // refusal as the reason.
    ASSERT_EQ(line.kind, BatchLine::Kind::command) << line.refusal;
    EXPECT_EQ(line.command, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, BatchLineAccepted, testing::ValuesIn(accepted),
                         [](const auto& info) { return info.param.name; });

struct Refused {
    const char* name;
    // A string_view, so that a line can hold a NUL byte, as control_character does with its
    // explicit length of 11.
    std::string_view line;
    const char* reason;  // a part of the refusal
};

// Each case names only a key part of the refusal. 2>&1 and && are both caught at the ampersand,
// while a redirection joined to the program word or led by a digit fails as "must start a word".
const Refused refused[] = {
    {"pipe", "mervak.exe <temp.txt | u2d.exe", "pipe"},
    {"and_and", "mervak.exe && u2d.exe", "&"},
    {"error_to_output", "mervak.exe 2>&1", "&"},
    {"semicolon", "u2d.exe a.txt; rm b", ";"},
    {"variable", "u2d.exe %TEMP%\\a.txt", "variable"},
    {"quotes", "u2d.exe \"my file.txt\"", "quotes"},
    {"escape", "u2d.exe a^b", "escape"},
    {"control_character", std::string_view("u2d.exe a\0b", 11), "control"},
    {"append", "mervak.exe >>out.txt", "append"},
    {"redirection_inside_a_word", "mervak.exe<temp.txt", "must start a word"},
    {"numbered_output", "mervak.exe 1>out.txt", "must start a word"},
    {"operator_without_file", "mervak.exe <", "needs a file name"},
    {"output_twice", "mervak.exe >a.txt >b.txt", "twice"},
    {"only_redirections", "<a.txt >b.txt", "no program"},
    {"unknown_program", "calc.exe", "calc.exe is not a program"},
    {"program_without_exe", "mervak <temp.txt", "not a program"},
    {"program_with_folder", "./mervak.exe", "without a folder"},
    {"program_with_windows_folder", "C:\\suite\\u2d.exe a.txt", "without a folder"},
    {"shell_builtin", "echo hello", "not a program"},
    {"viewer_without_file", "notepad.exe", "exactly one file"},
    {"viewer_with_two_files", "notepad.exe a.txt b.txt", "exactly one file"},
    {"viewer_with_redirection", "notepad.exe out.txt >x.txt", "no redirection"},
};

class BatchLineRefused : public testing::TestWithParam<Refused> {};

TEST_P(BatchLineRefused, says_why) {
    const BatchLine line = parse_batch_line(GetParam().line);
    ASSERT_EQ(line.kind, BatchLine::Kind::refused);
    // The refusal must contain the expected part; the whole message is printed when it does not.
    EXPECT_NE(line.refusal.find(GetParam().reason), std::string::npos) << line.refusal;
}

INSTANTIATE_TEST_SUITE_P(Cases, BatchLineRefused, testing::ValuesIn(refused),
                         [](const auto& info) { return info.param.name; });

// An empty line, a lone CR, blanks and tabs, or a blank before CR all count as empty, not as
// refused.
TEST(BatchLineEmpty, blank_lines_are_skipped) {
    for (const char* text : {"", "\r", "  \t ", " \r"})
        EXPECT_EQ(parse_batch_line(text).kind, BatchLine::Kind::empty) << '"' << text << '"';
}

}  // namespace
