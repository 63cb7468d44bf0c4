/*
 * Reads and writes the card window's CSV. Parsing checks the size, drops a UTF-8 byte-order mark,
 * then split_file cuts the text into records with CsvSplitter once per separator and keeps the
 * separator whose first non-blank row names the most card columns. Rows after that header are
 * cards until a "Budget,Amount" row, and budget amounts after it. A header with a Use column marks
 * a saved file, whose texts are kept as they stand; otherwise take_card and take_budget pass each
 * field through card_text to get the engine's form. `file` is only assigned once every row has
 * been read, and card_file_csv writes the form that reads back to the same texts.
 */
#include "card_plan/card_file.h"

#include <array>
#include <cstdint>

#include "card_plan/what_it_takes.h"
#include "platform/c_blank.h"
#include "platform/file_replace.h"
#include "platform/plain_file.h"
#include "platform/utf8.h"

namespace card_plan {

namespace {

// The order is the saved header's order, and the index into column_words, column_spellings,
// Header's arrays and take_card's texts; column_count sizes them all, and loops from `name` skip
// Use.
enum Column : std::size_t { use, name, rate, debt, limit, column_count };

// The header as saved, and the names a message gives a column the header does not name.
constexpr std::array<std::string_view, column_count> column_words{"Use", "Name", "Interest", "Debt",
                                                                  "Max charge"};
// Used only in missing_columns, to list the headings that would have been taken for each column.
constexpr std::array<std::string_view, column_count> column_spellings{
    "Use", "Name, Card or Creditor", "Interest, Interest rate, Rate or APR", "Debt or Balance",
    "Max charge, Limit or Credit limit"};

// The order of the budget rows as card_file_csv writes them, and of the `amounts` arrays in
// take_budget and card_file_csv.
enum Budget : std::size_t { payment, priority, high_debts, budget_count };
constexpr std::array<std::string_view, budget_count> budget_words{
    "Payment per month", "Amount for high priority", "Amount for high debts"};

// A card's name, as the window keeps to it: one word the engine takes whole.
constexpr std::size_t longest_name = 1023;

// Strips is_c_blank bytes from both ends only; a field of blanks alone becomes empty, which is how
// blank fields and rows are recognised.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && platform::is_c_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && platform::is_c_blank(text.back())) text.remove_suffix(1);
    return text;
}

// `text` without blanks, in lower case: how headings and labels are matched.
std::string key_of(std::string_view text) {
    std::string key;
    // Only ASCII capitals are lowered and bytes of other characters pass unchanged, so "Max
    // Charge", "max charge" and "MAXCHARGE" all give "maxcharge".
    for (const char c : text)
        if (!platform::is_c_blank(c)) key += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return key;
}

// A heading that matches no spelling gives nothing, and map_header then ignores that column, so
// notes columns are allowed anywhere.
std::optional<Column> column_of(std::string_view heading) {
    static constexpr std::pair<std::string_view, Column> spellings[] = {
        {"use", use},          {"name", name},         {"card", name},       {"creditor", name},
        {"interest", rate},    {"interestrate", rate}, {"rate", rate},       {"apr", rate},
        {"debt", debt},        {"balance", debt},      {"maxcharge", limit}, {"limit", limit},
        {"creditlimit", limit}};
    const std::string key = key_of(heading);
    for (const auto& [spelling, column] : spellings)
        if (key == spelling) return column;
    return std::nullopt;
}

// One row of the file: its fields, and the line it begins on.
struct Record {
    // The 1-based line the row starts on; a quoted field with line ends makes the next row start
    // on a later line.
    std::size_t line = 0;
    std::vector<std::string> fields;
};

// Takes a CSV text apart into rows, with RFC 4180's quotes: a quoted field may hold the separator,
// line ends and doubled quotes, and blanks around the quotes are no part of it. Unquoted fields
// are kept as they stand, blanks and all, for the saved texts.
class CsvSplitter {
public:
    // Holds a view of `bytes` and its own position and line count, so the bytes must outlive it
    // and each splitter is used for one split only.
    CsvSplitter(std::string_view bytes, char separator) : bytes_(bytes), separator_(separator) {}

