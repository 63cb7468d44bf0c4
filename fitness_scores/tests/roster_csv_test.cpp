// A roster from a spreadsheet's CSV: the spellings, separators, quotes, encodings, line ends,
// title rows, name columns and absent persons that spreadsheets and school systems write are read
// into the roster box's own lines, with a word of what was done; a row the scorer could not take
// is named by its line and column while the box keeps what it had.

#include "fitness_scores/roster_csv.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "test_support/files.h"

namespace fitness_scores {
namespace {

using namespace std::string_literals;

// The seven headings in the order the box's lines hold their words, ended by CRLF; the refused
// cases reuse it so that only the row under test can be at fault.
const std::string header = "Name,Age,Sex,Pushups,Situps,Minutes,Seconds\r\n";

// UTF-8 `text` as UTF-16 with its byte-order mark, as a spreadsheet saves "Unicode text".
std::string utf16(std::string_view text, bool big_end_first) {
    // The byte-order mark goes first, in the chosen order, so the reader can tell the two UTF-16
    // orders apart; without it the bytes are refused, as utf16_without_its_mark shows.
    std::string bytes = big_end_first ? "\xFE\xFF" : "\xFF\xFE";
    // Writes one 16-bit unit as two bytes, high byte first when big_end_first and low byte first
    // otherwise; each static_cast to char keeps eight bits.
    const auto put = [&](std::uint32_t unit) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes += big_end_first ? high : low;
        bytes += big_end_first ? low : high;
    };
    // Decodes one UTF-8 sequence on each pass and moves at past it; continuation bytes are taken
    // without checking, so text must be well-formed UTF-8.
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // The lead byte gives the sequence length: below 0x80 one byte, below 0xE0 two, below 0xF0
        // three, otherwise four.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask 0x7F >> length keeps the lead byte's payload bits (0x1F for two bytes, 0x0F for
        // three, 0x07 for four), and each continuation byte then adds its low six bits.
        std::uint32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
        for (std::size_t k = 1; k < length; ++k)
            code = code << 6 | (static_cast<unsigned char>(text[at + k]) & 0x3F);
        at += length;
        // A code point above 16 bits becomes a surrogate pair: for 0x1F600, 0x1F600 - 0x10000 =
        // 0xF600, whose top ten bits 0x3D give 0xD83D first and whose low ten bits 0x200 give
        // 0xDE00 second.
        if (code >= 0x10000) {
            put(0xD800 + ((code - 0x10000) >> 10));
            code = 0xDC00 + ((code - 0x10000) & 0x3FF);
        }
        put(code);
    }
    return bytes;
}

// The file is tab-separated, with headings spelled differently from header's and names that are
// not ASCII, so both UTF-16 cases take utf16's multi-byte paths.
const std::string unicode_text =
    "Name\tAge\tSex\tPush-ups\tSit-ups\tRun minutes\tRun seconds\r\n"
    "Zo\xC3\xAB\t23\tF\t45\t45\t14\t20\r\n\xE6\x9D\x8E\xF0\xA0\x80\x8B\t12\tM\t1\t2\t9\t59\r\n";
// The box text both UTF-16 cases must give: fields joined by single spaces, each line ended by
// CRLF, and names kept as UTF-8.
const std::string unicode_roster =
    "Zo\xC3\xAB 23 F 45 45 14 20\r\n\xE6\x9D\x8E\xF0\xA0\x80\x8B 12 M 1 2 9 59\r\n";

// One file that must be read: csv is its bytes, roster is the box's exact text afterwards, and
// notes is what csv_roster_notes gives, empty when nothing needs saying.
struct ReadCase {
    const char* name;
    std::string csv;
    std::string roster;
    std::string notes = {};  // what the window is told of the reading
};

// gtest prints a parameter through PrintTo, and printing only the case name keeps failure messages
// from holding whole files.
void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

