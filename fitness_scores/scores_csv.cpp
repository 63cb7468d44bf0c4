/*
 * Reads a roster text into seven-word persons as the scorer does, optionally with the line of each
 * name, and makes the scores CSV by wrapping the report and roster in a Scores, without lines and
 * uncapped, and taking the CSV of its table. write_scores_csv passes those bytes to the platform's
 * file replacement.
 */
#include "fitness_scores/scores_csv.h"

#include "fitness_scores/scores.h"
#include "platform/c_blank.h"
#include "platform/file_replace.h"

namespace fitness_scores {

std::vector<RosterWords> roster_persons(std::string_view roster_text, std::vector<std::size_t>* lines) {
    std::vector<RosterWords> persons;
    RosterWords words;
    std::size_t field = 0;
    std::size_t at = 0;
    std::size_t line = 1;
    std::size_t counted = 0;  // the text before `at` whose line ends are in `line`
    for (;;) {
        while (at < roster_text.size() && platform::is_c_blank(roster_text[at])) ++at;
        // Line ends are counted only when a name is next, and once more where the text ends or
        // "quit" stands, so `lines` always ends with one entry more than the persons returned.
        if (lines && field == 0) {
            // A person's line is that of the name; a CR LF counts once, as a lone CR does.
            for (; counted < at; ++counted)
                if (roster_text[counted] == '\n' ||
                    (roster_text[counted] == '\r' &&
                     (counted + 1 == roster_text.size() || roster_text[counted + 1] != '\n')))
                    ++line;
            lines->push_back(line);
        }
        if (at == roster_text.size()) break;
        std::size_t end = at;
        while (end < roster_text.size() && !platform::is_c_blank(roster_text[end])) ++end;
        const std::string_view word = roster_text.substr(at, end - at);
        at = end;
        // "quit" ends the roster only in the name position; in any other field it is an ordinary
        // word.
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
    const Scores scores{report, roster, {}, false};
    return scores_table(scores).csv();
}

bool write_scores_csv(const std::filesystem::path& path, const Report& report,
                      const std::vector<RosterWords>& roster, std::string& err) {
    return platform::replace_file(path, scores_csv(report, roster), platform::Whose::person, err);
}

}  // namespace fitness_scores
