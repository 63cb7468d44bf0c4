#include "card_plan/plan_report.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/c_blank.h"
#include "platform/plain_file.h"

namespace card_plan {

namespace {

constexpr std::string_view header_line = "       CardName\t     Debt\t Interest\t(% of Int):\t   Paying HP";
constexpr std::string_view never_pays_off_start =
    "Sorry, but you will never pay it off at this rate. Interest ";

// The columns' widths in the engine's formats ("% 9.02f" and the like).
constexpr std::size_t name_width = 15;
constexpr std::size_t money_width = 9;
constexpr std::size_t share_width = 6;
constexpr std::size_t accumulated_width = 8;
constexpr std::size_t average_width = 5;
constexpr std::size_t total_debt_width = 15;
constexpr std::size_t gainway_width = 8;
constexpr std::size_t never_pays_off_width = 7;

std::string_view without_leading_blanks(std::string_view text) {
    std::size_t first = 0;
    while (first < text.size() && text[first] == ' ') ++first;
    return text.substr(first);
}

// `text` right-aligned in `width` columns, never cut, as printf's "%<width>s" prints it.
bool is_padded(std::string_view field, std::string_view text, std::size_t width) {
    const std::size_t padding = text.size() < width ? width - text.size() : 0;
    return field.size() == padding + text.size() && field.substr(padding) == text &&
           field.find_first_not_of(' ') >= padding;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Reads a number of the form the engine prints with "%<width>.02f" (`blank` false) or
// "% <width>.02f" (`blank` true): a sign only when negative (or a blank in its place), the
// integer digits without leading zeros, two decimals; "inf" after the sign only where a quotient
// is printed. The field must be padded exactly as printf pads it.
[[nodiscard]] bool read_number(std::string_view field, std::size_t width, bool blank, bool quotient,
                               Hundredths& number) {
    const std::string_view token = without_leading_blanks(field);
    const bool negative = !token.empty() && token.front() == '-';
    const std::string_view magnitude = token.substr(negative ? 1 : 0);
    // Printf puts the blank of the blank flag before the digits and pads before that.
    const std::size_t printed = token.size() + (blank && !negative ? 1 : 0);
    const std::size_t padding = printed < width ? width - printed : 0;
    if (field.size() != padding + printed) return false;
    if (quotient && magnitude == "inf") {
        number = {0, negative ? Hundredths::Kind::negative_infinity : Hundredths::Kind::infinity};
        return true;
    }
    const std::size_t point = magnitude.size() < 4 ? std::string_view::npos : magnitude.size() - 3;
    if (point == std::string_view::npos || magnitude[point] != '.') return false;
    if (magnitude.front() == '0' && point != 1) return false;
    // Eighteen digits never pass the range; only longer numbers are checked digit by digit.
    const bool may_overflow = magnitude.size() > 19;
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < magnitude.size(); ++i) {
        if (i == point) continue;
        if (!is_digit(magnitude[i])) return false;
        const auto digit = static_cast<std::uint64_t>(magnitude[i] - '0');
        if (may_overflow &&
            value > (static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) - digit) / 10)
            return false;
        value = value * 10 + digit;
    }
    // The lowest three values of the range stand for the other kinds; no report comes near them.
    if (negative && value > static_cast<std::uint64_t>(-Hundredths::lowest)) return false;
    if (negative && value == 0) {
        number = {0, Hundredths::Kind::negative_zero};
    } else {
        const auto signed_value = static_cast<std::int64_t>(value);
        number = {negative ? -signed_value : signed_value, Hundredths::Kind::finite};
    }
    return true;
}

[[nodiscard]] bool read_money(std::string_view field, std::size_t width, bool blank, Hundredths& number) {
    return read_number(field, width, blank, false, number);
}

// Splits `line` at its tabs into exactly `count` parts.
template <std::size_t count>
[[nodiscard]] bool split_tabs(std::string_view line, std::string_view (&parts)[count]) {
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) return false;
        parts[i] = line.substr(0, tab);
        line.remove_prefix(tab + 1);
    }
    parts[count - 1] = line;
    return line.find('\t') == std::string_view::npos;
}

[[nodiscard]] bool strip_prefix(std::string_view& text, std::string_view prefix) {
    if (text.substr(0, prefix.size()) != prefix) return false;
    text.remove_prefix(prefix.size());
    return true;
}

[[nodiscard]] bool add(std::int64_t a, std::int64_t b, std::int64_t& sum) {
    return !__builtin_add_overflow(a, b, &sum);
}

// The hundredths of a number as sums take it: a negative zero is zero; an infinity has none.
std::optional<std::int64_t> finite_value(const Hundredths& number) {
    switch (number.kind()) {
        case Hundredths::Kind::finite:
            return number.value();
        case Hundredths::Kind::negative_zero:
            return 0;
        default:
            return std::nullopt;
    }
}

