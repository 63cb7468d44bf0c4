// The roster from a spreadsheet: any bytes are read or refused with a sentence naming a line of
// the input (or the place after its last), leaving the box's text as it was; what is read is the
// box's own lines, seven words each, which the scores' CSV writes back into the same roster.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "fitness_scores/roster_csv.h"
#include "fitness_scores/scores_csv.h"
#include "fuzz/input.h"

namespace {

std::int32_t number(const std::string& word) {
    std::int32_t value = 0;
    const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    fuzz::check(ec == std::errc() && ptr == word.data() + word.size() && std::to_string(value) == word);
    return value;
}

// The roster as a report of persons scored with 0 points, so that its CSV holds the roster's words.
fitness_scores::Report report_of(const std::vector<fitness_scores::RosterWords>& persons) {
    fitness_scores::Report report;
    for (const fitness_scores::RosterWords& words : persons) {
        fitness_scores::ReportPerson person;
        person.name = words[0];
        person.age = number(words[1]);
        person.sex = words[2];
        person.pushups = number(words[3]);
        person.situps = number(words[4]);
        person.run_minutes = number(words[5]);
        person.run_seconds = number(words[6]);
        report.persons.push_back(person);
    }
    return report;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string before = "kept\r\n";
    std::string roster = before;
    std::string err;
    if (!fitness_scores::parse_roster_csv(bytes, roster, err)) {
        fuzz::check(roster == before);
        fuzz::check(err.rfind("line ", 0) == 0 && err.back() == '.');
        std::size_t named = 0;
        for (std::size_t at = 5; at < err.size() && err[at] >= '0' && err[at] <= '9'; ++at)
            named = named * 10 + static_cast<std::size_t>(err[at] - '0');
        const std::size_t lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
        fuzz::check(named >= 1 && named <= lines);
        return 0;
    }
    // The box's lines: seven words between single blanks, CR LF after each.
    const std::vector<fitness_scores::RosterWords> persons = fitness_scores::roster_persons(roster);
    fuzz::check(static_cast<std::size_t>(std::count(roster.begin(), roster.end(), '\n')) == persons.size());
    fuzz::check(static_cast<std::size_t>(std::count(roster.begin(), roster.end(), ' ')) ==
                6 * persons.size());
    fuzz::check(roster.size() <= fitness_scores::roster_text_limit());
    const fitness_scores::Report report = report_of(persons);

    // Written as the scores' CSV and read again: the same roster.
    std::string again;
    fuzz::check(fitness_scores::parse_roster_csv(fitness_scores::scores_csv(report, persons), again, err));
    fuzz::check(again == roster);
    return 0;
}
