#pragma once
// A roster from a spreadsheet: a CSV file with a header row naming the roster's seven columns, read
// into the roster box's own text. No Qt, so that it is tested and fuzzed alone.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace fitness_scores {

/// The largest CSV file read: some 200,000 rows of a roster with a few more columns.
inline constexpr std::size_t roster_csv_size_limit = 8u << 20;

/// The largest roster text made: what "vemo.ini" keeps between starts, less the CR LF that
/// saving adds, so that an imported roster is never lost at closing.
std::size_t roster_text_limit();

/// Reads `bytes` as a CSV roster into `roster`, the roster box's text: one line per person with
/// the seven words "Name Age Sex Push-ups Sit-ups Run-minutes Run-seconds" separated by blanks,
/// each line ending in CR LF.
///
/// The header row names the columns Name, Age, Sex, Push-ups (or Pushups), Sit-ups (or Situps),
/// Run minutes (or Minutes) and Run seconds (or Seconds) in any order, case and blanks ignored;
/// other columns are ignored. The fields are separated by commas, semicolons or tabs, whichever
/// makes the header name all seven; quoted as RFC 4180 quotes them; UTF-8 with or without a
/// byte-order mark; CR LF or LF. Rows with nothing in the seven columns are skipped. A field
/// that a formula-safe writer marked with a leading apostrophe ("'=x") loses that mark.
///
/// On a fault `roster` is untouched and `err` says "line N, column "Age": what is wrong." (the
/// column as the header names it), or "line N: ..." for the header or the file's structure.
[[nodiscard]] bool parse_roster_csv(std::string_view bytes, std::string& roster, std::string& err);

/// Reads the CSV file `path` (a plain file of at most roster_csv_size_limit bytes) as
/// parse_roster_csv does. On failure `err` names the file and the reason or the line.
[[nodiscard]] bool read_roster_csv(const std::filesystem::path& path, std::string& roster, std::string& err);

}  // namespace fitness_scores
