/*
 * Writes a scorer report as CSV for a spreadsheet: a header, one row per person, and a last row
 * for where the scorer stopped. roster_persons splits the roster text into each person's words,
 * and when the words at a person's position match that person, the counts and run time are written
 * as the roster gave them instead of the report's values. Text fields are quoted when needed and
 * guarded against being run as formulas. write_scores_csv hands the whole text to
 * platform::replace_file.
 */
#include "fitness_frontend/scores_csv.h"

#include <charconv>
#include <cstdint>
#include <optional>

#include "platform/file_replace.h"

namespace vemo_gui {

namespace {

constexpr std::string_view csv_header =
    "Name,Age,Sex,Push-ups,Push-up points,Sit-ups,Sit-up points,Run minutes,Run seconds,Run "
    "points,Total,Note\r\n";

// The same six characters that isspace takes as blank in the C locale.
bool is_scorer_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

void add_field(std::string& row, std::string_view field) {
    // Quoted only when holding a comma, quote, CR or LF, with each quote doubled: a"b becomes
    // "a""b".
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        row += field;
        return;
    }
    row += '"';
    for (const char c : field) {
        if (c == '"') row += '"';
        row += c;
    }
    row += '"';
}

// A text that a spreadsheet would run as a formula gets an apostrophe before it; so does one that
// already begins with apostrophes before such a character, so that reading takes exactly one off.
void add_text_field(std::string& row, std::string_view text) {
    // Leading apostrophes are skipped before the test: "=1" becomes "'=1", "'=1" becomes "''=1",
    // "'x" stays as it is.
    const std::size_t marks = text.find_first_not_of('\'');
    if (marks != std::string_view::npos &&
        std::string_view("=+-@").find(text[marks]) != std::string_view::npos)
        row += '\'';
    add_field(row, text);
}

// A number word as the scorer reads it ("+045"), printed plainly ("45"); nothing if it is none.
std::optional<std::int64_t> number_of(std::string_view word) {
    // from_chars takes a minus but not a plus, so one plus is dropped first; "4x" and an empty
    // word give nothing.
    if (word.starts_with('+')) word.remove_prefix(1);
    std::int64_t value = 0;
    const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || ptr != word.data() + word.size()) return std::nullopt;
    return value;
}

// The roster's words for the report's person, when they are that person's.
const RosterWords* matching(const ReportPerson& person, const std::vector<RosterWords>& roster,
                            std::size_t at) {
    if (at >= roster.size()) return nullptr;
    const RosterWords& words = roster[at];
    // Name, sex and age must match, and every later word must be a number, or the report's values
    // are used.
    if (words[0] != person.name || words[2] != person.sex || number_of(words[1]) != person.age)
        return nullptr;
    for (std::size_t field = 3; field < words.size(); ++field)
        if (!number_of(words[field])) return nullptr;
    return &words;
}

void add_person(std::string& csv, const ReportPerson& person, const RosterWords* words) {
    const auto number = [&](std::int64_t value) { csv += ',' + std::to_string(value); };
    // A matched roster's word always parses here, since matching checked every field from 3 on.
    const auto raw = [&](std::size_t field, std::int64_t from_report) {
        if (words)
            number(*number_of((*words)[field]));
        else if (person.scored())
            number(from_report);
        else
            csv += ',';
    };
    const auto points = [&](std::int64_t value) {
        if (person.scored())
            number(value);
        else
            csv += ',';
    };
    add_text_field(csv, person.name);
    number(person.age);
    csv += ',';
    add_text_field(csv, person.sex);
    raw(3, person.pushups);
    points(person.pushup_points);
    raw(4, person.situps);
    points(person.situp_points);
    raw(5, person.run_minutes);
    raw(6, person.run_seconds);
    points(person.run_points);
    points(person.total);
    // The Note column, filled only for an unscored person.
    csv += ',';
    if (!person.scored()) add_field(csv, "not scored: " + std::string(not_scored_reason(person.not_scored)));
    csv += "\r\n";
}

}  // namespace

std::vector<RosterWords> roster_persons(std::string_view roster_text) {
    std::vector<RosterWords> persons;
    RosterWords words;
    std::size_t field = 0;
    std::size_t at = 0;
    for (;;) {
        while (at < roster_text.size() && is_scorer_blank(roster_text[at])) ++at;
        if (at == roster_text.size()) break;
        std::size_t end = at;
        while (end < roster_text.size() && !is_scorer_blank(roster_text[end])) ++end;
        const std::string_view word = roster_text.substr(at, end - at);
        at = end;
        // "quit" ends the roster only where a person would begin; a trailing partial group of
        // words is dropped.
        if (field == 0 && word == "quit") break;
        words[field] = word;
        if (++field == words.size()) {
            persons.push_back(words);
            field = 0;
        }
    }
    return persons;
}

std::string scores_csv(const Report& report, const std::vector<RosterWords>& roster) {
    std::string csv(csv_header);
    // About 64 bytes per person, a rough guess to cut down regrowth.
    csv.reserve(csv.size() + report.persons.size() * 64);
    for (std::size_t at = 0; at < report.persons.size(); ++at)
        add_person(csv, report.persons[at], matching(report.persons[at], roster, at));
    if (report.stop) {
        // Eleven commas put the stop line in the twelfth column, Note.
        csv += ",,,,,,,,,,,";
        add_field(csv, stop_line(*report.stop));
        csv += "\r\n";
    }
    return csv;
}

bool write_scores_csv(const std::filesystem::path& path, const Report& report,
                      const std::vector<RosterWords>& roster, std::string& err) {
    return platform::replace_file(path, scores_csv(report, roster), err);
}

}  // namespace vemo_gui
