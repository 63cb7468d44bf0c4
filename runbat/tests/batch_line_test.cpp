// The batch runner's reading of one line: what it runs, and what it refuses instead of guessing.

#include "runbat/batch_line.h"

#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "test_support/streams.h"

namespace runbat {

// Failed comparisons print these as the cases write them.

void PrintTo(const BatchCommand& command, std::ostream* out) {
    *out << (command.kind == BatchCommand::Kind::viewer ? "viewer" : "suite program") << " "
         << testing::PrintToString(command.program) << " arguments "
         << testing::PrintToString(command.arguments) << " <" << testing::PrintToString(command.input) << " >"
         << testing::PrintToString(command.output) << " 2>" << testing::PrintToString(command.error);
}

// Prints the check in batch syntax: {true, 1, 12} appears as "if not errorlevel 1 exit /b 12".
void PrintTo(const ExitCheck& check, std::ostream* out) {
    *out << "if " << (check.negated ? "not " : "") << "errorlevel " << check.level << " exit /b "
         << check.status;
}

void PrintTo(BatchLine::Kind kind, std::ostream* out) {
    // Indexed by the enum's underlying value, so these names stay right only while they follow the
    // enumerators' order, starting from zero.
    const char* const names[] = {"empty", "command", "exit_check", "refused"};
    *out << names[static_cast<int>(kind)];
}

void PrintTo(BatchLineReader::Result result, std::ostream* out) {
    // Indexed the same way as the line kinds above, by the result's underlying value.
    const char* const names[] = {"line", "end", "too_long", "read_error"};
    *out << names[static_cast<int>(result)];
}

}  // namespace runbat

namespace {

using runbat::BatchCommand;
using runbat::BatchLine;
using runbat::BatchLineReader;
using runbat::parse_batch_line;
using runbat::visible_text;

// One accepted line and the command it must become. The name also becomes the test's name through
// the generator lambda, so it may hold only letters, digits and underscores.
struct Accepted {
    const char* name;
    const char* line;
    BatchCommand expected;
};

// Failures show only the case's name instead of gtest dumping the struct's bytes.
void PrintTo(const Accepted& c, std::ostream* out) { *out << c.name; }

// Builds a suite-program command. An empty string means no redirection of that stream, so
// suite("u2d", {"output.txt"}) reads and writes the standard streams.
BatchCommand suite(std::string program, std::vector<std::string> arguments, std::string in = {},
                   std::string out = {}, std::string err = {}) {
    return {BatchCommand::Kind::suite_program,
            std::move(program),
            std::move(arguments),
            std::move(in),
            std::move(out),
            std::move(err)};
}

// The program word is expected lower-cased and without ".exe", whatever its case in the line. The
// viewer has an empty program and its file as the only argument. "$(", "`" and ")" split only at
// blanks, as ordinary characters.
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

TEST_P(BatchLineAccepted, ParsesIntoTheCommand) {
    const BatchLine line = parse_batch_line(GetParam().line);
    // Stops before comparing commands when the kind is wrong, and shows the refusal text as the
    // reason.
    ASSERT_EQ(line.kind, BatchLine::Kind::command) << line.refusal;
    EXPECT_EQ(line.command, GetParam().expected);
}

// The lambda names each generated test after its case, for example
// Cases/BatchLineAccepted.ParsesIntoTheCommand/viewer.
INSTANTIATE_TEST_SUITE_P(Cases, BatchLineAccepted, testing::ValuesIn(accepted),
                         [](const auto& info) { return info.param.name; });

struct Refused {
    const char* name;
    // A string_view, so that a line may hold a NUL byte and keep its full length.
    std::string_view line;
    // A substring, not the whole message; the test only looks for it with find.
    const char* reason;  // a part of the refusal
};

void PrintTo(const Refused& c, std::ostream* out) { *out << c.name; }

// control_character passes the length 11 explicitly. A plain C string would end at the NUL, and
// the parser would then see only "u2d.exe a".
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
    {"condition_on_a_file", "if exist out.txt exit /b 3", "only condition understood"},
    {"condition_running_a_program", "if errorlevel 3 u2d.exe out.txt", "only condition understood"},
    {"exit_without_b", "if errorlevel 3 exit 3", "only condition understood"},
    {"level_not_a_number", "if errorlevel three exit /b 3", "only condition understood"},
    {"negative_exit_status", "if errorlevel 3 exit /b -3", "only condition understood"},
    {"condition_with_a_comparison", "if errorlevel==3 exit /b 3", "only condition understood"},
};

