#pragma once
// What a scoring run brought back, as the scores window shows, copies, prints and saves it: the
// report read back, the roster that was scored and whether the points were capped; and the table
// of the scores, its columns declared once for the screen, the copies, the PDF and the CSV. No Qt,
// so that the texts are tested alone.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fitness_scores/report.h"
#include "fitness_scores/scores_csv.h"
#include "results/results_text.h"

namespace fitness_scores {

struct Scores {
    Report report;
    std::vector<RosterWords> roster;  // as it was scored, person by person
    /// The line of the roster text on which each of `roster`'s persons begins, counted from 1;
    /// empty when the roster came without its lines.
    std::vector<std::size_t> roster_lines;
    bool capped = false;  // every event's points were capped at 100
};

/// A run time as it is shown: the minutes, a colon and the seconds in two digits ("14:20", "9:05").
std::string run_time_text(std::int64_t minutes, std::int64_t seconds);

/// A person's results as the roster gave them, when the roster's person is the report's; else the
/// report's own, with the run time as the report prints it (rounded up by the scorer).
struct Results {
    std::int64_t pushups = 0;
    std::int64_t situps = 0;
    std::int64_t run_minutes = 0;
    std::int64_t run_seconds = 0;
    /// The run in seconds, what sorting by the run time compares.
    std::int64_t run_time() const { return run_minutes * 60 + run_seconds; }
};

/// The results of row `row`'s person: as typed where the roster matches the person, the report's
/// own for a scored person it does not match; nothing for a person not scored that the roster does
/// not match, and for the row of a stopped roster.
std::optional<Results> results_of(const Scores& scores, std::size_t row);

/// The table's rows: one per person of the report, in its order, and one more for the line where
/// the scorer stopped reading the roster, if it did.
std::size_t scores_row_count(const Report& report);

/// The sentence under the table: "Average of the 2 persons scored: 195.", or why there is none.
std::string scores_average_text(const Report& report);

/// Where and why the scorer stopped reading the roster, with how many persons it read and scored
/// before; nothing when it read the whole roster.
std::optional<std::string> stop_text(const Scores& scores);

/// The scores' table, one entry per column, each with its heading, CSV name, cell, alignment and
/// sort order: shown, the name, age and sex, each event's result and points (the run as typed,
/// "14:20"), the total and the note; in the CSV, the results as the roster gave them (the run as
/// minutes and seconds), the points, the total and the note. A person not scored has the report's
/// reason as its note; where the scorer stopped, a last row holds stop_text as its note. A name or
/// sex word that a spreadsheet would take for a formula is written to the CSV after an apostrophe.
/// Sorted by a column, the rows without a value in it (persons not scored, the stopped roster's
/// row) come after the others whichever the direction. A new column is one more entry here.
/// The table holds `scores`.
results::ResultsTable scores_table(std::shared_ptr<const Scores> scores);
/// The same over scores that outlive the table.
results::ResultsTable scores_table(const Scores& scores);
results::ResultsTable scores_table(const Scores&& scores) = delete;  // it would outlive them

}  // namespace fitness_scores
