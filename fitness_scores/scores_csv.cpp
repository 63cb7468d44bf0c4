#include "fitness_scores/scores_csv.h"

#include "fitness_scores/scores.h"
#include "platform/file_replace.h"

namespace fitness_scores {

namespace {

bool is_scorer_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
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
    return scores_table(report, roster).csv();
}

bool write_scores_csv(const std::filesystem::path& path, const Report& report,
                      const std::vector<RosterWords>& roster, std::string& err) {
    return platform::replace_file(path, scores_csv(report, roster), err);
}

}  // namespace fitness_scores
