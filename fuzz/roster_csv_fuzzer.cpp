// The roster from a spreadsheet: any bytes are read or refused with a sentence naming a line of
// the input (or the place after its last), leaving what was read before as it was. What is read
// is the box's own lines, seven words each, which the scorer reads as one person each with a
// one-word name, and which the scores' CSV writes back into the same roster. The same text in
// UTF-16, or with other line ends, reads the same.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fitness_scorer/roster_run.h"
#include "fitness_scores/files.h"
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

// How many persons the scorer reads from the roster as the window hands it over ("vemo.txt");
// nothing unless it reads every field and ends at the closing "quit".
std::optional<std::size_t> persons_scored(const std::string& roster) {
    std::string err;
    fuzz::check(fitness_scores::write_roster_file(roster, fuzz::scratch_folder(), err));
    std::FILE* in = std::fopen((fuzz::scratch_folder() / fitness_scores::roster_file_name).c_str(), "rb");
    char* prompts = nullptr;
    std::size_t prompts_size = 0;
    std::FILE* out = ::open_memstream(&prompts, &prompts_size);
    fuzz::check(in != nullptr && out != nullptr);
    const int status = vemo::run_roster(in, out, fuzz::discard(), {});
    std::fclose(in);
    std::fclose(out);
    std::size_t names = 0;
    for (const char* at = prompts; (at = std::strstr(at, "Name:")) != nullptr; at += 5) ++names;
    std::free(prompts);
    if (status != vemo::run_ok || names == 0) return std::nullopt;
    return names - 1;  // the last is where "quit" stands
}

// UTF-8 `text` as UTF-16 with its byte-order mark.
std::string as_utf16(std::string_view text, bool big_end_first) {
    std::u16string units;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        const int more = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
        std::uint32_t code = byte & (0xFFu >> (more + (more > 0 ? 2 : 1)));
        for (int k = 0; k < more; ++k) code = code << 6 | (static_cast<unsigned char>(text[++at]) & 0x3Fu);
        if (code >= 0x10000)
            units += {static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)),
                      static_cast<char16_t>(0xDC00 + (code & 0x3FF))};
        else
            units += static_cast<char16_t>(code);
    }
    std::string bytes = big_end_first ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : units) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes += big_end_first ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

std::string replaced(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    for (std::size_t at = 0; at < text.size();) {
        if (text.substr(at).starts_with(from)) {
            result += to;
            at += from.size();
        } else {
            result += text[at++];
        }
    }
    return result;
}

void check_refused(std::string_view bytes, const fitness_scores::CsvRoster& read, const std::string& err) {
    fuzz::check(read.roster == "kept\r\n" && read.persons == 7);
    fuzz::check(err.rfind("line ", 0) == 0 && err.back() == '.');
    std::size_t named = 0;
    for (std::size_t at = 5; at < err.size() && err[at] >= '0' && err[at] <= '9'; ++at)
        named = named * 10 + static_cast<std::size_t>(err[at] - '0');
    // Every line end of the text is an LF or a CR byte, in each encoding.
    const auto ends = static_cast<std::size_t>(
        std::count_if(bytes.begin(), bytes.end(), [](char c) { return c == '\n' || c == '\r'; }));
    fuzz::check(named >= 1 && named <= ends + 1);
}

void check_read(const fitness_scores::CsvRoster& read) {
    const std::string& roster = read.roster;
    // The box's lines: seven words between single blanks, CR LF after each, and nothing the
    // scorer would take for a blank or that is no text.
    const std::vector<fitness_scores::RosterWords> persons = fitness_scores::roster_persons(roster);
    fuzz::check(read.persons == persons.size());
    fuzz::check(static_cast<std::size_t>(std::count(roster.begin(), roster.end(), '\n')) == persons.size());
    fuzz::check(static_cast<std::size_t>(std::count(roster.begin(), roster.end(), '\r')) == persons.size());
    fuzz::check(static_cast<std::size_t>(std::count(roster.begin(), roster.end(), ' ')) ==
                6 * persons.size());
    fuzz::check(std::none_of(roster.begin(), roster.end(), [](char c) {
        return (static_cast<unsigned char>(c) < 0x20 && c != '\r' && c != '\n') || c == 0x7F;
    }));
    fuzz::check(roster.size() <= fitness_scores::roster_text_limit());
    fuzz::check(persons_scored(roster) == persons.size());
    fuzz::check(read.header_line >= 1 && read.header_line <= 10 && read.names_joined <= read.persons);
    fuzz::check((read.rows_left_out == 0) == (read.first_left_out_line == 0));
    fuzz::check(read.rows_left_out == 0 || read.first_left_out_line > read.header_line);

    // Written as the scores' CSV and read again: the same roster, as UTF-8, with nothing to tell.
    fitness_scores::CsvRoster again;
    std::string err;
    fuzz::check(fitness_scores::parse_roster_csv(fitness_scores::scores_csv(report_of(persons), persons),
                                                 again, err));
    fuzz::check(again.roster == roster && again.encoding == fitness_scores::CsvEncoding::utf8);
    fuzz::check(fitness_scores::csv_roster_notes(again).empty());
}

// The line ends of a text as the roster's reading counts them: LF, CR LF or CR alone.
std::size_t line_ends(std::string_view text) {
    std::size_t ends = 0;
    for (std::size_t at = 0; at < text.size(); ++at)
        if (text[at] == '\n' || (text[at] == '\r' && (at + 1 == text.size() || text[at + 1] != '\n'))) ++ends;
    return ends;
}

// The outcome of reading `bytes`: the roster, or the refusal.
std::string outcome(std::string_view bytes) {
    fitness_scores::CsvRoster read;
    std::string err;
    return fitness_scores::parse_roster_csv(bytes, read, err) ? "read: " + read.roster : "refused: " + err;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fitness_scores::CsvRoster read;
    read.roster = "kept\r\n";
    read.persons = 7;
    std::string err;
    if (!fitness_scores::parse_roster_csv(bytes, read, err)) {
        check_refused(bytes, read, err);
    } else {
        check_read(read);
        // The same text as a spreadsheet's "Unicode text" reads the same.
        if (read.encoding == fitness_scores::CsvEncoding::utf8) {
            std::string_view text = bytes;
            if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
            fuzz::check(outcome(as_utf16(text, false)) == "read: " + read.roster);
            fuzz::check(outcome(as_utf16(text, true)) == "read: " + read.roster);
        }
    }
    // Old Mac line ends and Unix ones read as CR LF do, when the bytes are no UTF-16.
    // (A replacement that makes a new CR LF of a CR and an LF is not the same text.)
    if (!bytes.starts_with("\xFF\xFE") && !bytes.starts_with("\xFE\xFF")) {
        const std::string before = outcome(bytes);
        for (const std::string_view end : {"\r", "\n"}) {
            const std::string other = replaced(bytes, "\r\n", end);
            if (line_ends(other) == line_ends(bytes)) fuzz::check(outcome(other) == before);
        }
    }
    return 0;
}