struct Check {
    const char* name;
    const char* line;
    runbat::ExitCheck expected;
    // For example, at_or_above (level 3) must end the file for statuses 3, 4 and 5. The value 99
    // lies above the checked range, so no status ends it.
    int ends_from;  // the lowest status (of -1 to 5) after which it ends the file, or 99 for none
};

void PrintTo(const Check& c, std::ostream* out) { *out << c.name; }

// The checks are matched in any letter case and with runs of blanks or tabs, and a trailing CR is
// allowed, as on the other lines.
const Check checks[] = {
    {"at_or_above", "if errorlevel 3 exit /b 3\r", {false, 3, 3}, 3},
    {"below_zero", "if not errorlevel 0 exit /b 3", {true, 0, 3}, 99},
    {"any_case_and_blanks", "\tIF  Not ErrorLevel 1 EXIT /B 12 ", {true, 1, 12}, 99},
    {"negative_level", "if errorlevel -1 exit /b 0", {false, -1, 0}, -1},
};

class BatchLineCheck : public testing::TestWithParam<Check> {};

TEST_P(BatchLineCheck, ParsesAndEndsTheFileAsTheInterpreterDoes) {
    const BatchLine line = parse_batch_line(GetParam().line);
    ASSERT_EQ(line.kind, BatchLine::Kind::exit_check) << line.refusal;
    EXPECT_EQ(line.check, GetParam().expected);
    // Negated checks are expected to end below their level, so below_zero ends only for -1. The
    // rest are expected to end from ends_from upward, and ends_from is not consulted for negated
    // checks.
    for (int status = -1; status <= 5; ++status)
        EXPECT_EQ(line.check.ends_file(status),
                  line.check.negated ? status < line.check.level : status >= GetParam().ends_from)
            << "status " << status;
}

INSTANTIATE_TEST_SUITE_P(Cases, BatchLineCheck, testing::ValuesIn(checks),
                         [](const auto& info) { return info.param.name; });

class BatchLineRefused : public testing::TestWithParam<Refused> {};

TEST_P(BatchLineRefused, SaysWhy) {
    const BatchLine line = parse_batch_line(GetParam().line);
    ASSERT_EQ(line.kind, BatchLine::Kind::refused);
    EXPECT_NE(line.refusal.find(GetParam().reason), std::string::npos) << line.refusal;
}

INSTANTIATE_TEST_SUITE_P(Cases, BatchLineRefused, testing::ValuesIn(refused),
                         [](const auto& info) { return info.param.name; });

TEST(BatchLineEmpty, BlankLinesAreSkipped) {
    // A line of only blanks, tabs or a carriage return counts as empty and is skipped, not
    // refused.
    for (const char* text : {"", "\r", "  \t ", " \r"})
        EXPECT_EQ(parse_batch_line(text).kind, BatchLine::Kind::empty) << '"' << text << '"';
}

TEST(BatchLineRefused, QuotesLongWordsShortened) {
    // A 5004-character unknown program word; its refusal must quote only the first 40 characters,
    // followed by "...", and stay under 200 characters in all.
    const BatchLine line = parse_batch_line(std::string(5000, 'x') + ".exe");
    ASSERT_EQ(line.kind, BatchLine::Kind::refused);
    EXPECT_LT(line.refusal.size(), 200u) << line.refusal;
    EXPECT_TRUE(line.refusal.starts_with(std::string(40, 'x') + "... is not a program")) << line.refusal;
}

struct Reading {
    const char* name;
    std::string_view bytes;
    // Only results of kind line are collected; last is the result that ended the loop.
    std::vector<std::string> lines;  // read before the last result
    BatchLineReader::Result last;
};

void PrintTo(const Reading& c, std::ostream* out) { *out << c.name; }

using Result = BatchLineReader::Result;

