/*
 * Turns the scorer's report text back into a Report, refusing any line the scorer would not have
 * written, and writes a Report back out as text. ReportParser reads the bytes one line at a time,
 * and its Expect state says whether the next line must be empty, may be any entry, or must not
 * exist. While it reads, it counts the scored persons and sums their totals, so the closing
 * average can be checked. The take_ and strip_ helpers move a string_view forward only when they
 * succeed, which lets one failed step end a chain of them. person_line, stop_line and report_text
 * rebuild the same format with CR LF line ends.
 */
#include "fitness_scores/report.h"

#include <array>
#include <charconv>
#include <limits>

#include "platform/c_blank.h"
#include "platform/plain_file.h"

namespace fitness_scores {

namespace {

// The longest word the scorer reads; a name, sex word or field it quotes is never longer.
constexpr std::size_t longest_word = 4096;

// Reason texts that follow a field label on a stop line; they are compared whole, byte for byte.
constexpr std::string_view ends_early = ": missing, the roster ends without \"quit\"";
constexpr std::string_view too_long = ": longer than 4096 bytes, the roster is read no further";
// A stop on a number field quotes the unread word between this text and not_a_number_end.
constexpr std::string_view not_a_number_start = ": \"";
constexpr std::string_view not_a_number_end =
    "\" is not a whole number from -2147483648 to 2147483647, the roster is read no further";
// This line stands alone, with no name and no empty line after it.
constexpr std::string_view out_of_memory = "vemo: out of memory";
constexpr std::string_view average_start = "Average: ";

// The fields as the scorer's stop lines name them; all but the name and the sex word are numbers.
constexpr std::array<std::string_view, 6> field_labels{
    "Age", "Sex", "Pushups", "Situps", "Runtime Minutes", "Runtime Seconds"};

// Empty text is not a word; neither is text longer than 4096 bytes or text holding any C blank.
bool is_word(std::string_view text) {
    if (text.empty() || text.size() > longest_word) return false;
    for (const char c : text)
        if (platform::is_c_blank(c)) return false;
    return true;
}

bool strip_prefix(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

// Takes a decimal number as printf's "%d" prints it (no plus sign, no leading zero, no "-0")
// from the front of `text`, within [low, high].
bool take_number(std::string_view& text, std::int64_t low, std::int64_t high, std::int64_t& number) {
    // One leading minus is allowed; digits_at is where the digits begin.
    std::size_t digits_at = !text.empty() && text.front() == '-' ? 1 : 0;
    std::size_t end = digits_at;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    // Refuses a text with no digits ("-", "x") and a leading zero before more digits ("007"); "0"
    // alone passes.
    if (end == digits_at || (text[digits_at] == '0' && end - digits_at > 1)) return false;
    // Refuses "-0". "-05" has already been refused by the leading-zero check.
    if (digits_at == 1 && end == 2 && text[1] == '0') return false;
    // from_chars reads the minus too, and it reports an error where the value passes 64 bits.
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + end, number);
    if (ec != std::errc() || number < low || number > high) return false;
    // `text` changes only here, so a failed take leaves it as it was.
    text.remove_prefix(end);
    return true;
}

constexpr std::int64_t int32_low = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t int32_high = std::numeric_limits<std::int32_t>::max();

// The range is checked in 64 bits, so the narrowing cast keeps the exact value.
bool take_int32(std::string_view& text, std::int32_t& number) {
    std::int64_t wide = 0;
    if (!take_number(text, int32_low, int32_high, wide)) return false;
    number = static_cast<std::int32_t>(wide);
    return true;
}

// Points are never negative in a person's line.
bool take_points(std::string_view& text, std::int32_t& points) {
    return take_int32(text, points) && points >= 0;
}

// A word the scorer would read as a number: one optional sign, decimal digits, within 32 bits.
bool reads_as_number(std::string_view word) {
    // Looser than take_number: a plus sign, leading zeros and "-0" all count as numbers here.
    const bool negative = !word.empty() && word.front() == '-';
    if (!word.empty() && (negative || word.front() == '+')) word.remove_prefix(1);
    if (word.empty()) return false;
    for (const char c : word)
        if (c < '0' || c > '9') return false;
    std::int64_t magnitude = 0;
    const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), magnitude);
    // -int32_low is 2147483648, so "-2147483648" reads as a number but "2147483648" does not. A
    // digit run past 64 bits fails inside from_chars.
    return ec == std::errc() && magnitude <= (negative ? -int32_low : int32_high);
}