// Each expected roster ends every line with CRLF, whatever line ends the file had; each note
// counts what was done and quotes the first instance with its line, its name already joined with
// _.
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
    {"unicode_text_little_end_first", utf16(unicode_text, false), unicode_roster},
    {"unicode_text_big_end_first", utf16(unicode_text, true), unicode_roster},
    {"old_mac_line_ends",
     header.substr(0, header.size() - 2) + "\rTed,23,M,45,45,14,20\r\r\"a\rb\",1,M,1,1,1,1",
     "Ted 23 M 45 45 14 20\r\na_b 1 M 1 1 1 1\r\n",
     "1 name of several words was joined with \"_\", as the scorer reads a name as one word (the "
     "first: \"a_b\" on line 4)."},
    {"windows_1252", header + "Zo\xEB,23,F,45,45,14,20\r\n\x80\x9F\xE9,1,m,1,1,1,1\r\n",
     "Zo\xC3\xAB 23 F 45 45 14 20\r\n\xE2\x82\xAC\xC5\xB8\xC3\xA9 1 m 1 1 1 1\r\n",
     "The file is not UTF-8 text, so it was read as Windows-1252, in which spreadsheets save \"CSV\" in "
     "Western settings: please check that its accented letters look right."},
    {"title_and_notes_above_the_header",
     "Fitness test, class 7b\r\n\r\n\"Teacher: Ms Lee\r\nspring\"\r\n" + header + "Ted,23,M,45,45,14,20\r\n",
     "Ted 23 M 45 45 14 20\r\n", "The header row is on line 5; the 2 rows above it were passed over."},
    {"header_on_the_tenth_line", std::string(9, '\n') + header + "Ted,23,M,45,45,14,20\r\n",
     "Ted 23 M 45 45 14 20\r\n"},
    {"names_of_several_words_joined",
     header + "Mary Ann,12,F,1,1,1,1\r\nTed,23,M,45,45,14,20\r\n\" Ana \t Lopez \",12,F,1,1,1,1\r\n",
     "Mary_Ann 12 F 1 1 1 1\r\nTed 23 M 45 45 14 20\r\nAna_Lopez 12 F 1 1 1 1\r\n",
     "2 names of several words were joined with \"_\", as the scorer reads a name as one word (the "
     "first: \"Mary_Ann\" on line 2)."},
    {"first_and_last_names",
     "Last name;First_Name;Age;Sex;Push-ups;Sit-ups;Run minutes;Run seconds\nLopez;Ana;12;F;1;1;1;1\n"
     "Smith;Mary Ann;13;F;2;2;2;2\n;Cher;14;F;3;3;3;3\n",
     "Ana_Lopez 12 F 1 1 1 1\r\nMary_Ann_Smith 13 F 2 2 2 2\r\nCher 14 F 3 3 3 3\r\n",
     "2 names of several words were joined with \"_\", as the scorer reads a name as one word (the "
     "first: \"Ana_Lopez\" on line 2)."},
    {"given_name_and_surname",
     "Given name,Surname,Age,Sex,Pushups,Situps,Minutes,Seconds\nAna,Lopez,12,F,1,1,1,1\n",
     "Ana_Lopez 12 F 1 1 1 1\r\n",
     "1 name of several words was joined with \"_\", as the scorer reads a name as one word (the "
     "first: \"Ana_Lopez\" on line 2)."},
    {"name_column_before_first_and_last",
     "First name,Last name,Name,Age,Sex,Pushups,Situps,Minutes,Seconds\nAna,Lopez,Ana L.,12,F,1,1,1,1\n",
     "Ana_L. 12 F 1 1 1 1\r\n",
     "1 name of several words was joined with \"_\", as the scorer reads a name as one word (the "
     "first: \"Ana_L.\" on line 2)."},
    {"absent_persons_left_out", header + "Ann,,,,,,\r\nTed,23,M,45,45,14,20\r\nBo Li,12,M, , ,,\r\n",
     "Ted 23 M 45 45 14 20\r\n",
     "2 rows with a name and no results were left out (the first: \"Ann\" on line 2)."},
    {"everything_at_once",
     "\xEF\xBB\xBF"
     "Class 7b\n" +
         header + "Ann Lee,,,,,,\nTed Wu,23,M,45,45,14,20\n",
     "Ted_Wu 23 M 45 45 14 20\r\n",
     "The header row is on line 2; the row above it was passed over. 1 name of several words was "
     "joined with \"_\", as the scorer reads a name as one word (the first: \"Ted_Wu\" on line 4). 1 row "
     "with a name and no results was left out (the first: \"Ann_Lee\" on line 3)."},
};