// The limit in these cases is 5 characters.
const Reading readings[] = {
    {"lines_and_an_empty_one", "a\n\nb c\n", {"a", "", "b c"}, Result::end},
    {"last_line_without_line_feed", "a\nlast", {"a", "last"}, Result::end},
    {"nothing", "", {}, Result::end},
    {"cr_is_kept_for_the_parser", "ab\r\n", {"ab\r"}, Result::end},
    {"exactly_the_limit", "abcde\nabcde", {"abcde", "abcde"}, Result::end},
    {"the_limit_and_a_cr", "abcde\r\n", {"abcde\r"}, Result::end},
    {"one_more_than_the_limit", "ab\nabcdef\nnever", {"ab"}, Result::too_long},
    {"one_more_and_a_cr", "abcdef\r\n", {}, Result::too_long},
    {"one_more_at_the_end", "abcdef", {}, Result::too_long},
    {"two_crs_past_the_limit", "abcde\r\r\n", {}, Result::too_long},
    {"nul_bytes_count", std::string_view("\0\0\0\0\0\0\0", 7), {}, Result::too_long},
};

class BatchLineReading : public testing::TestWithParam<Reading> {};

TEST_P(BatchLineReading, HoldsLinesUpToTheLimit) {
    test_support::InputStream in(GetParam().bytes);
    // A limit of 5, so the cases stay small. A single CR before the line feed is not counted
    // against it: "abcde\r" fits, but "abcde\r\r" does not.
    BatchLineReader reader(in.file(), 5);
    std::vector<std::string> lines;
    std::string line;
    // Assigned in the loop condition before its first read.
    Result result;
    while ((result = reader.next(line)) == Result::line) lines.push_back(line);
    // too_long ends the reading, so the lines after an overlong one are never returned:
    // "ab\nabcdef\nnever" yields only "ab".
    EXPECT_EQ(lines, GetParam().lines);
    EXPECT_EQ(result, GetParam().last);
}

INSTANTIATE_TEST_SUITE_P(Cases, BatchLineReading, testing::ValuesIn(readings),
                         [](const auto& info) { return info.param.name; });

struct Shown {
    const char* name;
    std::string_view text;
    // Counted in shown characters: each UTF-8 letter counts once and each escape counts as the
    // whole of its text, with "..." added past the limit.
    std::size_t max_length;
    const char* expected;
};

void PrintTo(const Shown& c, std::ostream* out) { *out << c.name; }

// Every byte that is not printable ASCII or part of valid UTF-8 for a non-control character is
// written as \xNN or a short escape. In an_escape_is_not_split, "ab" uses 2 of the 4 characters
// and "\x1b" would need 4 more, so the escape is dropped whole and "ab..." remains.
const Shown shown[] = {
    {"plain_text_and_backslashes", "u2d.exe C:\\out.txt", 100, "u2d.exe C:\\out.txt"},
    {"carriage_return", "a\rb", 100, "a\\rb"},
    {"escape_sequence", "a\x1b[2Jb", 100, "a\\x1b[2Jb"},
    {"nul_does_not_cut_the_text", std::string_view("a\0b", 3), 100, "a\\0b"},
    {"tab_line_feed_and_delete", "\t\n\x7f", 100, "\\t\\n\\x7f"},
    {"utf8_letters_stay", "caf\xc3\xa9 \xe2\x82\xac", 100, "caf\xc3\xa9 \xe2\x82\xac"},
    {"c1_control_in_utf8",
     "a\xc2\x9b"
     "2J",
     100, "a\\xc2\\x9b2J"},
    {"lone_c1_byte",
     "a\x9b"
     "2J",
     100, "a\\x9b2J"},
    {"overlong_and_invalid_bytes", "\xc0\xaf\xff", 100, "\\xc0\\xaf\\xff"},
    {"truncated_sequence", "\xe2\x82", 100, "\\xe2\\x82"},
    {"surrogate", "\xed\xa0\x80", 100, "\\xed\\xa0\\x80"},
    {"exactly_the_length", "abc", 3, "abc"},
    {"cut", "abcdef", 3, "abc..."},
    {"an_escape_is_not_split", "ab\x1b", 4, "ab..."},
    {"a_letter_counts_once", "\xc3\xa9\xc3\xa9\xc3\xa9", 2, "\xc3\xa9\xc3\xa9..."},
};

class BatchLineShown : public testing::TestWithParam<Shown> {};

TEST_P(BatchLineShown, MakesControlCharactersVisible) {
    // The expected strings are the escaped text itself, so a backslash in the input, as in
    // C:\out.txt, is shown unchanged.
    EXPECT_EQ(visible_text(GetParam().text, GetParam().max_length), GetParam().expected);
}

// Named after each case, like the other parameterized suites.
INSTANTIATE_TEST_SUITE_P(Cases, BatchLineShown, testing::ValuesIn(shown),
                         [](const auto& info) { return info.param.name; });

}  // namespace
