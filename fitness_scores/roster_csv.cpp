#include "fitness_scores/roster_csv.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>
#include <vector>

#include "fitness_scores/files.h"
#include "platform/c_blank.h"
#include "platform/plain_file.h"
#include "platform/utf8.h"

namespace fitness_scores {

// --- The file's bytes as UTF-8 text with LF line ends -------------------------------------------

namespace {

std::string line_text(std::size_t line) { return "line " + std::to_string(line); }

void append_utf8(std::string& text, std::uint32_t code) {
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The line that the end of `text` stands on, its line ends being LF, CR LF or CR alone.
std::size_t line_at_end(std::string_view text) {
    std::size_t line = 1;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++line;
    return line;
}

bool decode_utf16(std::string_view bytes, bool big_end_first, std::string& text, std::string& err) {
    text.reserve(bytes.size() / 2 * 3);
    const auto unit = [&](std::size_t at) {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        return big_end_first ? std::uint32_t(first) << 8 | second : std::uint32_t(second) << 8 | first;
    };
    for (std::size_t at = 0; at < bytes.size(); at += 2) {
        std::uint32_t code = at + 1 < bytes.size() ? unit(at) : 0xDC00;  // a lone last byte
        if (code >= 0xD800 && code <= 0xDBFF && at + 3 < bytes.size() && unit(at + 2) >= 0xDC00 &&
            unit(at + 2) <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (unit(at + 2) - 0xDC00);
            at += 2;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            err = line_text(line_at_end(text)) +
                  ": the file is not the UTF-16 text that its byte-order mark says it is.";
            return false;
        }
        append_utf8(text, code);
    }
    return true;
}

// Windows-1252's characters for the bytes 0x80 to 0x9F; the five bytes it leaves out are read as
// the control characters of those codes, which the roster refuses.
constexpr std::array<std::uint16_t, 32> windows_1252_high{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::string decode_windows_1252(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 8);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        append_utf8(text, byte >= 0x80 && byte < 0xA0 ? windows_1252_high[byte - 0x80] : byte);
    }
    return text;
}

// The file's text as UTF-8, in the encoding its byte-order mark names, else UTF-8 when it is,
// else Windows-1252: the code page spreadsheets save "CSV" in on Windows in Western settings.
bool decode(std::string_view bytes, std::string& text, CsvEncoding& encoding, std::string& err) {
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        encoding = bytes[0] == '\xFF' ? CsvEncoding::utf16_le : CsvEncoding::utf16_be;
        return decode_utf16(bytes.substr(2), encoding == CsvEncoding::utf16_be, text, err);
    }
    const bool marked = bytes.starts_with("\xEF\xBB\xBF");
    if (marked) bytes.remove_prefix(3);
    const std::size_t valid = platform::utf8_length(bytes);
    if (valid == bytes.size()) {
        encoding = CsvEncoding::utf8;
        text = bytes;
        return true;
    }
    if (marked) {
        err = line_text(line_at_end(bytes.substr(0, valid))) +
              ": the file is not the UTF-8 text that its byte-order mark says it is.";
        return false;
    }
    encoding = CsvEncoding::windows_1252;
    text = decode_windows_1252(bytes);
    return true;
}

// CR LF and CR alone (the line end of old Mac files) as LF, so that each is one line end.
void end_lines_in_lf(std::string& text) {
    std::size_t to = 0;
    for (std::size_t from = 0; from < text.size(); ++from) {
        if (text[from] == '\r') {
            if (from + 1 < text.size() && text[from + 1] == '\n') ++from;
            text[to++] = '\n';
        } else {
            text[to++] = text[from];
        }
    }
    text.resize(to);
}

// A control character in UTF-8 text: where it begins, and its code.
struct Control {
    std::size_t at = 0;
    std::uint32_t code = 0;
};

// The first control character of UTF-8 `text` other than a tab or LF: C0, DEL or C1.
std::optional<Control> control_in(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte < 0x20 && byte != '\t' && byte != '\n') || byte == 0x7F) return Control{i, byte};
        if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0)
            return Control{i, static_cast<unsigned char>(text[i + 1])};
    }
    return std::nullopt;
}

std::string code_text(std::uint32_t code) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text = "U+00";
    text += digits[(code >> 4) & 15];
    text += digits[code & 15];
    return text;
}

}  // namespace

// --- Rows and fields ------------------------------------------------------------------------------