    // Every record has at least one field, and a trailing separator gives an empty last field:
    // "a,b," splits into "a", "b" and "". A final line feed ends the loop without adding an empty
    // record. On a fault, the records taken so far are left in `records`.
    [[nodiscard]] bool split(std::vector<Record>& records, std::string& err) {
        while (at_ < bytes_.size()) {
            Record record{line_, {}};
            for (bool more = true; more;) {
                record.fields.emplace_back();
                if (!take_field(record.fields.back(), err)) return false;
                // A field ends only at a separator, a line feed or the end of the text, so if it
                // did not stop at a separator, the record is complete.
                more = at_ < bytes_.size() && bytes_[at_] == separator_;
                if (at_ < bytes_.size()) ++at_;  // the separator, or the line feed
            }
            // Counts the line feed that ended the record; take_quoted already counted those inside
            // quotes.
            ++line_;
            records.push_back(std::move(record));
        }
        return true;
    }

private:
    // Leading spaces and tabs are skipped only to look for an opening quote; the tab is not
    // skipped when it is the separator. An unquoted field still starts at `at_`, so its leading
    // blanks are kept.
    bool take_field(std::string& field, std::string& err) {
        std::size_t start = at_;
        while (start < bytes_.size() && (bytes_[start] == ' ' || bytes_[start] == '\t') &&
               bytes_[start] != separator_)
            ++start;
        // A quote after blanks opens a quoted field, and the blanks before it are dropped.
        if (start < bytes_.size() && bytes_[start] == '"') {
            at_ = start + 1;
            return take_quoted(field, err);
        }
        std::size_t end = at_;
        while (end < bytes_.size() && bytes_[end] != separator_ && bytes_[end] != '\n') ++end;
        std::size_t text_end = end;
        // Drops the CR of a CR LF line end. A CR not followed by a line feed stays in the field,
        // and the `text_end > at_` check keeps an empty field from reaching back before its own
        // start.
        if (end < bytes_.size() && bytes_[end] == '\n' && text_end > at_ && bytes_[text_end - 1] == '\r')
            --text_end;
        field.assign(bytes_.substr(at_, text_end - at_));
        at_ = end;
        return true;
    }

    // Called with `at_` just past the opening quote. A doubled quote adds one quote and reading
    // goes on, so "a""b" gives a"b. Line feeds inside the quotes are counted so that later rows
    // keep their true line numbers, while a missing closing quote is reported at the line where
    // the field opened.
    bool take_quoted(std::string& field, std::string& err) {
        const std::size_t first_line = line_;
        for (;;) {
            const std::size_t quote = bytes_.find('"', at_);
            if (quote == std::string_view::npos) {
                err = "line " + std::to_string(first_line) +
                      ": a quoted field is not closed before the file ends.";
                return false;
            }
            for (std::size_t i = at_; i < quote; ++i) line_ += bytes_[i] == '\n' ? 1 : 0;
            field.append(bytes_.substr(at_, quote - at_));
            at_ = quote + 1;
            if (at_ >= bytes_.size() || bytes_[at_] != '"') break;
            field += '"';
            ++at_;
        }
        // Blanks between the closing quote and the separator or line end are not part of the
        // field.
        while (at_ < bytes_.size() && (bytes_[at_] == ' ' || bytes_[at_] == '\t') &&
               bytes_[at_] != separator_)
            ++at_;
        // Steps onto the LF of a CR LF, so the check below sees a line end.
        if (at_ + 1 < bytes_.size() && bytes_[at_] == '\r' && bytes_[at_ + 1] == '\n') ++at_;
        // After the closing quote only the end, a separator or a line end may follow; "ab"c is
        // refused.
        if (at_ >= bytes_.size() || bytes_[at_] == separator_ || bytes_[at_] == '\n') return true;
        err = "line " + std::to_string(line_) + ": a quoted field goes on after its closing quote.";
        return false;
    }

    std::string_view bytes_;
    char separator_;
    std::size_t at_ = 0;
    std::size_t line_ = 1;
};

// A row of separators alone, such as ",,,", is blank too.
bool is_blank_record(const Record& record) {
    for (const std::string& field : record.fields)
        if (!trimmed(field).empty()) return false;
    return true;
}

// A short row reads as empty in the columns it lacks, rather than failing.
std::string field_at(const Record& record, std::size_t index) {
    return index < record.fields.size() ? record.fields[index] : std::string();
}

// Whether the row begins the budget: "Budget" and "Amount", and nothing else.
bool is_budget_heading(const Record& record) {
    // Trailing empty fields are allowed, so a spreadsheet's "Budget,Amount,," still begins the
    // budget.
    if (record.fields.size() < 2 || key_of(record.fields[0]) != "budget" ||
        key_of(record.fields[1]) != "amount")
        return false;
    for (std::size_t i = 2; i < record.fields.size(); ++i)
        if (!trimmed(record.fields[i]).empty()) return false;
    return true;
}

}  // namespace

