// A roster from a spreadsheet's CSV: the spellings, separators, quotes, byte-order marks and line
// ends that spreadsheets write are read into the roster box's own lines, and a row the scorer
// could not take is named by its line and column while the box keeps what it had.

#include "fitness_scores/roster_csv.h"

#include <filesystem>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "test_support/files.h"

namespace fitness_scores {
namespace {

const std::string header = "Name,Age,Sex,Pushups,Situps,Minutes,Seconds\r\n";

struct ReadCase {
    const char* name;
    std::string csv;
    std::string roster;
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

const ReadCase read_cases[] = {
    {"commas_crlf", header + "Ted,23,M,45,45,14,20\r\nAnn,31,F,20,40,15,0\r\n",
     "Ted 23 M 45 45 14 20\r\nAnn 31 F 20 40 15 0\r\n"},
    {"semicolons_bom_other_order_lf",
     "\xEF\xBB\xBFSex;Name;Class;Run Seconds;Run minutes;Sit-ups;Push-ups;Age\nF;Ann;7b;0;15;40;20;31\n",
     "Ann 31 F 20 40 15 0\r\n"},
    {"tabs_case_and_blanks",
     "NAME\t age \tSEX\tPush - Ups\tSIT UPS\tRunMinutes\trun seconds\nTed\t23\tM\t45\t45\t14\t20",
     "Ted 23 M 45 45 14 20\r\n"},
    {"quotes",
     "\"Name\",\"Age\",\"Notes\",\"Sex\",Pushups,Situps,Minutes,Seconds\r\n"
     "\"Zoë\",\"23\",\"fast, \"\"very\"\"\r\nfast\",\"female\",\"45\",45,14,20\r\n"
     "\"a,b\",1,,m,0,0,0,0\r\n",
     "Zoë 23 female 45 45 14 20\r\na,b 1 m 0 0 0 0\r\n"},
    {"blank_rows_and_rows_of_notes_skipped",
     "\r\n" + header + "\r\n,,,,,,\r\n  ,\t,\r\nTed,23,M,45,45,14,20\r\n,,,,,,,not scored: late\r\n",
     "Ted 23 M 45 45 14 20\r\n"},
    {"numbers_as_the_scorer_reads_them", header + " Ted , +023 ,M,007,-0,-2147483648,2147483647\r\n",
     "Ted 23 M 7 0 -2147483648 2147483647\r\n"},
    {"formula_marks_taken_off", header + "'-Ann,31,'+F,1,1,1,1\r\n''=x,31,'M,1,1,1,1\r\n",
     "-Ann 31 +F 1 1 1 1\r\n'=x 31 'M 1 1 1 1\r\n"},
    {"header_alone", header, ""},
    {"quit_inside_a_longer_name", header + "quitter,23,M,1,1,1,1\r\nQuit,23,M,1,1,1,1\r\n",
     "quitter 23 M 1 1 1 1\r\nQuit 23 M 1 1 1 1\r\n"},
};

class ReadsASpreadsheetsRoster : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadsASpreadsheetsRoster, IntoTheBoxsLines) {
    const ReadCase& c = GetParam();
    std::string roster = "old";
    std::string err;
    ASSERT_TRUE(parse_roster_csv(c.csv, roster, err)) << err;
    EXPECT_EQ(roster, c.roster);
}

INSTANTIATE_TEST_SUITE_P(Files, ReadsASpreadsheetsRoster, ::testing::ValuesIn(read_cases),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    std::string csv;
    std::string err;
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

const RefusedCase refused_cases[] = {
    {"empty_field", header + "Ted,23,M,45,45,14,20\r\nAnn,,F,20,40,15,0\r\n",
     "line 3, column \"Age\": the field is empty."},
    {"short_row", "Name;Age;Sex;Pushups;Situps;Minutes;Run Seconds\r\nAnn;31;F;20;40;15\r\n",
     "line 2, column \"Run Seconds\": the field is empty."},
    {"decimal", header + "Ann,31,F,20.5,40,15,0\r\n",
     "line 2, column \"Pushups\": \"20.5\" is not a whole number from -2147483648 to 2147483647."},
    {"beyond_32_bits", header + "Ann,31,F,20,40,15,2147483648\r\n",
     "line 2, column \"Seconds\": \"2147483648\" is not a whole number from -2147483648 to 2147483647."},
    {"name_of_two_words", header + "Ann Lee,31,F,20,40,15,0\r\n",
     "line 2, column \"Name\": \"Ann Lee\" is more than one word, and the scorer reads the name as one "
     "word."},
    {"sex_of_two_words", header + "Ann,31,\"F\tx\",20,40,15,0\r\n",
     "line 2, column \"Sex\": \"F\tx\" is more than one word, and the scorer reads the sex as one word."},
    {"quit_as_a_name", header + "quit,31,F,20,40,15,0\r\n",
     "line 2, column \"Name\": the name \"quit\" would end the roster for the scorer."},
    {"not_utf8", header + "Ren\xe9,31,F,20,40,15,0\r\n",
     "line 2, column \"Name\": the field is not UTF-8 text; please save the file as CSV in UTF-8."},
    {"name_too_long", header + std::string(4097, 'x') + ",31,F,20,40,15,0\r\n",
     "line 2, column \"Name\": \"" + std::string(40, 'x') +
         "...\" is longer than the 4096 bytes the scorer reads."},
    {"header_lacks_columns", "Name,Age,Sex,Pushups,Situps\r\nAnn,31,F,20,40\r\n",
     "line 1: the header row does not name \"Run minutes\", \"Run seconds\"; it must name Name, Age, Sex, "
     "Push-ups, Sit-ups, Run minutes and Run seconds, separated by commas, semicolons or tabs."},
    {"column_named_twice", "Name,Age,Sex,Pushups,Push-ups,Situps,Minutes,Seconds\r\n",
     "line 1: the header row names the column \"Push-ups\" twice."},
    {"empty_file", "", "line 1: the file holds no header row naming the roster's columns."},
    {"quote_not_closed", header + "\"Ann,31,F,20,40,15,0\r\n",
     "line 2: a quoted field is not closed before the file ends."},
    {"text_after_a_quote", header + "\"Ann\"x,31,F,20,40,15,0\r\n",
     "line 2: a quoted field goes on after its closing quote."},
    {"line_after_a_field_of_two_lines",
     "Notes," + header + "\"a\r\nb\",Ted,23,M,45,45,14,20\r\n,Ann,31,F,x,1,1,1\r\n",
     "line 4, column \"Pushups\": \"x\" is not a whole number from -2147483648 to 2147483647."},
    {"roster_too_large_for_the_box",
     [] {
         std::string csv = header;
         for (int i = 0; i < 300; ++i) csv += std::string(4000, 'n') + ",1,M,1,1,1,1\r\n";
         return csv;
     }(),
     "line 263: the roster grows beyond the 1048574 bytes that the window keeps between starts."},
    {"file_too_large", std::string(roster_csv_size_limit + 1, '\n'),
     "the file has 8388609 bytes, more than the 8388608 read as a roster."},
};

class RefusesARowTheScorerCouldNotTake : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusesARowTheScorerCouldNotTake, NamingItsLineAndColumnAndKeepingTheBox) {
    const RefusedCase& c = GetParam();
    std::string roster = "Ted 23 M 45 45 14 20\r\n";
    std::string err;
    ASSERT_FALSE(parse_roster_csv(c.csv, roster, err));
    EXPECT_EQ(err, c.err);
    EXPECT_EQ(roster, "Ted 23 M 45 45 14 20\r\n");
}

INSTANTIATE_TEST_SUITE_P(Files, RefusesARowTheScorerCouldNotTake, ::testing::ValuesIn(refused_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RosterCsvFile, IsReadOnlyWhenItIsAPlainFile) {
    const test_support::ScratchDir dir;
    std::string roster;
    std::string err;
    test_support::write_file(dir / "roster.csv", header + "Ted,23,M,45,45,14,20\r\n");
    ASSERT_TRUE(read_roster_csv(dir / "roster.csv", roster, err)) << err;
    EXPECT_EQ(roster, "Ted 23 M 45 45 14 20\r\n");

    test_support::write_file(dir / "bad.csv", header + "Ted,x,M,45,45,14,20\r\n");
    EXPECT_FALSE(read_roster_csv(dir / "bad.csv", roster, err));
    EXPECT_EQ(err,
              "Cannot take a roster from \"" + (dir / "bad.csv").string() +
                  "\": line 2, column \"Age\": \"x\" is not a whole number from -2147483648 to 2147483647.");

    EXPECT_FALSE(read_roster_csv(dir / "none.csv", roster, err));
    EXPECT_EQ(err, "Cannot read \"" + (dir / "none.csv").string() + "\": there is no such file.");
    EXPECT_FALSE(read_roster_csv(dir.path(), roster, err));
    EXPECT_NE(err.find("not a plain file but a folder"), std::string::npos) << err;
    EXPECT_EQ(roster, "Ted 23 M 45 45 14 20\r\n");
}

}  // namespace
}  // namespace fitness_scores