// Expects a non-empty sex word; read_person calls it only after is_word has passed.
bool selects_tables(std::string_view sex) {
    const char first = sex.front();
    return first == 'M' || first == 'm' || first == 'F' || first == 'f';
}

}  // namespace

namespace {

constexpr std::string_view not_a_line =
    "this is not a line the scorer writes: a person's line, the line where it stopped reading the "
    "roster, or the average";

// Whether `reason` is what a stop line says after the person's name: a field named as the scorer
// names it, and why it could not be read. A field quoted as no number must be one word that
// the scorer would not have read as a number.
bool is_stop_reason(std::string_view reason) {
    // A label that does not match, or a form of the reason that does not fit, moves on to the next
    // label instead of failing.
    for (std::size_t i = 0; i < field_labels.size(); ++i) {
        std::string_view rest = reason;
        if (!strip_prefix(rest, field_labels[i])) continue;
        if (rest == ends_early || rest == too_long) return true;
        // The sex word is not a number, so its stop can only be "missing" or "too long".
        const bool is_number_field = field_labels[i] != "Sex";
        if (!is_number_field || !strip_prefix(rest, not_a_number_start) || !rest.ends_with(not_a_number_end))
            continue;
        const std::string_view word = rest.substr(0, rest.size() - not_a_number_end.size());
        // For example, `Pushups: "12x" is not...` gives the word 12x, which is accepted. A quoted
        // "12" is refused, because the scorer would have read it.
        return is_word(word) && !reads_as_number(word);
    }
    return false;
}

// Takes the scored part of a person's line: "Pushups: 45 (66), Situps: 45 (53), Run: 14:24 (84) :
// Total (203)".
bool take_scores(std::string_view rest, ReportPerson& person) {
    if (!strip_prefix(rest, "Pushups: ") || !take_int32(rest, person.pushups) || !strip_prefix(rest, " (") ||
        !take_points(rest, person.pushup_points) || !strip_prefix(rest, "), Situps: ") ||
        !take_int32(rest, person.situps) || !strip_prefix(rest, " (") ||
        !take_points(rest, person.situp_points) || !strip_prefix(rest, "), Run: "))
        return false;
    // The minutes may have taken the one carry beyond the 32-bit range of what was read.
    if (!take_number(rest, int32_low, int32_high + 1, person.run_minutes) || !strip_prefix(rest, ":") ||
        !take_number(rest, int32_low, int32_high, person.run_seconds) || !strip_prefix(rest, " (") ||
        !take_points(rest, person.run_points) || !strip_prefix(rest, ") : Total ("))
        return false;
    // The total is a non-negative 64-bit number, and nothing may follow its closing parenthesis.
    return take_number(rest, 0, std::numeric_limits<std::int64_t>::max(), person.total) && rest == ")";
}

// Takes the report apart line by line.
class ReportParser {
public:
    ReportParser(std::string_view bytes, Report& report, std::string& err)
        : rest_(bytes), report_(report), err_(err) {}

    bool parse() {
        // The report is reset first; after a failure it keeps what was read up to the faulty line.
        report_ = Report{};
        std::string_view line;
        // Empty bytes are a valid, empty report: no lines, and no average owed.
        while (!rest_.empty()) {
            if (!next_line(line)) return false;
            if (!read_line(line)) return false;
        }
        ++number_;  // the place after the last line, where what is missing would stand
        // A person's line or a stop's line still owes its empty line.
        if (expect_ == Expect::blank)
            return fail("the report ends without the empty line after the last one");
        // A stop line reached with Expect::entry also needs the average after it when anyone was
        // scored. After the out-of-memory line, Expect::nothing allows the report to end without
        // one.
        if (expect_ == Expect::entry && scored_ > 0)
            return fail("the report ends without the average, which follows the persons scored");
        return true;
    }

private:
    // What may come next: any line of the report, the empty line after a person's or a stop's
    // line, or nothing more after the average (or the end of memory).
    enum class Expect { entry, blank, nothing };

    bool fail(std::string_view what) {
        err_ = "line " + std::to_string(number_) + ": " + std::string(what) + ".";
        return false;
    }

