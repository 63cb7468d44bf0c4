#pragma once
// The scores as a spreadsheet: one row per person of the report with the results as the roster
// gave them, each event's points, the total and why a person was not scored. No Qt, so that the
// bytes are tested alone; the file opens again as the same roster (roster_csv.h).

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "fitness_scores/report.h"

namespace fitness_scores {

/// One person's seven words as the scorer reads them from a roster: name, age, sex word,
/// push-ups, sit-ups, run minutes, run seconds.
using RosterWords = std::array<std::string, 7>;

/// The persons of a roster text as the scorer reads them: words between blanks, seven at a time,
/// up to the word "quit" where a name stands or to the end (an unfinished last person is left out).
/// With `lines`, also the line of the text on which each person's name stands (counted from 1; a
/// CR LF, a LF or a CR alone ends a line), and that of the word after the last person.
std::vector<RosterWords> roster_persons(std::string_view roster_text,
                                        std::vector<std::size_t>* lines = nullptr);

/// The CSV file (RFC 4180: CR LF line ends; a field with a comma, quote or line end quoted, quotes
/// doubled): the header row "Name,Age,Sex,Push-ups,Push-up points,Sit-ups,Sit-up points,Run
/// minutes,Run seconds,Run points,Total,Note", then one row per person in the report's order.
///
/// The results are the ones `roster` (the roster that was scored, person by person) gave, the run
/// time as typed; where the roster does not match the report's person, the report's own, with the
/// run time as the report prints it. A person not scored has the report's reason as its note, and
/// its results only from the roster. Where the scorer stopped reading the roster, a last row
/// holds only where and why, as its note (stop_text in scores.h). A name or sex word that a spreadsheet would
/// take for a formula (beginning with =, +, - or @) is written after an apostrophe.
std::string scores_csv(const Report& report, const std::vector<RosterWords>& roster);

/// Writes scores_csv to `path` whole or not at all (platform/file_replace.h).
[[nodiscard]] bool write_scores_csv(const std::filesystem::path& path, const Report& report,
                                    const std::vector<RosterWords>& roster, std::string& err);

}  // namespace fitness_scores
