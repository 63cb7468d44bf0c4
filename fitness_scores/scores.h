#pragma once
// What a scoring run brought back, as the scores window shows, copies, prints and saves it: the
// report read back, the roster that was scored and whether the points were capped. No Qt, so that
// the texts are tested alone.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fitness_scores/report.h"
#include "fitness_scores/scores_csv.h"
#include "results/results_text.h"

namespace fitness_scores {

struct Scores {
    Report report;
    std::vector<RosterWords> roster;  // as it was scored, person by person
    bool capped = false;              // every event's points were capped at 100
};

/// The table's columns, in order.
enum class ScoresColumn : std::size_t {
    name,
    age,
    sex,
    pushups,
    pushup_points,
    situps,
    situp_points,
    run,  // as the report prints it, "17:6"
    run_points,
    total,
    note,
};
inline constexpr std::size_t scores_column_count = 11;

/// The column's heading: "Name", "Push-up points", "Run time", ...
std::string_view scores_heading(ScoresColumn column);

/// The table's rows: one per person of the report, in its order, and one more for the line where
/// the scorer stopped reading the roster, if it did.
std::size_t scores_row_count(const Report& report);

/// The cell's text: a number as the report prints it; empty where a person not scored has no
/// points; the note says why a person was not scored, or where and why the roster stopped.
std::string scores_cell(const Report& report, std::size_t row, ScoresColumn column);

/// The number a cell sorts by, for the columns of numbers; nothing for words and empty cells.
std::optional<std::int64_t> scores_number(const Report& report, std::size_t row, ScoresColumn column);

/// The sentence under the table: "Average of the 2 persons scored: 195.", or why there is none.
std::string scores_average_text(const Report& report);

/// The scores' table for the results kit: the shown columns above, sorted by their numbers (the
/// names and words as text), and the CSV's own columns, those of scores_csv. The table's cells
/// read `report` and `roster`, which must outlive it unless `keep` owns them.
results::ResultsTable scores_table(const Report& report, const std::vector<RosterWords>& roster,
                                   std::shared_ptr<const void> keep = nullptr);

/// The table of scores that it owns.
results::ResultsTable scores_table(std::shared_ptr<const Scores> scores);

}  // namespace fitness_scores