    // Every line, the last included, must end in LF. A CR before the LF is dropped, so CR LF and
    // bare LF files read alike.
    bool next_line(std::string_view& line) {
        ++number_;
        const std::size_t end = rest_.find('\n');
        if (end == std::string_view::npos)
            return fail("the report ends inside this line, without a line end");
        line = rest_.substr(0, end);
        rest_.remove_prefix(end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        return true;
    }

    bool read_line(std::string_view line) {
        switch (expect_) {
            case Expect::blank:
                // The expectation is reset before the check, so the empty line is used up either
                // way.
                expect_ = Expect::entry;
                return line.empty() || fail("an empty line follows each person's line, not this");
            case Expect::nothing:
                return fail("nothing follows the report's last line, the average or the end of memory");
            case Expect::entry:
                break;
        }
        // The average may come wherever an entry may, also right after a stop line.
        if (line.starts_with(average_start)) return read_average(line.substr(average_start.size()));
        if (stopped_) return fail("after the line where the scorer stopped, only the average may follow");
        // The out-of-memory line ends the report: neither an empty line nor an average may follow
        // it.
        if (line == out_of_memory) {
            report_.stop = RosterStop{std::nullopt, std::string(line)};
            expect_ = Expect::nothing;
            return true;
        }
        // Set before parsing; if parsing fails, the whole parse ends anyway.
        expect_ = Expect::blank;
        return read_person_or_stop(line);
    }

    bool read_average(std::string_view rest) {
        std::int64_t average = 0;
        if (!take_number(rest, std::numeric_limits<std::int64_t>::min(),
                         std::numeric_limits<std::int64_t>::max(), average) ||
            !rest.empty())
            return fail("the average is not a whole number as the scorer prints it");
        // Also keeps the division below from dividing by zero.
        if (scored_ == 0) return fail("an average stands here, yet nobody was scored");
        // Integer division truncates: totals 203 and 150 over 2 persons give 176.
        if (average != sum_of_totals_ / scored_)
            return fail("the average is not the sum of the totals divided by the persons scored");
        report_.average = average;
        expect_ = Expect::nothing;
        return true;
    }

    bool read_person_or_stop(std::string_view line) {
        std::string_view rest = line;
        if (!strip_prefix(rest, "Name:")) return fail(not_a_line);
        // A space after "Name:" means the name itself could not be read, as in "Name: missing,
        // ...". A person's name follows the colon directly.
        if (rest.starts_with(' ')) {
            // The roster stopped where a name was expected.
            const std::string_view reason = line.substr(std::string_view("Name").size());
            if (reason != ends_early && reason != too_long) return fail(not_a_line);
            // The whole line becomes the nameless reason, and stop_line prints it back unchanged.
            return stop({}, line);
        }
        // A name holds no blanks, so the first ", " is where it ends.
        const std::size_t comma = rest.find(", ");
        if (comma == std::string_view::npos) return fail(not_a_line);
        const std::string_view name = rest.substr(0, comma);
        if (!is_word(name)) return fail("the name is not one word of at most 4096 bytes without blanks");
        if (name == "quit")
            return fail("the scorer ends the roster at the name \"quit\", so no line names it");
        rest.remove_prefix(comma + 2);
        // "Age:" followed directly by the number marks a person's line; "Age: " with a space
        // begins a stop reason.
        if (rest.starts_with("Age:") && !rest.starts_with("Age: ")) return read_person(name, rest);
        if (!is_stop_reason(rest)) return fail(not_a_line);
        return stop(std::string(name), rest);
    }

    bool stop(std::optional<std::string> name, std::string_view reason) {
        report_.stop = RosterStop{std::move(name), std::string(reason)};
        stopped_ = true;
        return true;
    }

    bool read_person(std::string_view name, std::string_view rest);

    std::string_view rest_;
    Report& report_;
    std::string& err_;
    std::size_t number_ = 0;
    Expect expect_ = Expect::entry;
    bool stopped_ = false;
    std::int64_t scored_ = 0;
    std::int64_t sum_of_totals_ = 0;  // within 64 bits: a report is far shorter than would pass them
};

bool ReportParser::read_person(std::string_view name, std::string_view rest) {
    ReportPerson person;
    person.name = name;
    rest.remove_prefix(std::string_view("Age:").size());
    // The sex label has a space before it and none after it.
    if (!take_int32(rest, person.age) || !strip_prefix(rest, " Sex:")) return fail(not_a_line);
    const std::size_t comma = rest.find(", ");
    if (comma == std::string_view::npos) return fail(not_a_line);
    person.sex = rest.substr(0, comma);
    if (!is_word(person.sex))
        return fail("the sex word is not one word of at most 4096 bytes without blanks");
    rest.remove_prefix(comma + 2);
    // The age band decides which reason may explain an unscored person, and whether points are
    // allowed at all.
    const bool has_band = person.age >= 0 && person.age <= 99;
    if (strip_prefix(rest, "not scored: ")) {
        // The age is tested first: age 150 with sex X is refused for its age only, so
        // sex_without_table also needs an age inside the band.
        if (rest == not_scored_reason(NotScored::age_without_band) && !has_band)
            person.not_scored = NotScored::age_without_band;
        else if (rest == not_scored_reason(NotScored::sex_without_table) && has_band &&
                 !selects_tables(person.sex))
            person.not_scored = NotScored::sex_without_table;
        else
            return fail("this is not why the scorer leaves this person unscored");
    } else {
        if (!take_scores(rest, person)) return fail(not_a_line);
        if (!has_band || !selects_tables(person.sex))
            return fail("the scorer does not score this age or sex word, yet the person has points");
        // For example, 14:24 passes and 14:25 fails.
        if (person.run_seconds % 6 != 0)
            return fail("the run's seconds are not a multiple of 6, as the scorer rounds them");
        // The sum is taken in 64 bits so that three 32-bit point values cannot overflow: 66 + 53 +
        // 84 = 203.
        if (person.total != std::int64_t{person.pushup_points} + person.situp_points + person.run_points)
            return fail("the total is not the sum of the three events' points");
        ++scored_;
        sum_of_totals_ += person.total;
    }
    report_.persons.push_back(std::move(person));
    return true;
}

}  // namespace

std::size_t Report::scored_count() const {
    std::size_t count = 0;
    for (const ReportPerson& person : persons)
        if (person.scored()) ++count;
    return count;
}

// NotScored::none has no reason and returns an empty view.
std::string_view not_scored_reason(NotScored why) {
    switch (why) {
        case NotScored::age_without_band:
            return "the age must be from 0 to 99";
        case NotScored::sex_without_table:
            return "the sex must begin with M or F";
        case NotScored::none:
            break;
    }
    return {};
}

bool parse_report(std::string_view bytes, Report& report, std::string& err) {
    return ReportParser(bytes, report, err).parse();
}

bool read_report(const std::filesystem::path& path, Report& report, std::string& err) {
    std::string bytes;
    // Read errors keep the text from read_existing_file. Only parse errors get the path and line
    // added below.
    if (!platform::read_existing_file(path, report_size_limit, bytes, err)) return false;
    std::string why;
    if (parse_report(bytes, report, why)) return true;
    err = "The report \"" + path.string() + "\" is not as the scorer writes it: " + why;
    return false;
}

// Builds the exact form that read_person and take_scores accept, so parsing this line gives the
// person back.
std::string person_line(const ReportPerson& person) {
    std::string line =
        "Name:" + person.name + ", Age:" + std::to_string(person.age) + " Sex:" + person.sex + ", ";
    if (!person.scored()) return line + "not scored: " + std::string(not_scored_reason(person.not_scored));
    return line + "Pushups: " + std::to_string(person.pushups) + " (" + std::to_string(person.pushup_points) +
           "), Situps: " + std::to_string(person.situps) + " (" + std::to_string(person.situp_points) +
           "), Run: " + std::to_string(person.run_minutes) + ":" + std::to_string(person.run_seconds) + " (" +
           std::to_string(person.run_points) + ") : Total (" + std::to_string(person.total) + ")";
}

std::string stop_line(const RosterStop& stop) {
    // A nameless stop keeps its whole line in reason, so the line is printed as it is.
    return stop.name ? "Name:" + *stop.name + ", " + stop.reason : stop.reason;
}

std::string report_text(const Report& report) {
    std::string text;
    // Each person line is followed by the empty line that Expect::blank requires.
    for (const ReportPerson& person : report.persons) text += person_line(person) + "\r\n\r\n";
    if (report.stop) {
        // The end of memory cuts the report short with one line, not a person's two.
        text += stop_line(*report.stop) + (report.stop->reason == out_of_memory ? "\r\n" : "\r\n\r\n");
    }
    // The average comes last, with one line end and no empty line after it.
    if (report.average) text += std::string(average_start) + std::to_string(*report.average) + "\r\n";
    return text;
}

}  // namespace fitness_scores