namespace {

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

bool is_blank_row(const Record& record) {
    for (const std::string& field : record.fields)
        if (!trimmed(field).empty()) return false;
    return true;
}

// Takes a text with LF line ends apart row by row, with RFC 4180's quotes: a quoted field may
// hold the separator, line ends and doubled quotes.
class CsvRows {
public:
    CsvRows(std::string_view text, char separator) : text_(text), separator_(separator) {}

    /// Reads the next row into `*row`, or empties it at the end of the text; false on a fault.
    [[nodiscard]] bool next(std::optional<Record>* row, std::string& err) {
        if (at_ >= text_.size()) {
            row->reset();
            return true;
        }
        Record& record = row->has_value() ? **row : row->emplace();
        record.line = line_;
        record.fields.clear();
        for (;;) {
            record.fields.emplace_back();
            if (!take_field(record.fields.back(), err)) return false;
            if (at_ >= text_.size()) return true;
            if (text_[at_++] == separator_) continue;
            ++line_;  // a line end: take_field stops only at the separator or LF
            return true;
        }
    }

    std::size_t line() const { return line_; }

private:
    void pass_blanks(std::size_t& at) const {
        while (at < text_.size() && (text_[at] == ' ' || text_[at] == '\t') && text_[at] != separator_) ++at;
    }

    bool take_field(std::string& field, std::string& err) {
        std::size_t start = at_;
        pass_blanks(start);
        if (start < text_.size() && text_[start] == '"') {
            at_ = start + 1;
            return take_quoted(field, err);
        }
        std::size_t end = at_;
        while (end < text_.size() && text_[end] != separator_ && text_[end] != '\n') ++end;
        field.assign(text_.substr(at_, end - at_));
        at_ = end;
        return true;
    }

    bool take_quoted(std::string& field, std::string& err) {
        const std::size_t first_line = line_;
        for (;;) {
            const std::size_t quote = text_.find('"', at_);
            if (quote == std::string_view::npos) {
                err = line_text(first_line) + ": a quoted field is not closed before the file ends.";
                return false;
            }
            const std::string_view part = text_.substr(at_, quote - at_);
            for (const char c : part)
                if (c == '\n') ++line_;
            field += part;
            at_ = quote + 1;
            if (at_ < text_.size() && text_[at_] == '"') {
                field += '"';
                ++at_;
                continue;
            }
            break;
        }
        pass_blanks(at_);
        if (at_ >= text_.size() || text_[at_] == separator_ || text_[at_] == '\n') return true;
        err = line_text(line_) + ": a quoted field goes on after its closing quote.";
        return false;
    }

    std::string_view text_;
    char separator_;
    std::size_t at_ = 0;
    std::size_t line_ = 1;
};

}  // namespace

// --- The header row -------------------------------------------------------------------------------

namespace {

// The roster's seven columns, then the two that may make the name instead of Name.
enum Column : std::size_t {
    name,
    age,
    sex,
    pushups,
    situps,
    run_minutes,
    run_seconds,
    first_name,
    last_name
};
constexpr std::size_t roster_columns = 7;
constexpr std::size_t known_columns = 9;
constexpr std::array<std::string_view, known_columns> column_words{
    "Name", "Age", "Sex", "Push-ups", "Sit-ups", "Run minutes", "Run seconds", "First name", "Last name"};
constexpr std::array<Column, 4> results{pushups, situps, run_minutes, run_seconds};
// The header is looked for on this many lines: a title and notes above it, not a page of them.
constexpr std::size_t header_lines = 10;
constexpr char header_rule[] =
    "a header row must name Name (or First name and Last name), Age, Sex, Push-ups, Sit-ups, "
    "Run minutes and Run seconds, separated by commas, semicolons or tabs.";

// A heading as it is matched: without blanks and underscores, in lower case.
std::optional<Column> column_of(std::string_view heading) {
    std::string key;
    for (const char c : heading) {
        if (c == ' ' || c == '\t' || c == '_') continue;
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
                                                                        {"seconds", run_seconds},
                                                                        {"firstname", first_name},
                                                                        {"givenname", first_name},
                                                                        {"lastname", last_name},
                                                                        {"surname", last_name}};
    for (const auto& [spelling, column] : spellings)
        if (key == spelling) return column;
    return std::nullopt;
}

// Where each known column stands in a row, and the headings as the file writes them.
struct Header {
    std::size_t line = 0;
    char separator = ',';
    std::vector<std::string> headings;
    std::array<std::size_t, known_columns> index{};
    std::array<bool, known_columns> found{};
    std::size_t found_count = 0;

