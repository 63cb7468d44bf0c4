#include "fitness_scores/scores.h"

#include <array>
#include <charconv>
#include <functional>
#include <utility>

namespace fitness_scores {

namespace {

constexpr std::array<std::string_view, scores_column_count> headings{
    "Name",     "Age",        "Sex",   "Push-ups", "Push-up points", "Sit-ups", "Sit-up points",
    "Run time", "Run points", "Total", "Note"};

}  // namespace

std::string_view scores_heading(ScoresColumn column) { return headings[static_cast<std::size_t>(column)]; }

std::size_t scores_row_count(const Report& report) { return report.persons.size() + (report.stop ? 1 : 0); }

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
            return std::to_string(person.run_minutes) + ":" + std::to_string(person.run_seconds);
        case ScoresColumn::note:
            if (person.scored()) return {};
            return "not scored: " + std::string(not_scored_reason(person.not_scored));
        default:
            break;
    }
    const std::optional<std::int64_t> number = scores_number(report, row, column);
    return number ? std::to_string(*number) : std::string();
}

std::string scores_average_text(const Report& report) {
    const std::size_t scored = report.scored_count();
    if (scored == 0) return "Nobody was scored, so there is no average.";
    if (!report.average) return "The scorer stopped before it wrote the average (see the last row).";
    return "Average of the " + std::to_string(scored) + (scored == 1 ? " person" : " persons") +
           " scored: " + std::to_string(*report.average) + ".";
}

namespace {

// A text that a spreadsheet would run as a formula gets an apostrophe before it; so does one that
// already begins with apostrophes before such a character, so that reading takes exactly one off.
std::string formula_safe(const std::string& text) {
    const std::size_t marks = text.find_first_not_of('\'');
    if (marks != std::string::npos && std::string_view("=+-@").find(text[marks]) != std::string_view::npos)
        return "'" + text;
    return text;
}

// A number word as the scorer reads it ("+045"); nothing if it is none.
std::optional<std::int64_t> number_of(std::string_view word) {
    if (word.starts_with('+')) word.remove_prefix(1);
    std::int64_t value = 0;
    const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || ptr != word.data() + word.size()) return std::nullopt;
    return value;
}

// The roster's words for the report's person, when they are that person's.
const RosterWords* matching(const Report& report, const std::vector<RosterWords>& roster, std::size_t row) {
    if (row >= report.persons.size() || row >= roster.size()) return nullptr;
    const ReportPerson& person = report.persons[row];
    const RosterWords& words = roster[row];
    if (words[0] != person.name || words[2] != person.sex || number_of(words[1]) != person.age)
        return nullptr;
    for (std::size_t field = 3; field < words.size(); ++field)
        if (!number_of(words[field])) return nullptr;
    return &words;
}

using Cell = std::function<std::string(std::size_t row, std::size_t group)>;

results::ResultsColumn shown_column(const Report& report, ScoresColumn column) {
    results::ResultsColumn declared;
    declared.heading = scores_heading(column);
    declared.cell = [&report, column](std::size_t row, std::size_t) {
        return scores_cell(report, row, column);
    };
    const bool words =
        column == ScoresColumn::name || column == ScoresColumn::sex || column == ScoresColumn::note;
    declared.alignment = words ? results::CellAlignment::left : results::CellAlignment::right;
    if (words) {
        declared.before = [&report, column](std::size_t a, std::size_t b, std::size_t) {
            return scores_cell(report, a, column) < scores_cell(report, b, column);
        };
    } else {
        // Empty cells (a person not scored, the stopped roster's row) after every number.
        declared.before = [&report, column](std::size_t a, std::size_t b, std::size_t) {
            const std::optional<std::int64_t> x = scores_number(report, a, column);
            const std::optional<std::int64_t> y = scores_number(report, b, column);
            return x && (!y || *x < *y);
        };
    }
    return declared;
}

results::ResultsColumn csv_column(std::string name, Cell cell) {
    results::ResultsColumn declared;
    declared.csv_name = std::move(name);
    declared.cell = std::move(cell);
    declared.shown = false;
    return declared;
}

// The CSV's columns: the results as the roster gave them (the report's own where it does not match),
// the points, the total and the note.
std::vector<results::ResultsColumn> csv_columns(const Report& report,
                                                const std::vector<RosterWords>& roster) {
    const auto person = [&report](std::size_t row) -> const ReportPerson* {
        return row < report.persons.size() ? &report.persons[row] : nullptr;
    };
    const auto shown = [&report](ScoresColumn column) -> Cell {
        return [&report, column](std::size_t row, std::size_t) { return scores_cell(report, row, column); };
    };
    const auto raw = [&report, &roster, person](std::size_t field, ScoresColumn column) -> Cell {
        return [&report, &roster, person, field, column](std::size_t row, std::size_t) -> std::string {
            if (const RosterWords* words = matching(report, roster, row))
                return std::to_string(*number_of((*words)[field]));
            const ReportPerson* who = person(row);
            if (who == nullptr || !who->scored()) return {};
            if (field == 5) return std::to_string(who->run_minutes);
            if (field == 6) return std::to_string(who->run_seconds);
            return scores_cell(report, row, column);
        };
    };
    return {
        csv_column("Name",
                   [person](std::size_t row, std::size_t) {
                       return person(row) ? formula_safe(person(row)->name) : "";
                   }),
        csv_column("Age", shown(ScoresColumn::age)),
        csv_column("Sex",
                   [person](std::size_t row, std::size_t) {
                       return person(row) ? formula_safe(person(row)->sex) : "";
                   }),
        csv_column("Push-ups", raw(3, ScoresColumn::pushups)),
        csv_column("Push-up points", shown(ScoresColumn::pushup_points)),
        csv_column("Sit-ups", raw(4, ScoresColumn::situps)),
        csv_column("Sit-up points", shown(ScoresColumn::situp_points)),
        csv_column("Run minutes", raw(5, ScoresColumn::run)),
        csv_column("Run seconds", raw(6, ScoresColumn::run)),
        csv_column("Run points", shown(ScoresColumn::run_points)),
        csv_column("Total", shown(ScoresColumn::total)),
        csv_column("Note",
                   [&report](std::size_t row, std::size_t) {
                       if (row >= report.persons.size()) return stop_line(*report.stop);
                       return scores_cell(report, row, ScoresColumn::note);
                   }),
    };
}

}  // namespace

results::ResultsTable scores_table(const Report& report, const std::vector<RosterWords>& roster,
                                   std::shared_ptr<const void> keep) {
    std::vector<results::ResultsColumn> columns;
    for (std::size_t column = 0; column < scores_column_count; ++column)
        columns.push_back(shown_column(report, ScoresColumn(column)));
    for (results::ResultsColumn& column : csv_columns(report, roster)) columns.push_back(std::move(column));
    if (keep) {
        // Each cell holds the owner too, so that the table may outlive whoever made it.
        for (results::ResultsColumn& column : columns) {
            column.cell = [keep, cell = std::move(column.cell)](std::size_t row, std::size_t group) {
                return cell(row, group);
            };
            if (column.before)
                column.before = [keep, before = std::move(column.before)](std::size_t a, std::size_t b,
                                                                          std::size_t group) {
                    return before(a, b, group);
                };
        }
    }
    return results::ResultsTable(scores_row_count(report), std::move(columns));
}

results::ResultsTable scores_table(std::shared_ptr<const Scores> scores) {
    const Scores& owned = *scores;
    return scores_table(owned.report, owned.roster, std::move(scores));
}

}  // namespace fitness_scores
