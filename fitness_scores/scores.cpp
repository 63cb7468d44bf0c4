/*
 * Builds the scores table shown in the window and written to CSV, from a Scores value that pairs
 * the scorer's report with the roster's words. Each column is a set of lambdas that capture a
 * shared pointer to the scores, so the table keeps them alive, or only borrows them through the
 * reference overload. There is one row per person in the report, plus a last row when the scorer
 * stopped, which holds the stop's name and reason. An event's result comes from the roster's words
 * when they agree with the report's person, and otherwise from the report.
 */
#include "fitness_scores/scores.h"

#include <charconv>
#include <utility>

namespace fitness_scores {

// Seconds from 0 to 9 get a leading zero: (14, 5) gives "14:05" and (14, 20) gives "14:20"; any
// other value is written as it stands.
std::string run_time_text(std::int64_t minutes, std::int64_t seconds) {
    const std::string digits = std::to_string(seconds);
    return std::to_string(minutes) + (seconds >= 0 && seconds < 10 ? ":0" : ":") + digits;
}

namespace {

// A number word as the scorer reads it ("+045"); nothing if it is none.
std::optional<std::int64_t> number_of(std::string_view word) {
    // from_chars takes no '+', so it is removed first: "+045" reads as 45, while "" and "4a" give
    // nothing.
    if (word.starts_with('+')) word.remove_prefix(1);
    std::int64_t value = 0;
    const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be a number, so "12x" is refused rather than read as 12.
    if (ec != std::errc() || ptr != word.data() + word.size()) return std::nullopt;
    return value;
}

// The roster's words for the report's person, when they are that person's.
const RosterWords* matching(const Scores& scores, std::size_t row) {
    // The roster's words are used only when they belong to this row's person: same name, sex and
    // age, and every word from the fourth on is a number. That is why results_of may dereference
    // the four numbers it reads.
    const Report& report = scores.report;
    if (row >= report.persons.size() || row >= scores.roster.size()) return nullptr;
    const ReportPerson& person = report.persons[row];
    const RosterWords& words = scores.roster[row];
    if (words[0] != person.name || words[2] != person.sex || number_of(words[1]) != person.age)
        return nullptr;
    for (std::size_t field = 3; field < words.size(); ++field)
        if (!number_of(words[field])) return nullptr;
    return &words;
}

}  // namespace

// The roster's words come first, so the results are given as the person typed them. The report's
// own numbers are used only for a scored person whose words do not match.
std::optional<Results> results_of(const Scores& scores, std::size_t row) {
    if (const RosterWords* words = matching(scores, row))
        return Results{*number_of((*words)[3]), *number_of((*words)[4]), *number_of((*words)[5]),
                       *number_of((*words)[6])};
    if (row >= scores.report.persons.size() || !scores.report.persons[row].scored()) return std::nullopt;
    const ReportPerson& person = scores.report.persons[row];
    return Results{person.pushups, person.situps, person.run_minutes, person.run_seconds};
}

// The extra row, present only when the scorer stopped, tells where and why it stopped.
std::size_t scores_row_count(const Report& report) { return report.persons.size() + (report.stop ? 1 : 0); }

std::string scores_average_text(const Report& report) {
    const std::size_t scored = report.scored_count();
    if (scored == 0) return "Nobody was scored, so there is no average.";
    // A scored count above zero with no average means the report ends at a stop.
    if (!report.average) return "The scorer stopped before it wrote the average (see the last row).";
    return "Average of the " + std::to_string(scored) + (scored == 1 ? " person" : " persons") +
           " scored: " + std::to_string(*report.average) + ".";
}

std::optional<std::string> stop_text(const Scores& scores) {
    const Report& report = scores.report;
    if (!report.stop) return std::nullopt;
    const std::size_t read = report.persons.size();
    const std::size_t next = read;  // the person the scorer was reading when it stopped
    std::string where = "The scorer stopped reading the roster";
    if (report.stop->name) {
        // The line number is added only when roster_lines has an entry for that person; otherwise
        // only the name is given.
        if (next < scores.roster_lines.size())
            where += " at line " + std::to_string(scores.roster_lines[next]);
        where += " (" + *report.stop->name + ")";
    }
    return where + ": " + report.stop->reason + ". It read " + std::to_string(read) +
           (read == 1 ? " person" : " persons") + " before, and scored " +
           std::to_string(report.scored_count()) + "; the lines from there on were not scored.";
}

namespace {

using results::CellAlignment;
using results::ResultsColumn;

// A text that a spreadsheet would run as a formula gets an apostrophe before it; so does one that
// already begins with apostrophes before such a character, so that reading takes exactly one off.
std::string formula_safe(const std::string& text) {
    // "=x" becomes "'=x", and "'=x" becomes "''=x", which reads back as "'=x". "'abc" and a text
    // made only of apostrophes stay as they are.
    const std::size_t marks = text.find_first_not_of('\'');
    if (marks != std::string::npos && std::string_view("=+-@").find(text[marks]) != std::string_view::npos)
        return "'" + text;
    return text;
}

using Held = std::shared_ptr<const Scores>;
using Number = std::optional<std::int64_t> (*)(const Scores&, std::size_t row);

// Null for the stop's row, which lies past the report's persons.
const ReportPerson* person_of(const Scores& scores, std::size_t row) {
    return row < scores.report.persons.size() ? &scores.report.persons[row] : nullptr;
}
const ReportPerson* scored_person(const Scores& scores, std::size_t row) {
    const ReportPerson* person = person_of(scores, row);
    return person && person->scored() ? person : nullptr;
}

std::string text_of(std::optional<std::int64_t> number) {
    return number ? std::to_string(*number) : std::string();
}

// A column of words, sorted as text, the stopped roster's row last.
ResultsColumn words_column(const Held& scores, const char* heading,
                           std::string (*word)(const Scores&, std::size_t)) {
    // Cells compare as plain strings, so "Zoe" sorts before "adam". The stop's row has no person
    // and is marked to sort last.
    return {.heading = heading,
            .csv_name = heading,
            .cell = [scores, word](std::size_t row, std::size_t) { return word(*scores, row); },
            .alignment = CellAlignment::left,
            .before = [scores, word](std::size_t a, std::size_t b,
                                     std::size_t) { return word(*scores, a) < word(*scores, b); },
            .sorts_last = [scores](std::size_t row, std::size_t) { return !person_of(*scores, row); }};
}

// A column of numbers: shown as `shown` gives them, written to the CSV as `written` does, sorted
// by `shown`'s numbers with the empty cells last.
ResultsColumn number_column(const Held& scores, const char* heading, const char* csv_name, Number shown,
                            Number written) {
    // The CSV's numbers can differ from the shown ones, as with an unscored person's typed
    // results.
    return {.heading = heading,
            .csv_name = csv_name,
            .cell = [scores, shown](std::size_t row, std::size_t) { return text_of(shown(*scores, row)); },
            .csv_cell = [scores, written](std::size_t row,
                                          std::size_t) { return text_of(written(*scores, row)); },
            .before = [scores, shown](std::size_t a, std::size_t b,
                                      std::size_t) { return *shown(*scores, a) < *shown(*scores, b); },
            .sorts_last = [scores, shown](std::size_t row, std::size_t) { return !shown(*scores, row); }};
}

// An event's result: shown for a scored person, in the CSV as the roster gave it.
template <std::int64_t Results::*result>
std::optional<std::int64_t> shown_result(const Scores& scores, std::size_t row) {
    // A scored person always has results, because results_of falls back to the report's numbers
    // for them, so value() has one to return.
    if (!scored_person(scores, row)) return std::nullopt;
    return results_of(scores, row).value().*result;
}
template <std::int64_t Results::*result>
std::optional<std::int64_t> typed_result(const Scores& scores, std::size_t row) {
    // Unlike shown_result, this also gives an unscored person's results when their roster words
    // match, so the CSV keeps what was typed.
    const std::optional<Results> results = results_of(scores, row);
    return results ? std::optional<std::int64_t>(*results.*result) : std::nullopt;
}
template <std::int32_t ReportPerson::*points>
std::optional<std::int64_t> points_of(const Scores& scores, std::size_t row) {
    const ReportPerson* person = scored_person(scores, row);
    return person ? std::optional<std::int64_t>(person->*points) : std::nullopt;
}
std::optional<std::int64_t> total_of(const Scores& scores, std::size_t row) {
    const ReportPerson* person = scored_person(scores, row);
    return person ? std::optional<std::int64_t>(person->total) : std::nullopt;
}
std::optional<std::int64_t> age_of(const Scores& scores, std::size_t row) {
    const ReportPerson* person = person_of(scores, row);
    return person ? std::optional<std::int64_t>(person->age) : std::nullopt;
}
std::optional<std::int64_t> run_time_of(const Scores& scores, std::size_t row) {
    if (!scored_person(scores, row)) return std::nullopt;
    return results_of(scores, row)->run_time();
}

// The run as typed, "14:20"; in the CSV only as its minutes and seconds.
ResultsColumn run_time_column(const Held& scores) {
    // The empty csv_name keeps this column's own name out of the CSV, where the run appears as the
    // two csv_only columns. Sorting stays by run_time()'s number.
    ResultsColumn column = number_column(scores, "Run time", "", run_time_of, run_time_of);
    column.cell = [scores](std::size_t row, std::size_t) {
        if (!scored_person(*scores, row)) return std::string();
        // scored_person passed, so results_of has a value here.
        const Results results = *results_of(*scores, row);
        return run_time_text(results.run_minutes, results.run_seconds);
    };
    return column;
}

// A column written to the CSV only.
ResultsColumn csv_only(ResultsColumn column) {
    column.shown = false;
    return column;
}

// A row with no person exists only when report.stop is set (see scores_row_count), so stop is not
// empty here.
std::string name_of(const Scores& scores, std::size_t row) {
    if (const ReportPerson* person = person_of(scores, row)) return person->name;
    return scores.report.stop->name.value_or("");
}
std::string sex_of(const Scores& scores, std::size_t row) {
    const ReportPerson* person = person_of(scores, row);
    return person ? person->sex : std::string();
}
std::string note_of(const Scores& scores, std::size_t row) {
    const ReportPerson* person = person_of(scores, row);
    // For the stop's row the cell shows only the reason; the CSV's Note column holds the full
    // stop_text.
    if (!person) return scores.report.stop->reason;
    if (person->scored()) return {};
    return "not scored: " + std::string(not_scored_reason(person->not_scored));
}

// Replaces the CSV text that words_column left unset, so the shown cell and the written one can
// differ.
ResultsColumn with_csv(ResultsColumn column, const Held& scores,
                       std::string (*written)(const Scores&, std::size_t row)) {
    column.csv_cell = [scores, written](std::size_t row, std::size_t) { return written(*scores, row); };
    return column;
}

}  // namespace

results::ResultsTable scores_table(std::shared_ptr<const Scores> scores) {
    using R = Results;
    using P = ReportPerson;
    std::vector<ResultsColumn> columns{
        with_csv(words_column(scores, "Name", name_of), scores,
                 [](const Scores& s, std::size_t row) {
                     // The stop's row leaves Name empty in the CSV, because its Note already names
                     // the person there.
                     return person_of(s, row) ? formula_safe(name_of(s, row)) : "";
                 }),
        number_column(scores, "Age", "Age", age_of, age_of),
        with_csv(words_column(scores, "Sex", sex_of), scores,
                 [](const Scores& s, std::size_t row) { return formula_safe(sex_of(s, row)); }),
        number_column(scores, "Push-ups", "Push-ups", shown_result<&R::pushups>, typed_result<&R::pushups>),
        number_column(scores, "Push-up points", "Push-up points", points_of<&P::pushup_points>,
                      points_of<&P::pushup_points>),
        number_column(scores, "Sit-ups", "Sit-ups", shown_result<&R::situps>, typed_result<&R::situps>),
        number_column(scores, "Sit-up points", "Sit-up points", points_of<&P::situp_points>,
                      points_of<&P::situp_points>),
        run_time_column(scores),
        csv_only(number_column(scores, "Run minutes", "Run minutes", typed_result<&R::run_minutes>,
                               typed_result<&R::run_minutes>)),
        csv_only(number_column(scores, "Run seconds", "Run seconds", typed_result<&R::run_seconds>,
                               typed_result<&R::run_seconds>)),
        number_column(scores, "Run points", "Run points", points_of<&P::run_points>,
                      points_of<&P::run_points>),
        number_column(scores, "Total", "Total", total_of, total_of),
        with_csv(words_column(scores, "Note", note_of), scores,
                 [](const Scores& s, std::size_t row) {
                     // The stop's row writes the whole sentence of stop_text, with the line, the
                     // counts and the reason.
                     return person_of(s, row) ? note_of(s, row) : stop_text(s).value_or("");
                 }),
    };
    // The count includes the stop's row, which every column's callbacks handle through person_of
    // returning null.
    const std::size_t rows = scores_row_count(scores->report);
    return {rows, std::move(columns)};
}

// The aliasing constructor makes a pointer with no reference count. The caller must keep `scores`
// alive for as long as the table is used.
results::ResultsTable scores_table(const Scores& scores) {
    // Borrowed, not owned: an empty owner with the scores' address.
    return scores_table(std::shared_ptr<const Scores>(std::shared_ptr<const Scores>(), &scores));
}

}  // namespace fitness_scores