    /// The name from First name and Last name: only where there is no Name column.
    bool name_in_parts() const { return !found[name] && found[first_name] && found[last_name]; }
    bool complete() const {
        for (std::size_t column = age; column < roster_columns; ++column)
            if (!found[column]) return false;
        return found[name] || name_in_parts();
    }
};

bool map_header(const Record& record, Header& header, std::string& err) {
    header.line = record.line;
    for (std::size_t i = 0; i < record.fields.size(); ++i) {
        header.headings.emplace_back(trimmed(record.fields[i]));
        const std::optional<Column> column = column_of(record.fields[i]);
        if (!column) continue;
        if (header.found[*column]) {
            err = line_text(record.line) + ": the header row names the column \"" +
                  std::string(column_words[*column]) + "\" twice.";
            return false;
        }
        header.found[*column] = true;
        header.index[*column] = i;
        ++header.found_count;
    }
    return true;
}

std::string missing_columns(const Header& header) {
    std::string missing;
    const auto add = [&missing](std::string_view word) {
        missing += (missing.empty() ? "\"" : ", \"") + std::string(word) + "\"";
    };
    if (!header.found[name] && !header.found[first_name] && !header.found[last_name]) add(column_words[name]);
    if (!header.found[name] && header.found[first_name] != header.found[last_name])
        add(column_words[header.found[first_name] ? last_name : first_name]);
    for (std::size_t column = age; column < roster_columns; ++column)
        if (!header.found[column]) add(column_words[column]);
    return missing;
}

// The header with one separator; else the fault of the row that came nearest to one.
struct HeaderSearch {
    bool found = false;
    Header header;
    std::size_t nearest = 0;  // the columns that row names
    std::string fault;
};

HeaderSearch search_header(std::string_view text, char separator) {
    HeaderSearch search;
    search.fault = "line 1: none of the file's first " + std::to_string(header_lines) +
                   " lines names the roster's columns; " + header_rule;
    CsvRows rows(text, separator);
    std::optional<Record> row;
    for (;;) {
        std::string fault;
        if (!rows.next(&row, fault)) {
            if (search.nearest == 0) search.fault = fault;  // the file's structure, for want of a header
            return search;
        }
        if (!row || row->line > header_lines) return search;
        Header header;
        header.separator = separator;
        const bool mapped = map_header(*row, header, fault);
        if (mapped && header.complete()) return {true, std::move(header), 0, {}};
        if (header.found_count <= search.nearest) continue;
        search.nearest = header.found_count;
        search.fault = mapped ? line_text(row->line) + ": the header row does not name " +
                                    missing_columns(header) + "; " + header_rule
                              : fault;
    }
}

// The header with the separator that makes one; else the fault of the nearest.
HeaderSearch find_header(std::string_view text) {
    std::optional<HeaderSearch> nearest;
    for (const char separator : {',', ';', '\t'}) {
        HeaderSearch search = search_header(text, separator);
        if (search.found) return search;
        if (!nearest || search.nearest > nearest->nearest) nearest = std::move(search);
    }
    return std::move(*nearest);
}

// A column as a message names it: its heading, else its place.
std::string column_text(const Header& header, const Record& record, std::size_t index) {
    if (record.line >= header.line && index < header.headings.size() && !header.headings[index].empty())
        return "column \"" + header.headings[index] + "\"";
    return "column " + std::to_string(index + 1);
}

}  // namespace

// --- The persons ----------------------------------------------------------------------------------