namespace {

// Where each column stands in a row, and its heading as the file writes it.
struct Header {
    // The line of the header row, used in missing_columns' message.
    std::size_t line = 0;
    std::size_t record = 0;  // its index among the records
    // For each column, the position of its field in a row; empty when the header does not name it.
    std::array<std::optional<std::size_t>, column_count> index;
    // The trimmed heading as the file spells it, used in each field's message, such as column
    // "APR".
    std::array<std::string, column_count> shown;
    std::size_t card_columns = 0;  // how many of name, rate, debt and limit it names
};

// The header is the first non-blank record. A heading that matches no spelling is skipped, while
// two headings for one column are refused: "Card" and "Name" both mean the name.
bool map_header(const std::vector<Record>& records, Header& header, std::string& err) {
    while (header.record < records.size() && is_blank_record(records[header.record])) ++header.record;
    if (header.record == records.size()) {
        // The last line the file has, blank as all before it.
        err = "line " + std::to_string(records.empty() ? 1 : records.back().line) +
              ": the file holds no header row naming the cards' columns.";
        return false;
    }
    // The records' order stays fixed from here on: parse_card_file reads the rows after index
    // `header.record`.
    const Record& record = records[header.record];
    header.line = record.line;
    for (std::size_t i = 0; i < record.fields.size(); ++i) {
        const std::optional<Column> column = column_of(record.fields[i]);
        if (!column) continue;
        if (header.index[*column]) {
            err = "line " + std::to_string(record.line) + ": the header row names the column \"" +
                  std::string(trimmed(record.fields[i])) + "\" twice, as the column for the card's " +
                  std::string(column_words[*column]) + ".";
            return false;
        }
        header.index[*column] = i;
        header.shown[*column] = trimmed(record.fields[i]);
        if (*column != use) ++header.card_columns;
    }
    return true;
}

// Lists each of the four card columns the header lacks, joined by "; ". Use is never listed,
// because the loop starts at `name`.
std::string missing_columns(const Header& header) {
    std::string missing;
    for (std::size_t column = name; column < column_count; ++column)
        if (!header.index[column])
            missing += std::string(missing.empty() ? "" : "; ") + "the " + std::string(column_words[column]) +
                       " (" + std::string(column_spellings[column]) + ")";
    return "line " + std::to_string(header.line) + ": the header row does not name " + missing +
           ". It must name the card's name, interest rate, debt and limit, separated by commas, "
           "semicolons or tabs.";
}

// The file's rows and header, with the separator that makes the header name the most columns: a
// fault after the header is that separator's, whichever comes first with another.
bool split_file(std::string_view bytes, std::vector<Record>& records, Header& header, std::string& err) {
    // The most card columns named so far; it starts empty so that the first separator is kept even
    // when it names none.
    std::optional<std::size_t> best_columns;
    bool taken = false;  // the best separator's rows and header read, `err` unset
    // Only a strictly larger count replaces the kept separator, so ties go to the earlier one.
    // Example: "Name;APR;Debt;Limit" gives comma 0 columns (one heading, "name;apr;debt;limit"),
    // semicolon 4, tab 0, so the semicolon wins.
    for (const char separator : {',', ';', '\t'}) {
        std::vector<Record> split;
        Header mapped;
        std::string fault;
        const bool whole = CsvSplitter(bytes, separator).split(split, fault);
        std::string header_fault;
        // The header is mapped even when the split failed partway, from the records read before
        // the fault, so a faulty file can still win the separator choice.
        const bool named = map_header(split, mapped, header_fault);
        const std::size_t columns = named ? mapped.card_columns : 0;
        if (best_columns && columns <= *best_columns) continue;
        best_columns = columns;
        records = std::move(split);
        header = std::move(mapped);
        taken = whole && named;
        // The split's fault is reported before the header's, since a failed split may have cut the
        // header short.
        if (!taken) err = !whole ? fault : header_fault;
    }
    if (!taken) return false;
    // All four card columns must be present; Use is optional. Later code relies on this when it
    // dereferences their indexes in has_card.
    if (header.card_columns < column_count - 1) {
        err = missing_columns(header);
        return false;
    }
    return true;
}

}  // namespace

