/*
 * Turns a scorer report into what the scores table shows: a heading per column, one row per person
 * plus a last row for where the scorer stopped, numbers for the columns that have them, display
 * text for every cell, and a sentence about the average. scores_cell takes the numeric columns
 * from scores_number, so the shown text and the number agree.
 */
#include "fitness_frontend/scores.h"

#include <array>

namespace vemo_gui {

namespace {

// Indexed by the column's underlying value, so this order must follow ScoresColumn's.
constexpr std::array<std::string_view, scores_column_count> headings{
    "Name",     "Age",        "Sex",   "Push-ups", "Push-up points", "Sit-ups", "Sit-up points",
    "Run time", "Run points", "Total", "Note"};

}  // namespace

std::string_view scores_heading(ScoresColumn column) { return headings[static_cast<std::size_t>(column)]; }

// The stop row is counted only when the report holds a stop, as one row after the persons.
std::size_t scores_row_count(const Report& report) { return report.persons.size() + (report.stop ? 1 : 0); }

// The stop row, the text columns and an unscored person's cells other than age have no number.
std::optional<std::int64_t> scores_number(const Report& report, std::size_t row, ScoresColumn column) {
    if (row >= report.persons.size()) return std::nullopt;
    const ReportPerson& person = report.persons[row];
    if (column == ScoresColumn::age) return person.age;
    if (!person.scored()) return std::nullopt;
    switch (column) {
        case ScoresColumn::pushups:
            return person.pushups;
        case ScoresColumn::pushup_points:
            return person.pushup_points;
        case ScoresColumn::situps:
            return person.situps;
        case ScoresColumn::situp_points:
            return person.situp_points;
        case ScoresColumn::run:
            // The run becomes whole seconds so that it orders by time: 12 minutes 5 seconds gives
            // 725.
            return person.run_minutes * 60 + person.run_seconds;
        case ScoresColumn::run_points:
            return person.run_points;
        case ScoresColumn::total:
            return person.total;
        default:
            return std::nullopt;
    }
}

std::string scores_cell(const Report& report, std::size_t row, ScoresColumn column) {
    if (row >= report.persons.size()) {
        // The line where the scorer stopped: the person it was reading, if any, and the rest.
        const RosterStop& stop = *report.stop;
        if (column == ScoresColumn::name) return stop.name.value_or("");
        return column == ScoresColumn::note ? stop.reason : "";
    }
    const ReportPerson& person = report.persons[row];
    switch (column) {
        case ScoresColumn::name:
            return person.name;
        case ScoresColumn::sex:
            return person.sex;
        case ScoresColumn::run:
            if (!person.scored()) return {};
            // Seconds are not padded: 12 and 5 give "12:5".
            return std::to_string(person.run_minutes) + ":" + std::to_string(person.run_seconds);
        case ScoresColumn::note:
            if (person.scored()) return {};
            return "not scored: " + std::string(not_scored_reason(person.not_scored));
        default:
            break;
    }
    // Age, counts, points and total come from scores_number, empty when it has none.
    const std::optional<std::int64_t> number = scores_number(report, row, column);
    return number ? std::to_string(*number) : std::string();
}

std::string scores_average_text(const Report& report) {
    const std::size_t scored = report.scored_count();
    // Checked before the average, so a report with nobody scored gets this sentence even if it
    // holds an average.
    if (scored == 0) return "Nobody was scored, so there is no average.";
    if (!report.average) return "The scorer stopped before it wrote the average (see the last row).";
    return "Average of the " + std::to_string(scored) + (scored == 1 ? " person" : " persons") +
           " scored: " + std::to_string(*report.average) + ".";
}

}  // namespace vemo_gui