namespace {

// The longest word the scorer reads whole.
constexpr std::size_t longest_word = 4096;

// A field as it is shown in a message: cut after some 40 bytes, at a character's start.
std::string in_quotes(std::string_view text) {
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

// Appends the words of `text` to `name`, joined with "_"; counts them in `words`.
void add_words(std::string_view text, std::string& name, std::size_t& words) {
    for (std::size_t at = 0; at < text.size();) {
        while (at < text.size() && platform::is_c_blank(text[at])) ++at;
        std::size_t end = at;
        while (end < text.size() && !platform::is_c_blank(text[end])) ++end;
        if (end == at) break;
        if (!name.empty()) name += '_';
        name.append(text, at, end - at);
        ++words;
        at = end;
    }
}

// Why a name or sex word cannot go to the scorer as it is; empty when it can.
std::string word_fault(std::string_view word, Column column) {
    if (column == sex)
        for (const char c : word)
            if (platform::is_c_blank(c))
                return in_quotes(word) + " is more than one word, and the scorer reads the sex as one word";
    if (word.size() > longest_word)
        return in_quotes(word) + " is longer than the " + std::to_string(longest_word) +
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

// A row's fields in the known columns, trimmed; empty where the header has no such column.
struct RowFields {
    std::array<std::string_view, known_columns> field;
    std::string joined_name;  // the name's words joined with "_"
    std::size_t name_words = 0;

    RowFields(const Record& record, const Header& header) {
        for (std::size_t column = 0; column < known_columns; ++column) {
            const std::size_t index = header.index[column];
            if (header.found[column] && index < record.fields.size())
                field[column] = trimmed(record.fields[index]);
        }
        if (header.name_in_parts()) {
            add_words(without_formula_mark(field[first_name]), joined_name, name_words);
            add_words(without_formula_mark(field[last_name]), joined_name, name_words);
        } else {
            add_words(without_formula_mark(field[name]), joined_name, name_words);
        }
    }

    bool empty() const {
        for (const std::string_view text : field)
            if (!text.empty()) return false;
        return true;
    }
    bool without_results() const {
        for (const Column column : results)
            if (!field[column].empty()) return false;
        return true;
    }
};

}  // namespace

namespace {

// The seven words of a row; false with `err` naming the line and the column.
bool row_words(const Record& record, const Header& header, const RowFields& row,
               std::array<std::string, roster_columns>& words, std::string& err) {
    for (std::size_t column = 0; column < roster_columns; ++column) {
        std::string_view field = column == name ? std::string_view(row.joined_name) : row.field[column];
        if (column == sex) field = without_formula_mark(field);
        std::string fault;
        if (field.empty()) {
            fault = "the field is empty";
        } else if (column == name || column == sex) {
            fault = word_fault(field, static_cast<Column>(column));
            words[column] = field;
        } else if (const std::optional<std::string> number = whole_number(field)) {
            words[column] = *number;
        } else {
            fault = in_quotes(field) + " is not a whole number from -2147483648 to 2147483647";
        }
        if (!fault.empty()) {
            const Column shown =
                column == name && header.name_in_parts() ? first_name : static_cast<Column>(column);
            err = line_text(record.line) + ", " + column_text(header, record, header.index[shown]) + ": " +
                  fault + ".";
            return false;
        }
    }
    return true;
}

// Takes the row's person into `read`, or counts the row as left out; false with `err` naming the
// line and the column.
bool take_row(const Record& record, const Header& header, CsvRoster& read, std::string& err) {
    const RowFields row(record, header);
    if (row.empty()) return true;  // a blank row, or one of notes only
    if (row.name_words > 0 && row.without_results()) {
        if (read.rows_left_out++ == 0) {
            read.first_left_out_line = record.line;
            read.first_left_out_name = row.joined_name;
        }
        return true;
    }
    std::array<std::string, roster_columns> words;
    if (!row_words(record, header, row, words, err)) return false;
    if (row.name_words > 1 && read.names_joined++ == 0) {
        read.first_joined_line = record.line;
        read.first_joined_name = row.joined_name;
    }
    for (std::size_t column = 0; column < roster_columns; ++column) {
        read.roster += words[column];
        read.roster += column + 1 < roster_columns ? " " : "\r\n";
    }
    ++read.persons;
    return true;
}

// A count as a person reads it: whole below 100, else to two figures, with thousands separated.
std::string about(std::size_t count) {
    std::size_t unit = 1;
    while (count / unit >= 100) unit *= 10;
    std::string digits = std::to_string((count + unit / 2) / unit * unit);
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return digits;
}

// The first control character of the row, named by its line and column.
bool control_free(const Record& record, const Header& header, std::string& err) {
    for (std::size_t index = 0; index < record.fields.size(); ++index)
        if (const std::optional<Control> control = control_in(record.fields[index])) {
            err = line_text(record.line) + ", " + column_text(header, record, index) +
                  ": the field holds a control character (" + code_text(control->code) +
                  "), which no roster holds.";
            return false;
        }
    return true;
}

bool take_rows(std::string_view text, const Header& header, CsvRoster& read, std::string& err) {
    CsvRows rows(text, header.separator);
    std::optional<Record> row;
    for (;;) {
        if (!rows.next(&row, err)) return false;
        if (!row) return true;
        if (!control_free(*row, header, err)) return false;
        if (row->line <= header.line) {
            if (row->line < header.line && !is_blank_row(*row)) ++read.rows_above_header;
            continue;
        }
        if (!take_row(*row, header, read, err)) return false;
        if (read.roster.size() > roster_text_limit()) {
            err = line_text(row->line) +
                  ": the roster holds more persons than the window can keep between starts: about " +
                  about(read.persons - 1) + ".";
            return false;
        }
    }
}

}  // namespace

std::size_t roster_text_limit() { return settings_size_limit - 2; }

namespace {

std::string counted(std::size_t count, std::string_view one, std::string_view more) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : more);
}

}  // namespace