namespace {

// Whether valid UTF-8 `text` holds a space of any kind: the window's check of a name before GO
// refuses them all, a no-break space pasted from a spreadsheet as well.
bool has_space(std::string_view text) {
    static constexpr std::string_view wide_spaces[] = {"\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80",
                                                       "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF",
                                                       "\xE2\x81\x9F", "\xE3\x80\x80"};
    for (const char c : text)
        if (platform::is_c_blank(c)) return true;
    for (const std::string_view space : wide_spaces)
        if (text.find(space) != std::string_view::npos) return true;
    for (char last = '\x80'; last <= '\x8A'; ++last)  // U+2000 to U+200A
        if (text.find(std::string("\xE2\x80") + last) != std::string_view::npos) return true;
    return false;
}

// A field as it is shown in a message: cut after some 40 bytes, at a character's start.
std::string quoted(std::string_view text) {
    // Fields of up to 40 bytes are shown whole.
    std::size_t cut = text.size();
    if (cut > 40) {
        // Moves back over continuation bytes (10xxxxxx) so the cut never splits a character; a
        // 50-byte ASCII field shows its first 40 bytes and then "...".
        cut = 40;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    }
    // Appended, not prefixed: MinGW's GCC 12 takes a prefix for an overlapping copy and warns.
    std::string shown(1, '"');
    shown.append(text.substr(0, cut)).append(cut < text.size() ? "...\"" : "\"");
    return shown;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Digits, with a point and more digits or not, at least one digit in all: "1500", "19.99", ".5".
bool is_plain_decimal(std::string_view text) {
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + 1);
    for (const std::string_view part : {whole, fraction})
        for (const char c : part)
            if (!is_digit(c)) return false;
    return !whole.empty() || !fraction.empty();
}

// The whole dollars without the thousands' commas, when they stand as commas do: "1,500" or
// "12,345,678", never "1,50" or ",500".
std::optional<std::string> without_grouping(std::string_view whole) {
    if (whole.find(',') == std::string_view::npos) return std::string(whole);
    std::string digits;
    for (std::size_t group = 0; !whole.empty(); ++group) {
        const std::size_t comma = whole.find(',');
        const std::string_view part = whole.substr(0, comma);
        if (part.empty() || part.size() > 3 || (group > 0 && part.size() != 3)) return std::nullopt;
        digits += part;
        if (comma == std::string_view::npos) break;
        whole.remove_prefix(comma + 1);
        if (whole.empty()) return std::nullopt;
    }
    return digits;
}

}  // namespace

namespace {

// An amount as a spreadsheet formats money, as the engine reads it: "$1,500.00" gives "1500.00",
// "-$25" and "($25)" give "-25". Nothing when it is no amount.
std::optional<std::string> plain_amount(std::string_view text) {
    bool negative = false;
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
        negative = true;
        text = trimmed(text.substr(1, text.size() - 2));
    }
    // Does nothing once the value is negative, so one minus sign only: "(-25)" keeps "-25", which
    // is_plain_decimal refuses.
    const auto take_sign = [&] {
        if (negative || text.empty() || (text.front() != '-' && text.front() != '+')) return;
        negative = text.front() == '-';
        text.remove_prefix(1);
    };
    take_sign();
    if (!text.empty() && text.front() == '$') text = trimmed(text.substr(1));
    take_sign();
    const std::size_t point = text.find('.');
    const std::optional<std::string> whole = without_grouping(text.substr(0, point));
    if (!whole) return std::nullopt;
    std::string amount = *whole;
    if (point != std::string_view::npos) amount += text.substr(point);
    if (!is_plain_decimal(amount)) return std::nullopt;
    return (negative ? "-" : "") + amount;
}

// A rate as a spreadsheet formats a percentage, as the engine reads it: "19.99%" gives "19.99".
std::optional<std::string> plain_rate(std::string_view text) {
    if (!text.empty() && text.back() == '%') text = trimmed(text.substr(0, text.size() - 1));
    const bool signed_ = !text.empty() && (text.front() == '-' || text.front() == '+');
    if (!is_plain_decimal(text.substr(signed_ ? 1 : 0))) return std::nullopt;
    return std::string(text);
}