// Takes a report apart line by line, from bytes in memory or from a file read piece by piece: a
// long report is tens of megabytes, which need not be held beside the plan made of it.
class ReportReader {
public:
    ReportReader(std::string_view bytes, Plan& plan, std::string& err)
        : rest_(bytes), size_(bytes.size()), plan_(plan), err_(err) {}
    ReportReader(platform::PlainFileReader& file, std::size_t piece_size, Plan& plan, std::string& err)
        : file_(&file),
          piece_size_(std::max<std::size_t>(piece_size, 1)),
          size_(file.size_when_opened()),
          plan_(plan),
          err_(err) {}

    bool read() {
        plan_ = Plan{};
        if (at_end()) {
            number_ = 1;
            return fail("the report is empty, so the planner wrote nothing");
        }
        std::string_view line;
        if (!next_line(line)) return false;
        if (line != header_line)
            return fail("this is not the header line that the planner's report begins with");
        if (at_end())
            return fail("the report ends after its header, so the planner stopped before the first month");
        const std::uint64_t first_month_at = taken_;
        while (!at_end()) {
            if (!read_separator()) return false;
            if (!next_line(line)) return false;
            if (line.substr(0, never_pays_off_start.size()) == never_pays_off_start)
                return read_never_pays_off(line);
            if (!read_month(line)) return false;
            if (plan_.months.size() == 1) make_room(taken_ - first_month_at);
        }
        return check_paid_off();
    }

    /// Whether the file could not be read to its end, and why (`read_error`); the reading then
    /// stops as at the file's end.
    bool read_failed() const { return read_failed_; }
    const std::string& read_error() const { return read_error_; }

private:
    bool fail(const std::string& what) {
        err_ = "line " + std::to_string(number_) + ": " + what + ".";
        return false;
    }

    // Whether every byte has been taken: none in hand and none more in the file.
    bool at_end() { return rest_.empty() && !fetch(); }

    // Adds the file's next piece to the bytes in hand; false at its end or on a read error.
    bool fetch() {
        if (file_ == nullptr) return false;
        // The line begun stays, moved to the front once; a line longer than the room doubles it.
        const std::size_t kept = rest_.size();
        if (kept > 0 && rest_.data() != piece_.data()) std::memmove(piece_.data(), rest_.data(), kept);
        if (piece_.size() < kept + piece_size_)
            piece_.resize(std::max(2 * piece_.size(), kept + piece_size_));
        std::size_t got = 0;
        const bool read = file_->read(piece_.data() + kept, piece_.size() - kept, got, read_error_);
        if (!read || got == 0) {
            read_failed_ = !read;
            file_ = nullptr;
            rest_ = std::string_view(piece_.data(), kept);
            return false;
        }
        rest_ = std::string_view(piece_.data(), kept + got);
        return true;
    }

    // The next line without its line end, which must be the one that the first line has.
    bool next_line(std::string_view& line) {
        ++number_;
        std::size_t end = rest_.find('\n');
        while (end == std::string_view::npos) {
            const std::size_t searched = rest_.size();
            if (!fetch()) break;
            end = rest_.find('\n', searched);
        }
        if (rest_.empty()) return fail("the report ends here, in the middle of a month");
        if (end == std::string_view::npos)
            return fail("this line has no line end, so the report is cut short");
        line = rest_.substr(0, end);
        rest_.remove_prefix(end + 1);
        taken_ += end + 1;
        const bool has_cr = !line.empty() && line.back() == '\r';
        if (number_ == 1) crlf_ = has_cr;
        if (has_cr != crlf_)
            return fail(crlf_ ? "this line ends in a bare line feed, the lines before it in CR LF"
                              : "this line ends in CR LF, the lines before it in a bare line feed");
        if (has_cr) line.remove_suffix(1);
        return true;
    }

    // Later months print no wider than the first as a rule, as its debts are the largest; so its
    // length gives room for the rest of the report in one allocation rather than in many that copy
    // (a long plan has hundreds of thousands of card lines).
    void make_room(std::uint64_t first_month_length) {
        if (first_month_length == 0 || size_ <= taken_) return;
        const std::uint64_t months = (size_ - taken_) / first_month_length + 2;
        plan_.months.reserve(std::size_t(months + months / 8));
        plan_.lines.reserve(std::size_t(months + months / 8) * plan_.cards.size());
    }

    bool read_separator() {
        for (int i = 0; i < 2; ++i) {
            std::string_view line;
            if (!next_line(line)) return false;
            if (!line.empty()) return fail("an empty line should stand here, before the next month");
        }
        return true;
    }

