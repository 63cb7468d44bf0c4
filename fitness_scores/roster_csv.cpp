#include "fitness_scores/roster_csv.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "fitness_scores/files.h"
#include "platform/plain_file.h"

namespace fitness_scores {

namespace {

constexpr std::size_t column_count = 7;
enum Column : std::size_t { name, age, sex, pushups, situps, run_minutes, run_seconds };
constexpr std::array<std::string_view, column_count> column_words{
    "Name", "Age", "Sex", "Push-ups", "Sit-ups", "Run minutes", "Run seconds"};
// The longest word the scorer reads whole.
constexpr std::size_t longest_word = 4096;

// A heading as it is matched: without blanks, in lower case.
std::optional<Column> column_of(std::string_view heading) {
    std::string key;
    for (const char c : heading) {
        if (c == ' ' || c == '\t') continue;
        key += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    static constexpr std::pair<std::string_view, Column> spellings[] = {{"name", name},
                                                                        {"age", age},
                                                                        {"sex", sex},
                                                                        {"push-ups", pushups},
                                                                        {"pushups", pushups},
                                                                        {"sit-ups", situps},
                                                                        {"situps", situps},
                                                                        {"runminutes", run_minutes},
                                                                        {"minutes", run_minutes},
                                                                        {"runseconds", run_seconds},
                                                                        {"seconds", run_seconds}};
    for (const auto& [spelling, column] : spellings)
        if (key == spelling) return column;
    return std::nullopt;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// One row of the file: its fields, and the line it begins on.
struct Record {
    std::size_t line = 0;
    std::vector<std::string> fields;
};

// Takes a CSV text apart row by row, with RFC 4180's quotes: a quoted field may hold the separator,
// line ends and doubled quotes.
class CsvRows {
public:
    CsvRows(std::string_view bytes, char separator) : bytes_(bytes), separator_(separator) {}

    /// The next row; false at the end of the text, or on a fault with `err` set.
    bool next(Record& record, std::string& err) {
        if (at_ >= bytes_.size()) return false;
        record.line = line_;
        record.fields.clear();
        for (;;) {
            record.fields.emplace_back();
            if (!take_field(record.fields.back(), err)) return false;
            if (at_ >= bytes_.size()) return true;
            const char c = bytes_[at_++];
            if (c == separator_) continue;
            ++line_;  // a line end: take_field stops only at the separator or LF (CR LF)
            return true;
        }
    }

    std::size_t line() const { return line_; }

private:
    bool take_field(std::string& field, std::string& err) {
        std::size_t start = at_;
        while (start < bytes_.size() && (bytes_[start] == ' ' || bytes_[start] == '\t') &&
               bytes_[start] != separator_)
            ++start;
        if (start < bytes_.size() && bytes_[start] == '"') {
            at_ = start + 1;
            return take_quoted(field, err);
        }
        std::size_t end = at_;
        while (end < bytes_.size() && bytes_[end] != separator_ && bytes_[end] != '\n') ++end;
        std::size_t text_end = end;
        if (end < bytes_.size() && bytes_[end] == '\n' && text_end > at_ && bytes_[text_end - 1] == '\r')
            --text_end;
        field.assign(bytes_.substr(at_, text_end - at_));
        at_ = end;
        return true;
    }

    bool take_quoted(std::string& field, std::string& err) {
        const std::size_t first_line = line_;
        for (;;) {
            const std::size_t quote = bytes_.find('"', at_);
            if (quote == std::string_view::npos) {
                err = "line " + std::to_string(first_line) +
                      ": a quoted field is not closed before the file ends.";
                return false;
            }
            const std::string_view part = bytes_.substr(at_, quote - at_);
            for (const char c : part)
                if (c == '\n') ++line_;
            field += part;
            at_ = quote + 1;
            if (at_ < bytes_.size() && bytes_[at_] == '"') {
                field += '"';
                ++at_;
                continue;
            }
            break;
        }
        while (at_ < bytes_.size() && (bytes_[at_] == ' ' || bytes_[at_] == '\t') &&
               bytes_[at_] != separator_)
            ++at_;
        if (at_ < bytes_.size() && bytes_[at_] == '\r' && at_ + 1 < bytes_.size() && bytes_[at_ + 1] == '\n')
            ++at_;
        if (at_ >= bytes_.size() || bytes_[at_] == separator_ || bytes_[at_] == '\n') return true;
        err = "line " + std::to_string(line_) + ": a quoted field goes on after its closing quote.";
        return false;
    }

    std::string_view bytes_;
    char separator_;
    std::size_t at_ = 0;
    std::size_t line_ = 1;
};

bool is_blank_row(const Record& record) {
    for (const std::string& field : record.fields)
        if (!trimmed(field).empty()) return false;
    return true;
}

}  // namespace

namespace {

// Where each of the seven columns stands in a row, and its heading as the file writes it.
struct Header {
    std::size_t line = 0;
    std::array<std::size_t, column_count> index{};
    std::array<std::string, column_count> shown;
    std::array<bool, column_count> found{};
    std::size_t found_count = 0;
};

bool map_header(const Record& record, Header& header, std::string& err) {
    header.line = record.line;
    for (std::size_t i = 0; i < record.fields.size(); ++i) {
        const std::optional<Column> column = column_of(record.fields[i]);
        if (!column) continue;
        if (header.found[*column]) {
            err = "line " + std::to_string(record.line) + ": the header row names the column \"" +
                  std::string(column_words[*column]) + "\" twice.";
            return false;
        }
        header.found[*column] = true;
        header.index[*column] = i;
        header.shown[*column] = trimmed(record.fields[i]);
        ++header.found_count;
    }
    return true;
}

// The rows read with one separator, up to and including the header (the first row not blank).
struct Reading {
    CsvRows rows;
    Header header;
    std::string err;  // why the header is not read, if it is not
};

Reading read_header(std::string_view bytes, char separator) {
    Reading reading{CsvRows(bytes, separator), {}, {}};
    Record record;
    do {
        if (!reading.rows.next(record, reading.err)) {
            if (reading.err.empty())
                reading.err = "line " + std::to_string(reading.rows.line()) +
                              ": the file holds no header row naming the roster's columns.";
            return reading;
        }
    } while (is_blank_row(record));
    if (map_header(record, reading.header, reading.err) && reading.header.found_count < column_count) {
        std::string missing;
        for (std::size_t column = 0; column < column_count; ++column)
            if (!reading.header.found[column])
                missing += (missing.empty() ? "\"" : ", \"") + std::string(column_words[column]) + "\"";
        reading.err = "line " + std::to_string(record.line) + ": the header row does not name " + missing +
                      "; it must name Name, Age, Sex, Push-ups, Sit-ups, Run minutes and Run seconds, "
                      "separated by commas, semicolons or tabs.";
    }
    return reading;
}

// The reading whose separator makes the header name all seven columns; else the one that came
// nearest, for its fault.
Reading find_header(std::string_view bytes) {
    std::optional<Reading> nearest;
    for (const char separator : {',', ';', '\t'}) {
        Reading reading = read_header(bytes, separator);
        if (reading.err.empty()) return reading;
        if (!nearest || reading.header.found_count > nearest->header.found_count)
            nearest = std::move(reading);
    }
    return std::move(*nearest);
}

bool is_scorer_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_utf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80         ? 1
                                   : (lead >> 5) == 6  ? 2
                                   : (lead >> 4) == 14 ? 3
                                   : (lead >> 3) == 30 ? 4
                                                       : 0;
        if (length == 0 || i + length > text.size()) return false;
        std::uint32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3Fu);
        }
        // No overlong forms, no surrogates, nothing beyond U+10FFFF.
        static constexpr std::uint32_t lowest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < lowest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return false;
        i += length;
    }
    return true;
}