// The field of a spreadsheet's card as the engine reads it, or why it cannot be.
bool card_text(Column column, std::string_view field, std::string& text, std::string& fault) {
    field = trimmed(field);
    if (field.empty()) {
        fault = "the field is empty";
    } else if (column == name) {
        if (has_space(field))
            fault = quoted(field) + " is more than one word, and the planner takes a card's name as one word";
        else if (field.size() > longest_name)
            fault = quoted(field) + " is longer than the " + std::to_string(longest_name) +
                    " bytes a card's name may have";
        else
            text = field;
    } else if (column == rate) {
        const std::optional<std::string> plain = plain_rate(field);
        if (plain) text = *plain;
        // Clearing it on success is what makes the return value true for a valid rate.
        fault = plain ? "" : quoted(field) + " is not an interest rate in percent, such as 19.99 or 19.99%";
    } else {
        const std::optional<std::string> plain = plain_amount(field);
        if (!plain)
            fault = quoted(field) + " is not an amount of dollars, such as 1500.00 or $1,500.00";
        else if (!engine_cents(*plain))
            fault = quoted(field) + " is more than the planner's largest amount, $21474836.47";
        else
            text = *plain;
    }
    return fault.empty();
}

std::string at(const Record& record, std::string_view column) {
    return "line " + std::to_string(record.line) + ", column \"" + std::string(column) + "\": ";
}

}  // namespace

namespace {

// Returns whether the field is understood, and sets `ticked` either way; a field that is empty or
// only blanks counts as No. Matching goes through key_of, so "YES" and "True" count, but "Y" does
// not.
bool ticked_of(std::string_view field, bool& ticked) {
    const std::string key = key_of(field);
    ticked = key == "yes" || key == "true" || key == "1";
    return ticked || key.empty() || key == "no" || key == "false" || key == "0";
}

bool take_card(const Record& record, const Header& header, CardRow& row, std::string& err) {
    const bool saved = header.index[use].has_value();
    // Indexed by Column; Use has no text, since its field sets `row.ticked`.
    std::array<std::string*, column_count> texts{nullptr, &row.name, &row.rate, &row.debt, &row.limit};
    for (std::size_t column = 0; column < column_count; ++column) {
        if (!header.index[column]) continue;
        const std::string field = field_at(record, *header.index[column]);
        std::string fault;
        // UTF-8 is checked before anything else in every column, saved or not.
        if (!platform::is_utf8(field))
            fault = "the field is not UTF-8 text; please save the file as CSV in UTF-8";
        else if (column == use && !ticked_of(field, row.ticked))
            fault = quoted(trimmed(field)) + " is neither Yes nor No";
        else if (column != use && saved)
            *texts[column] = field;
        else if (column != use)
            card_text(static_cast<Column>(column), field, *texts[column], fault);
        if (!fault.empty()) {
            err = at(record, header.shown[column]) + fault + ".";
            return false;
        }
    }
    // Without a Use column, every card read is ticked.
    row.ticked = row.ticked || !saved;
    return true;
}

// The label is matched by key, so case and blanks don't matter; fields after the amount are
// ignored. An unsaved amount is read as a debt is, and a saved one is kept as it stands.
bool take_budget(const Record& record, bool saved, CardFile& file, std::string& err) {
    const std::string label = key_of(field_at(record, 0));
    std::optional<std::string>* amounts[] = {&file.payments, &file.high_priority, &file.high_debts};
    for (std::size_t budget = 0; budget < budget_count; ++budget) {
        if (label != key_of(budget_words[budget])) continue;
        // Each amount may appear only once, so a second "Payment per month" row is refused.
        if (amounts[budget]->has_value()) {
            err = "line " + std::to_string(record.line) + ": the budget names \"" +
                  std::string(budget_words[budget]) + "\" twice.";
            return false;
        }
        const std::string field = field_at(record, 1);
        std::string amount = field;  // as it stands in a saved file
        std::string fault;
        if (!platform::is_utf8(field))
            fault = "the field is not UTF-8 text; please save the file as CSV in UTF-8";
        else if (!saved)
            card_text(debt, field, amount, fault);
        if (!fault.empty()) {
            err = at(record, "Amount") + fault + ".";
            return false;
        }
        *amounts[budget] = std::move(amount);
        return true;
    }
    err = at(record, "Budget") + quoted(trimmed(field_at(record, 0))) +
          " is none of \"Payment per month\", " +
          "\"Amount for high priority\" and \"Amount for high debts\".";
    return false;
}

// Whether a spreadsheet's row is a card: anything in the card's four columns. Other rows hold only
// notes, or nothing.
bool has_card(const Record& record, const Header& header) {
    for (std::size_t column = name; column < column_count; ++column)
        if (!trimmed(field_at(record, *header.index[column])).empty()) return true;
    return false;
}

}  // namespace