    bool read_never_pays_off(std::string_view line) {
        Hundredths interest;
        if (!read_money(line.substr(never_pays_off_start.size()), never_pays_off_width, false, interest))
            return fail(
                "the never-pays-off line does not end in the month's interest as the planner prints it");
        if (!at_end()) {
            ++number_;
            return fail("the report goes on after the never-pays-off line, which ends it");
        }
        plan_.never_pays_off = interest;
        return true;
    }

    bool read_month(std::string_view line) {
        const bool first = plan_.months.empty();
        std::size_t card = 0;
        while (line.substr(0, 16) != "Total Interest: ") {
            if (!first && card == plan_.cards.size())
                return fail("this month has more card lines than the first month");
            if (!read_card_line(line, first, card)) return false;
            ++card;
            if (!next_line(line)) return false;
        }
        if (card != plan_.cards.size()) return fail("this month has fewer card lines than the first month");
        return read_totals(line);
    }

    bool read_card_line(std::string_view line, bool first, std::size_t card) {
        std::string_view parts[5];
        if (!split_tabs(line, parts))
            return fail("this is not a card line: it should have five columns separated by tabs");
        const std::string_view name = without_leading_blanks(parts[0]);
        if (name.empty() || !is_padded(parts[0], name, name_width))
            return fail("the card's name is not right-aligned in 15 columns");
        for (const char c : name)
            if (platform::is_c_blank(c) || c == '\0') return fail("the card's name holds a blank");
        if (first) {
            plan_.cards.emplace_back(name);
        } else if (plan_.cards[card] != name) {
            return fail("card " + std::to_string(card + 1) + " has a name other than in the first month");
        }
        CardMonth month;
        std::string_view share = parts[3];
        std::string_view payment = parts[4];
        if (!read_money(parts[1], money_width, true, month.debt))
            return fail("the Debt column holds no amount");
        if (!read_money(parts[2], money_width, true, month.interest))
            return fail("the Interest column holds no amount");
        if (!strip_prefix(share, "(%") || share.size() < 2 || share.substr(share.size() - 2) != "):" ||
            !read_number(share.substr(0, share.size() - 2), share_width, true, true, month.share))
            return fail("the share of interest is not written as (% number):");
        if (payment.size() < 3 || payment[payment.size() - 3] != ' ')
            return fail("the Paying column is not followed by the two markers");
        const char h = payment[payment.size() - 2];
        const char p = payment[payment.size() - 1];
        if ((h != 'H' && h != ' ') || (p != 'P' && p != ' '))
            return fail("the markers are neither H and P nor blanks");
        month.high_debt = h == 'H';
        month.priority = p == 'P';
        if (!read_money(payment.substr(0, payment.size() - 3), money_width, true, month.payment))
            return fail("the Paying column holds no amount");
        plan_.lines.push_back(month);
        return true;
    }

    bool read_totals(std::string_view line) {
        MonthTotals totals;
        std::string_view first[3];
        if (!split_tabs(line, first) || !strip_prefix(first[0], "Total Interest: ") ||
            !strip_prefix(first[1], "Accumulated Interest: ") ||
            !strip_prefix(first[2], "Average Interest: "))
            return fail(
                "this is not the first totals line (Total Interest, Accumulated Interest, Average Interest)");
        if (!read_money(first[0], money_width, true, totals.interest))
            return fail("Total Interest is not an amount");
        if (!read_money(first[1], accumulated_width, true, totals.accumulated))
            return fail("Accumulated Interest is not an amount");
        if (!read_number(first[2], average_width, true, true, totals.average))
            return fail("Average Interest is not a number");
        if (!next_line(line)) return false;
        std::string_view second[4];
        if (!split_tabs(line, second) || !strip_prefix(second[0], "Total Debt: ") ||
            !strip_prefix(second[1], "       Total Gainway: ") || !second[2].empty() ||
            !strip_prefix(second[3], "Sequence:"))
            return fail("this is not the second totals line (Total Debt, Total Gainway, Sequence)");
        if (!read_money(second[0], total_debt_width, true, totals.total_debt))
            return fail("Total Debt is not an amount");
        if (!read_money(second[1], gainway_width, true, totals.gainway))
            return fail("Total Gainway is not an amount");
        if (second[3] != std::to_string(plan_.months.size() + 1))
            return fail("the Sequence should be " + std::to_string(plan_.months.size() + 1) +
                        ", the number of this month");
        plan_.months.push_back(totals);
        return true;
    }