// A field as it is shown in a message: cut after some 40 bytes, at a character's start.
std::string quoted(std::string_view text) {
    if (text.size() > 40) {
        std::size_t cut = 40;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        return std::string(1, '"').append(text.substr(0, cut)).append("...\"");
    }
    return std::string(1, '"').append(text).append(1, '"');
}

// Without the apostrophe that a formula-safe writer puts before a text beginning like a formula.
std::string_view without_formula_mark(std::string_view text) {
    std::size_t marks = 0;
    while (marks < text.size() && text[marks] == '\'') ++marks;
    if (marks > 0 && marks < text.size() &&
        std::string_view("=+-@").find(text[marks]) != std::string_view::npos)
        text.remove_prefix(1);
    return text;
}

}  // namespace

namespace {

// Why a name or sex word cannot go to the scorer as it is; empty when it can.
std::string word_fault(std::string_view word, Column column) {
    if (!is_utf8(word)) return "the field is not UTF-8 text; please save the file as CSV in UTF-8";
    for (const char c : word)
        if (is_scorer_blank(c))
            return quoted(word) + " is more than one word, and the scorer reads the " +
                   (column == name ? "name" : "sex") + " as one word";
    if (word.size() > longest_word)
        return quoted(word) + " is longer than the " + std::to_string(longest_word) +
               " bytes the scorer reads";
    if (column == name && word == "quit") return "the name \"quit\" would end the roster for the scorer";
    return {};
}

// The number as the roster box writes it; nothing when the field is no whole number in 32 bits.
std::optional<std::string> whole_number(std::string_view field) {
    const bool negative = !field.empty() && field.front() == '-';
    if (!field.empty() && (negative || field.front() == '+')) field.remove_prefix(1);
    if (field.empty()) return std::nullopt;
    for (const char c : field)
        if (c < '0' || c > '9') return std::nullopt;
    std::int64_t magnitude = 0;
    const auto [ptr, ec] = std::from_chars(field.data(), field.data() + field.size(), magnitude);
    constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
    if (ec != std::errc() || magnitude > (negative ? highest + 1 : highest)) return std::nullopt;
    return std::to_string(negative ? -magnitude : magnitude);
}

// Appends the row's person to `roster`; false with `err` naming the line and the column.
bool take_row(const Record& record, const Header& header, std::string& roster, std::string& err) {
    std::array<std::string, column_count> words;
    for (std::size_t column = 0; column < column_count; ++column) {
        const std::size_t index = header.index[column];
        std::string_view field =
            index < record.fields.size() ? trimmed(record.fields[index]) : std::string_view();
        std::string fault;
        if (column == name || column == sex) field = without_formula_mark(field);
        if (field.empty()) {
            fault = "the field is empty";
        } else if (column == name || column == sex) {
            fault = word_fault(field, static_cast<Column>(column));
            words[column] = field;
        } else if (const std::optional<std::string> number = whole_number(field)) {
            words[column] = *number;
        } else {
            fault = quoted(field) + " is not a whole number from -2147483648 to 2147483647";
        }
        if (!fault.empty()) {
            err = "line " + std::to_string(record.line) + ", column \"" + header.shown[column] +
                  "\": " + fault + ".";
            return false;
        }
    }
    for (std::size_t column = 0; column < column_count; ++column) {
        roster += words[column];
        roster += column + 1 < column_count ? " " : "\r\n";
    }
    return true;
}

}  // namespace