// The header, then a row per card, then, when there are any amounts, a blank line, "Budget,Amount"
// and a row per amount present. parse_card_file skips the blank line and is_budget_heading then
// starts the budget.
std::string card_file_csv(const CardFile& file) {
    std::string text;
    const auto add = [&text](std::string_view field, char after) {
        // Quoting is needed for any separator the reader tries, a quote, a line end, or a blank at
        // either end; an empty field is written bare.
        const bool plain =
            field.find_first_of(",;\t\"\r\n") == std::string_view::npos &&
            (field.empty() || (!platform::is_c_blank(field.front()) && !platform::is_c_blank(field.back())));
        if (plain) {
            text += field;
        } else {
            text += '"';
            // Each quote is doubled: a"b is written as "a""b".
            for (const char c : field) text += c == '"' ? std::string("\"\"") : std::string(1, c);
            text += '"';
        }
        // '\n' stands for the row's end, written as CR LF.
        text += after == '\n' ? std::string_view("\r\n") : std::string_view(&after, 1);
    };
    for (std::size_t column = 0; column < column_count; ++column)
        add(column_words[column], column + 1 < column_count ? ',' : '\n');
    for (const CardRow& row : file.rows) {
        // "Yes" or "No" keeps every saved row from being blank, so even an empty card row reads
        // back and the row count is kept.
        add(row.ticked ? "Yes" : "No", ',');
        for (const std::string* field : {&row.name, &row.rate, &row.debt}) add(*field, ',');
        add(row.limit, '\n');
    }
    const std::optional<std::string>* amounts[] = {&file.payments, &file.high_priority, &file.high_debts};
    // With no amounts, the file ends with the last card row's CR LF and has no budget part.
    if (!file.payments && !file.high_priority && !file.high_debts) return text;
    text += "\r\nBudget,Amount\r\n";
    for (std::size_t budget = 0; budget < budget_count; ++budget) {
        if (!amounts[budget]->has_value()) continue;
        add(budget_words[budget], ',');
        add(**amounts[budget], '\n');
    }
    return text;
}

bool write_card_file(const std::filesystem::path& path, const CardFile& file, std::string& err) {
    // The whole text is built before anything is written.
    return platform::replace_file(path, card_file_csv(file), platform::Whose::person, err);
}

// Any fault returns before `file` is assigned, so it is left untouched.
bool parse_card_file(std::string_view bytes, CardFile& file, std::string& err) {
    if (bytes.size() > card_file_size_limit) {
        err = "the file has " + std::to_string(bytes.size()) + " bytes, more than the " +
              std::to_string(card_file_size_limit) + " read as a list of cards.";
        return false;
    }
    // The mark is dropped after the size check, so it counts toward the limit.
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    std::vector<Record> records;
    Header header;
    if (!split_file(bytes, records, header, err)) return false;
    const bool saved = header.index[use].has_value();
    CardFile read;
    bool in_budget = false;
    // Blank rows are skipped anywhere after the header. Once the budget has begun, every later row
    // is a budget row, so a second "Budget,Amount" row is refused as an unknown label.
    for (std::size_t i = header.record + 1; i < records.size(); ++i) {
        const Record& record = records[i];
        if (is_blank_record(record)) continue;
        if (!in_budget && is_budget_heading(record)) {
            in_budget = true;
        } else if (in_budget) {
            if (!take_budget(record, saved, read, err)) return false;
        } else if (saved || has_card(record, header)) {
            if (read.rows.size() == card_file_rows) {
                err = "line " + std::to_string(record.line) + ": the file has more than " +
                      std::to_string(card_file_rows) + " cards, and the window holds " +
                      std::to_string(card_file_rows) + ".";
                return false;
            }
            // The row is added before it is filled in; on a fault, all of `read` is discarded.
            if (!take_card(record, header, read.rows.emplace_back(), err)) return false;
        }
    }
    file = std::move(read);
    return true;
}

bool read_card_file(const std::filesystem::path& path, CardFile& file, std::string& err) {
    std::optional<std::string> bytes;
    if (!platform::read_small_file(path, card_file_size_limit, &bytes, err)) return false;
    // A successful read with no bytes is reported as a missing file.
    if (!bytes) {
        err = "Cannot read \"" + path.string() + "\": there is no such file.";
        return false;
    }
    std::string why;
    if (parse_card_file(*bytes, file, why)) return true;
    err = "Cannot take the cards from \"" + path.string() + "\": " + why;
    return false;
}

}  // namespace card_plan