// Runs the test below once for each entry of read_cases.
class ReadsASpreadsheetsRoster : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadsASpreadsheetsRoster, IntoTheBoxsLines) {
    const ReadCase& c = GetParam();
    // Starts from text that is no roster, so the match below shows that a read replaces the box's
    // text rather than adding to it.
    std::string roster = "old";
    std::string err;
    ASSERT_TRUE(parse_roster_csv(c.csv, roster, err)) << err;
    EXPECT_EQ(roster, c.roster);
    // The same file is read a second time into a CsvRoster, which also carries the notes and the
    // count of persons read.
    CsvRoster read;
    ASSERT_TRUE(parse_roster_csv(c.csv, read, err)) << err;
    EXPECT_EQ(csv_roster_notes(read), c.notes);
    // Each roster line ends in one newline, so the person count equals the newlines in the
    // expected roster: 2 for commas_crlf and 0 for header_alone.
    EXPECT_EQ(read.persons, static_cast<std::size_t>(std::count(c.roster.begin(), c.roster.end(), '\n')));
}

// Each instance is named after its case, and those names hold only the letters, digits and
// underscores that gtest accepts.
INSTANTIATE_TEST_SUITE_P(Files, ReadsASpreadsheetsRoster, ::testing::ValuesIn(read_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// One file that must be refused, where err is the exact sentence; it names the line and, when a
// single field is at fault, that field's column by heading, or by number when the column has no
// heading.
struct RefusedCase {
    const char* name;
    std::string csv;
    std::string err;
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

// The two UTF-16 refusals build their bytes with utf16 and then add either a lone surrogate unit
// or one odd trailing byte after the header.
const RefusedCase refused_cases[] = {
    {"empty_field", header + "Ted,23,M,45,45,14,20\r\nAnn,,F,20,40,15,0\r\n",
     "line 3, column \"Age\": the field is empty."},
    {"short_row", "Name;Age;Sex;Pushups;Situps;Minutes;Run Seconds\r\nAnn;31;F;20;40;15\r\n",
     "line 2, column \"Run Seconds\": the field is empty."},
    {"decimal", header + "Ann,31,F,20.5,40,15,0\r\n",
     "line 2, column \"Pushups\": \"20.5\" is not a whole number from -2147483648 to 2147483647."},
    {"beyond_32_bits", header + "Ann,31,F,20,40,15,2147483648\r\n",
     "line 2, column \"Seconds\": \"2147483648\" is not a whole number from -2147483648 to 2147483647."},
    {"sex_of_two_words", header + "Ann,31,\"F\tx\",20,40,15,0\r\n",
     "line 2, column \"Sex\": \"F\tx\" is more than one word, and the scorer reads the sex as one word."},
    {"quit_as_a_name", header + "quit,31,F,20,40,15,0\r\n",
     "line 2, column \"Name\": the name \"quit\" would end the roster for the scorer."},
    {"results_in_part", header + "Ann,31,F,20,,,\r\n", "line 2, column \"Situps\": the field is empty."},
    {"no_name", header + ",31,F,20,40,15,0\r\n", "line 2, column \"Name\": the field is empty."},
    {"no_first_nor_last_name",
     "First name,Last name,Age,Sex,Pushups,Situps,Minutes,Seconds\r\n,,31,F,1,1,1,1\r\n",
     "line 2, column \"First name\": the field is empty."},
    {"nul_in_a_name", header + "Ann\0,31,F,20,40,15,0\r\n"s,
     "line 2, column \"Name\": the field holds a control character (U+0000), which no roster holds."},
    {"escape_in_a_sex_word", header + "Ann,31,\"F\x1B\",20,40,15,0\r\n",
     "line 2, column \"Sex\": the field holds a control character (U+001B), which no roster holds."},
    {"delete_in_a_note", "Name,Age,Sex,Pushups,Situps,Minutes,Seconds,Note\r\nAnn,31,F,20,40,15,0,x\x7F\r\n",
     "line 2, column \"Note\": the field holds a control character (U+007F), which no roster holds."},
    {"c1_control_in_a_column_without_heading", header + "Ann,31,F,20,40,15,0,\xC2\x85\r\n",
     "line 2, column 8: the field holds a control character (U+0085), which no roster holds."},
    {"byte_windows_1252_leaves_out", "Title\x81\r\n" + header,
     "line 1, column 1: the field holds a control character (U+0081), which no roster holds."},
    {"control_in_a_file_without_header", "Ted 23 M\r\n\x03\r\n",
     "line 2: the file holds a control character (U+0003), which no roster holds; a header row must "
     "name Name (or First name and Last name), Age, Sex, Push-ups, Sit-ups, Run minutes and Run "
     "seconds, separated by commas, semicolons or tabs."},
    {"utf16_without_its_mark", std::string("N\0a\0m\0e\0", 8),
     "line 1: the file holds a control character (U+0000), which no roster holds; a header row must "
     "name Name (or First name and Last name), Age, Sex, Push-ups, Sit-ups, Run minutes and Run "
     "seconds, separated by commas, semicolons or tabs."},
    {"utf16_lone_surrogate", utf16(header, false) + std::string("\0\xD8", 2) + utf16("x", false).substr(2),
     "line 2: the file is not the UTF-16 text that its byte-order mark says it is."},
    {"utf16_half_a_character", utf16(header, true) + '\0',
     "line 2: the file is not the UTF-16 text that its byte-order mark says it is."},
    {"utf8_mark_on_other_text", "\xEF\xBB\xBF" + header + "Ren\xe9,31,F,20,40,15,0\r\n",
     "line 2: the file is not the UTF-8 text that its byte-order mark says it is."},
    {"header_below_the_tenth_line", std::string(10, '\n') + header,
     "line 1: none of the file's first 10 lines names the roster's columns; a header row must name "
     "Name (or First name and Last name), Age, Sex, Push-ups, Sit-ups, Run minutes and Run seconds, "
     "separated by commas, semicolons or tabs."},
    {"first_name_without_last", "Title\r\nFirst name,Age,Sex,Pushups,Situps,Minutes,Seconds\r\n",
     "line 2: the header row does not name \"Last name\"; a header row must name Name (or First name "
     "and Last name), Age, Sex, Push-ups, Sit-ups, Run minutes and Run seconds, separated by commas, "
     "semicolons or tabs."},
    {"name_too_long", header + std::string(4097, 'x') + ",31,F,20,40,15,0\r\n",
     "line 2, column \"Name\": \"" + std::string(40, 'x') +
         "...\" is longer than the 4096 bytes the scorer reads."},
    {"header_lacks_columns", "Name,Age,Sex,Pushups,Situps\r\nAnn,31,F,20,40\r\n",
     "line 1: the header row does not name \"Run minutes\", \"Run seconds\"; a header row must name Name "
     "(or First name and Last name), Age, Sex, Push-ups, Sit-ups, Run minutes and Run seconds, separated "
     "by commas, semicolons or tabs."},
    {"column_named_twice", "Name,Age,Sex,Pushups,Push-ups,Situps,Minutes,Seconds\r\n",
     "line 1: the header row names the column \"Push-ups\" twice."},
    {"empty_file", "",
     "line 1: none of the file's first 10 lines names the roster's columns; a header row must name "
     "Name (or First name and Last name), Age, Sex, Push-ups, Sit-ups, Run minutes and Run seconds, "
     "separated by commas, semicolons or tabs."},
    {"quote_not_closed", header + "\"Ann,31,F,20,40,15,0\r\n",
     "line 2: a quoted field is not closed before the file ends."},
    {"quote_not_closed_above_the_header", "\"Fitness test\r\n" + header + "Ann,31,F,20,40,15,0\r\n",
     "line 1: a quoted field is not closed before the file ends."},
    {"text_after_a_quote", header + "\"Ann\"x,31,F,20,40,15,0\r\n",
     "line 2: a quoted field goes on after its closing quote."},
    {"line_after_a_field_of_two_lines",
     "Notes," + header + "\"a\r\nb\",Ted,23,M,45,45,14,20\r\n,Ann,31,F,x,1,1,1\r\n",
     "line 4, column \"Pushups\": \"x\" is not a whole number from -2147483648 to 2147483647."},
    {"roster_too_large_for_the_box",
     [] {
         // Names of 4000 bytes stay under the 4096-byte name limit, so only the roster's total
         // size can refuse the file, and it does so partway through the 300 rows.
         std::string csv = header;
         for (int i = 0; i < 300; ++i) csv += std::string(4000, 'n') + ",1,M,1,1,1,1\r\n";
         return csv;
     }(),
     "line 263: the roster holds more persons than the window can keep between starts: about 260."},
    {"roster_of_short_names_too_large_for_the_box",
     [] {
         // Short names like Person0 reach the same limit through the number of rows alone, tens of
         // thousands of rows in.
         std::string csv = header;
         for (int i = 0; i < 60000; ++i) csv += "Person" + std::to_string(i) + ",12,F,20,30,9,59\r\n";
         return csv;
     }(),
     "line 36542: the roster holds more persons than the window can keep between starts: about 37,000."},
    {"file_too_large", std::string(roster_csv_size_limit + 1, '\n'),
     "the file is larger than 8 MiB, the most read as a roster."},
};

// Runs the test below once for each entry of refused_cases.
class RefusesARowTheScorerCouldNotTake : public ::testing::TestWithParam<RefusedCase> {};

// Each refusal must leave the box's text exactly as it was.
TEST_P(RefusesARowTheScorerCouldNotTake, NamingItsLineAndColumnAndKeepingTheBox) {
    const RefusedCase& c = GetParam();
    // The box holds one person beforehand, so the last check catches a refused read that cleared
    // the box or rewrote part of it.
    std::string roster = "Ted 23 M 45 45 14 20\r\n";
    std::string err;
    ASSERT_FALSE(parse_roster_csv(c.csv, roster, err));
    EXPECT_EQ(err, c.err);
    EXPECT_EQ(roster, "Ted 23 M 45 45 14 20\r\n");
}

INSTANTIATE_TEST_SUITE_P(Files, RefusesARowTheScorerCouldNotTake, ::testing::ValuesIn(refused_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// read_roster_csv reads a path into the box: parse errors come after a prefix naming the path,
// failures to open are said plainly, and the box keeps its text through each failure.
TEST(RosterCsvFile, IsReadOnlyWhenItIsAPlainFile) {
    const test_support::ScratchDir dir;
    std::string roster;
    std::string err;
    test_support::write_file(dir / "roster.csv", header + "Ted,23,M,45,45,14,20\r\n");
    ASSERT_TRUE(read_roster_csv(dir / "roster.csv", roster, err)) << err;
    EXPECT_EQ(roster, "Ted 23 M 45 45 14 20\r\n");

    // A bad Age field; the parser's sentence follows the path prefix unchanged.
    test_support::write_file(dir / "bad.csv", header + "Ted,x,M,45,45,14,20\r\n");
    EXPECT_FALSE(read_roster_csv(dir / "bad.csv", roster, err));
    EXPECT_EQ(err,
              "Cannot take a roster from \"" + (dir / "bad.csv").string() +
                  "\": line 2, column \"Age\": \"x\" is not a whole number from -2147483648 to 2147483647.");

    EXPECT_FALSE(read_roster_csv(dir / "none.csv", roster, err));
    EXPECT_EQ(err, "Cannot read \"" + (dir / "none.csv").string() + "\": there is no such file.");
    // A folder is refused; only this phrase of the sentence is checked.
    EXPECT_FALSE(read_roster_csv(dir.path(), roster, err));
    EXPECT_NE(err.find("not a plain file but a folder"), std::string::npos) << err;
    // The box still holds the one person from roster.csv, since none of the three failures above
    // changed it.
    EXPECT_EQ(roster, "Ted 23 M 45 45 14 20\r\n");

    // The size is said as a person reads it, before anything is read.
    test_support::write_file(dir / "large.csv", header);
    // resize_file pads the file with zero bytes, which the parser would refuse as control
    // characters, so getting the size message shows that size is checked first.
    std::filesystem::resize_file(dir / "large.csv", roster_csv_size_limit + 1);
    EXPECT_FALSE(read_roster_csv(dir / "large.csv", roster, err));
    EXPECT_EQ(err, "Cannot read \"" + (dir / "large.csv").string() +
                       "\": it is larger than 8 MiB, the most read as a roster.");

    CsvRoster read;
    // A byte that is not valid UTF-8 makes the file be read as Windows-1252, and the CsvRoster
    // names that encoding while holding the text converted to UTF-8.
    test_support::write_file(dir / "ansi.csv", header + "Zo\xEB,23,F,45,45,14,20\r\n");
    ASSERT_TRUE(read_roster_csv(dir / "ansi.csv", read, err)) << err;
    EXPECT_EQ(read.roster, "Zo\xC3\xAB 23 F 45 45 14 20\r\n");
    EXPECT_EQ(read.encoding, CsvEncoding::windows_1252);
}

}  // namespace
}  // namespace fitness_scores