std::size_t roster_text_limit() { return settings_size_limit - 2; }

bool parse_roster_csv(std::string_view bytes, std::string& roster, std::string& err) {
    if (bytes.size() > roster_csv_size_limit) {
        err = "the file has " + std::to_string(bytes.size()) + " bytes, more than the " +
              std::to_string(roster_csv_size_limit) + " read as a roster.";
        return false;
    }
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    Reading reading = find_header(bytes);
    if (!reading.err.empty()) {
        err = reading.err;
        return false;
    }
    std::string text;
    Record record;
    std::string fault;
    while (reading.rows.next(record, fault)) {
        bool in_columns = false;
        for (const std::size_t index : reading.header.index)
            if (index < record.fields.size() && !trimmed(record.fields[index]).empty()) in_columns = true;
        if (!in_columns) continue;  // a blank row, or one of notes only
        if (!take_row(record, reading.header, text, err)) return false;
        if (text.size() > roster_text_limit()) {
            err = "line " + std::to_string(record.line) + ": the roster grows beyond the " +
                  std::to_string(roster_text_limit()) + " bytes that the window keeps between starts.";
            return false;
        }
    }
    if (!fault.empty()) {
        err = fault;
        return false;
    }
    roster = std::move(text);
    return true;
}

bool read_roster_csv(const std::filesystem::path& path, std::string& roster, std::string& err) {
    std::optional<std::string> bytes;
    if (!platform::read_small_file(path, roster_csv_size_limit, &bytes, err)) return false;
    if (!bytes) {
        err = "Cannot read \"" + path.string() + "\": there is no such file.";
        return false;
    }
    std::string why;
    if (parse_roster_csv(*bytes, roster, why)) return true;
    err = "Cannot take a roster from \"" + path.string() + "\": " + why;
    return false;
}

}  // namespace fitness_scores