    // A run that pays off ends after the month whose payments take the whole debt; a report that
    // ends after any other month was cut short (the planner stopped at one of its bounds, or the
    // file was written over).
    bool check_paid_off() {
        const std::size_t last = plan_.months.size() - 1;
        std::int64_t paid = 0;
        for (std::size_t card = 0; card < plan_.cards.size(); ++card) {
            const auto payment = finite_value(plan_.line(last, card).payment);
            if (!add(paid, *payment, paid))
                return fail("the month's payments add up beyond the range of a sum");
        }
        const auto debt = finite_value(plan_.months[last].total_debt);
        if (*debt != paid) {
            std::int64_t left = 0;
            if (__builtin_sub_overflow(*debt, paid, &left)) left = *debt;
            return fail("the report ends after month " + std::to_string(last + 1) + " with " +
                        hundredths_text(left) +
                        " still owed, so the planner stopped before the plan was complete");
        }
        return true;
    }

    // The bytes in hand not yet taken: all of them in memory, or the rest of the file's piece.
    std::string_view rest_;
    platform::PlainFileReader* file_ = nullptr;  // where more bytes come from, until its end
    std::size_t piece_size_ = 0;
    std::string piece_;
    bool read_failed_ = false;
    std::string read_error_;
    std::uint64_t size_ = 0;   // of the whole report, as far as known beforehand
    std::uint64_t taken_ = 0;  // bytes before rest_
    Plan& plan_;
    std::string& err_;
    std::size_t number_ = 0;  // of the line last read
    bool crlf_ = false;
};

}  // namespace

std::string hundredths_text(std::int64_t value) {
    // In unsigned arithmetic, where the magnitude of the smallest value fits.
    const bool negative = value < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string text = negative ? "-" : "";
    text += std::to_string(magnitude / 100);
    text += magnitude % 100 < 10 ? ".0" : ".";
    text += std::to_string(magnitude % 100);
    return text;
}

std::string Hundredths::text() const {
    switch (kind()) {
        case Kind::negative_zero:
            return "-0.00";
        case Kind::infinity:
            return "inf";
        case Kind::negative_infinity:
            return "-inf";
        case Kind::finite:
            break;
    }
    return hundredths_text(value());
}

double Hundredths::to_double() const {
    switch (kind()) {
        case Kind::infinity:
            return std::numeric_limits<double>::infinity();
        case Kind::negative_infinity:
            return -std::numeric_limits<double>::infinity();
        case Kind::negative_zero:
            return -0.0;
        case Kind::finite:
            break;
    }
    return static_cast<double>(value()) / 100.0;
}

bool parse_report(std::string_view bytes, Plan& plan, std::string& err) {
    if (bytes.size() > report_size_limit) {
        err = "the report is larger than " + std::to_string(report_size_limit) +
              " bytes, more than the planner writes.";
        return false;
    }
    return ReportReader(bytes, plan, err).read();
}

bool read_report(const std::filesystem::path& path, Plan& plan, std::string& err) {
    // Pieces small enough to stay in the processor's cache, large enough to be few.
    return read_report_in_pieces(path, 256 << 10, plan, err);
}

bool read_report_in_pieces(const std::filesystem::path& path, std::size_t piece_size, Plan& plan,
                           std::string& err) {
    platform::PlainFileReader file;
    if (!file.open_existing(path, report_size_limit, err)) return false;
    std::string why;
    ReportReader reader(file, piece_size, plan, why);
    const bool parsed = reader.read();
    if (reader.read_failed()) {
        err = reader.read_error();
        return false;
    }
    if (!parsed) {
        err = "The report \"" + path.string() + "\" is not as the planner writes it: " + why;
        return false;
    }
    return true;
}

bool summarize(const Plan& plan, PlanSummary& summary, std::string& err) {
    summary = PlanSummary{};
    for (const CardMonth& line : plan.lines) {
        const auto payment = finite_value(line.payment);
        if (!payment || !add(summary.total_paid, *payment, summary.total_paid)) {
            err = "The payments of the plan add up beyond the range of a sum.";
            return false;
        }
    }
    for (std::size_t card = 0; card < plan.cards.size(); ++card) {
        std::optional<std::size_t> paid_off_in = 0;
        for (std::size_t month = plan.month_count(); month-- > 0;) {
            const CardMonth& line = plan.line(month, card);
            if (finite_value(line.debt) == 0) continue;
            // A card paid off stays in the list owing 0; the last month it owed something is the
            // one whose payment took all of it, if any did.
            if (line.debt.kind() != Hundredths::Kind::finite ||
                line.debt.value() != finite_value(line.payment))
                paid_off_in = std::nullopt;
            else
                paid_off_in = month + 1;
            break;
        }
        summary.paid_off_in.push_back(paid_off_in);
    }
    return true;
}

}  // namespace card_plan