std::string csv_roster_notes(const CsvRoster& read) {
    std::string notes;
    const auto add = [&notes](const std::string& sentence) {
        notes += (notes.empty() ? "" : " ") + sentence;
    };
    if (read.encoding == CsvEncoding::windows_1252)
        add("The file is not UTF-8 text, so it was read as Windows-1252, in which spreadsheets save "
            "\"CSV\" in Western settings: please check that its accented letters look right.");
    if (read.rows_above_header > 0)
        add("The header row is on line " + std::to_string(read.header_line) + "; " +
            (read.rows_above_header == 1
                 ? std::string("the row above it was")
                 : "the " + std::to_string(read.rows_above_header) + " rows above it were") +
            " passed over.");
    if (read.names_joined > 0)
        add(counted(read.names_joined, "name", "names") + " of several words " +
            (read.names_joined == 1 ? "was" : "were") +
            " joined with \"_\", as the scorer reads a name as one word (the first: " +
            in_quotes(read.first_joined_name) + " on line " + std::to_string(read.first_joined_line) + ").");
    if (read.rows_left_out > 0)
        add(counted(read.rows_left_out, "row", "rows") + " with a name and no results " +
            (read.rows_left_out == 1 ? "was" : "were") +
            " left out (the first: " + in_quotes(read.first_left_out_name) + " on line " +
            std::to_string(read.first_left_out_line) + ").");
    return notes;
}

bool parse_roster_csv(std::string_view bytes, CsvRoster& read, std::string& err) {
    if (bytes.size() > roster_csv_size_limit) {
        err = "the file is larger than " + std::to_string(roster_csv_size_limit >> 20) +
              " MiB, the most read as a roster.";
        return false;
    }
    CsvRoster made;
    std::string text;
    if (!decode(bytes, text, made.encoding, err)) return false;
    end_lines_in_lf(text);
    const HeaderSearch search = find_header(text);
    if (!search.found) {
        // A control character in a file without a header says more: it is no text, or not in the
        // encoding it was read in.
        if (const std::optional<Control> control = control_in(text)) {
            const auto line =
                static_cast<std::size_t>(std::count(text.begin(), text.begin() + control->at, '\n'));
            err = line_text(line + 1) + ": the file holds a control character (" + code_text(control->code) +
                  "), which no roster holds; " + header_rule;
        } else {
            err = search.fault;
        }
        return false;
    }
    made.header_line = search.header.line;
    if (!take_rows(text, search.header, made, err)) return false;
    read = std::move(made);
    return true;
}

bool parse_roster_csv(std::string_view bytes, std::string& roster, std::string& err) {
    CsvRoster read;
    if (!parse_roster_csv(bytes, read, err)) return false;
    roster = std::move(read.roster);
    return true;
}

bool read_roster_csv(const std::filesystem::path& path, CsvRoster& read, std::string& err) {
    std::error_code failed;
    if (std::filesystem::is_regular_file(path, failed) &&
        std::filesystem::file_size(path, failed) > roster_csv_size_limit && !failed) {
        err = "Cannot read \"" + path.string() + "\": it is larger than " +
              std::to_string(roster_csv_size_limit >> 20) + " MiB, the most read as a roster.";
        return false;
    }
    std::string bytes;
    if (!platform::read_existing_file(path, roster_csv_size_limit, bytes, err)) return false;
    std::string why;
    if (parse_roster_csv(bytes, read, why)) return true;
    err = "Cannot take a roster from \"" + path.string() + "\": " + why;
    return false;
}

bool read_roster_csv(const std::filesystem::path& path, std::string& roster, std::string& err) {
    CsvRoster read;
    if (!read_roster_csv(path, read, err)) return false;
    roster = std::move(read.roster);
    return true;
}

}  // namespace fitness_scores
