#pragma once
// A roster from a spreadsheet: a CSV file, or the tab-separated "Unicode text" that spreadsheets
// also save, with a header row naming the roster's seven columns, read into the roster box's own
// text. No Qt, so that it is tested and fuzzed alone.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fitness_scores {

/// The largest CSV file read: some 200,000 rows of a roster with a few more columns.
inline constexpr std::size_t roster_csv_size_limit = 8u << 20;

/// The largest roster text made: what "vemo.ini" keeps between starts, less the CR LF that
/// saving adds, so that an imported roster is never lost at closing.
std::size_t roster_text_limit();

/// How a roster file's bytes were read as text.
enum class CsvEncoding : std::uint8_t {
    utf8,          // with or without its byte-order mark
    utf16_le,      // with its byte-order mark
    utf16_be,      // with its byte-order mark
    windows_1252,  // a file without a byte-order mark that is not UTF-8
};

/// A roster read from a CSV file, and what was done to the file's rows to make it, for the window
/// to tell.
struct CsvRoster {
    std::string roster;  // the roster box's text, UTF-8 with CR LF
    std::size_t persons = 0;
    CsvEncoding encoding = CsvEncoding::utf8;
    std::size_t header_line = 0;
    std::size_t rows_above_header = 0;  // rows with text above the header (a title, notes)
    std::size_t names_joined = 0;       // names of several words joined with "_"
    std::size_t first_joined_line = 0;
    std::string first_joined_name;  // as it is in the roster
    std::size_t rows_left_out = 0;  // rows with a name and no results
    std::size_t first_left_out_line = 0;
    std::string first_left_out_name;
};

/// Reads `bytes` as a CSV roster into `read.roster`, the roster box's text: one line per person
/// with the seven words "Name Age Sex Push-ups Sit-ups Run-minutes Run-seconds" separated by
/// blanks, each line ending in CR LF.
///
/// The text is UTF-16 (little or big end first) when it begins with that byte-order mark; else
/// UTF-8, with or without its mark; else, when it is not UTF-8, Windows-1252. Lines end in CR LF,
/// LF or CR alone. The header row is the first row, among the file's first ten lines, that names
/// the columns Name (or First name and Last name, or Given name and Surname), Age, Sex, Push-ups
/// (or Pushups), Sit-ups (or Situps), Run minutes (or Minutes) and Run seconds (or Seconds) in
/// any order, case, blanks and underscores ignored; the rows above it are passed over, and other
/// columns are ignored. The fields are separated by commas, semicolons or tabs, whichever makes a
/// header; quoted as RFC 4180 quotes them. A name of several words (or a first and a last name)
/// becomes one, its words joined with "_". A row with nothing in the roster's columns is passed
/// over, and one with a name and none of the four results is left out (an absent person). A
/// field that a formula-safe writer marked with a leading apostrophe ("'=x") loses that mark.
///
/// On a fault `read` is untouched and `err` says "line N, column "Age": what is wrong." (the
/// column as the header names it), or "line N: ..." for the header or the file's structure. A
/// control character (other than a tab or a line end) anywhere is such a fault.
[[nodiscard]] bool parse_roster_csv(std::string_view bytes, CsvRoster& read, std::string& err);

/// The same, for the roster text alone.
[[nodiscard]] bool parse_roster_csv(std::string_view bytes, std::string& roster, std::string& err);

/// Reads the CSV file `path` (a plain file of at most roster_csv_size_limit bytes) as
/// parse_roster_csv does. On failure `err` names the file and the reason or the line.
[[nodiscard]] bool read_roster_csv(const std::filesystem::path& path, CsvRoster& read, std::string& err);

/// The same, for the roster text alone.
[[nodiscard]] bool read_roster_csv(const std::filesystem::path& path, std::string& roster, std::string& err);

/// What a person is told of a roster that was read: a sentence for each thing done beyond taking
/// the rows as they are (the encoding guessed, rows above the header passed over, names joined,
/// rows left out), or nothing when there was none.
std::string csv_roster_notes(const CsvRoster& read);

}  // namespace fitness_scores
