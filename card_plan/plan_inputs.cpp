#include "card_plan/plan_inputs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <system_error>

#include "platform/c_blank.h"

namespace card_plan {

namespace {

std::string money_text(std::int64_t cents) {
    std::string text = "$";
    text += hundredths_text(cents);
    return text;
}

using platform::is_c_blank;

// A card name is one word of at most 1023 characters; the engine itself takes longer ones, up to its
// word limit, but the window keeps to what a name is.
constexpr std::size_t longest_name = 1023;

// Without the blanks that the engine skips around an item. Other blanks (a no-break space pasted
// with a number, say) are part of the item for the engine and spoil it.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_c_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_c_blank(text.back())) text.remove_suffix(1);
    return text;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::size_t digits_from(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && is_digit(text[end])) ++end;
    return end - at;
}

// The engine reads numbers in the standard formatted-input form; we accept its plain decimal
// spelling only (no hexadecimal, infinity or nan, which nobody means in a money box): a sign,
// digits with a decimal point, an exponent.
bool is_decimal_number(std::string_view text) {
    std::size_t at = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    const std::size_t whole = digits_from(text, at);
    at += whole;
    std::size_t fraction = 0;
    if (at < text.size() && text[at] == '.') {
        fraction = digits_from(text, at + 1);
        at += 1 + fraction;
    }
    if (whole == 0 && fraction == 0) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        const std::size_t exponent = digits_from(text, at);
        if (exponent == 0) return false;
        at += exponent;
    }
    return at == text.size();
}

// Whether a decimal number (without its sign) beyond a double's range is too large rather than too
// small: the power of ten of its first significant digit is above zero.
bool beyond_largest(std::string_view text) {
    std::int64_t power = -1;
    std::size_t at = 0;
    bool significant = false;
    for (; at < text.size() && is_digit(text[at]); ++at) {
        significant = significant || text[at] != '0';
        if (significant) ++power;
    }
    if (at < text.size() && text[at] == '.')
        for (++at; at < text.size() && is_digit(text[at]); ++at) {
            if (significant) continue;
            significant = text[at] != '0';
            --power;
        }
    if (at < text.size()) {  // the exponent, kept within what decides
        const bool negative = text[at + 1] == '-';
        std::int64_t exponent = 0;
        for (at += text[at + 1] == '+' || negative ? 2 : 1; at < text.size(); ++at)
            exponent = std::min<std::int64_t>(exponent * 10 + (text[at] - '0'), 1'000'000);
        power += negative ? -exponent : exponent;
    }
    return power > 0;
}

// The value the engine reads from a plain decimal number, with a decimal point whatever the
// locale: beyond a double's range an infinity, below it zero.
double decimal_value(std::string_view text) {
    const bool negative = text.front() == '-';
    if (text.front() == '+' || negative) text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range)
        value = beyond_largest(text) ? HUGE_VAL : 0.0;
    else if (error != std::errc() || end != text.data() + text.size())
        value = 0;  // not reached for a plain decimal number
    return negative ? -value : value;
}

// The engine turns dollars into cents in extended precision (long double here) and truncates;
// cents beyond 32 bits would wrap around in the engine.
std::optional<std::int64_t> cents_of(double value) {
    const long double cents = static_cast<long double>(value) * 100.0L;
    if (!(cents > -2147483649.0L && cents < 2147483648.0L)) return std::nullopt;
    return static_cast<std::int64_t>(std::trunc(cents));
}

// Whether the decimal `text` stands exactly for `cents`: its digits, read without any binary
// fraction, are those of the cents with nothing beyond the second decimal.
bool says_exactly(std::string_view text, std::int64_t cents) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.find_first_of("eE") != std::string_view::npos) {
        // Rare in a money box; read as the engine does, then judged by the two-decimal text.
        const auto read = engine_cents(text);
        return read == cents && text.find('.') == std::string_view::npos;
    }
    std::string digits;
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    while (fraction.size() > 2 && fraction.back() == '0') fraction.remove_suffix(1);
    if (fraction.size() > 2) return false;
    std::string all = std::string(whole) + std::string(fraction) + std::string(2 - fraction.size(), '0');
    const std::size_t first = all.find_first_not_of('0');
    all = first == std::string::npos ? "0" : all.substr(first);
    const std::int64_t magnitude = cents < 0 ? -cents : cents;
    return all == std::to_string(magnitude) && (negative == (cents < 0) || cents == 0);
}

std::string card_line(const CardRow& card) {
    return card.name + ": " + std::string(trimmed(card.rate)) + " % a year, debt " + amount_text(card.debt) +
           ", limit " + amount_text(card.limit);
}

bool pays_negative(const Plan& plan) {
    for (const CardMonth& line : plan.lines)
        if (line.payment.kind() == Hundredths::Kind::finite && line.payment.value() < 0) return true;
    return false;
}

bool at_limit(const std::optional<std::int64_t>& cents) {
    return cents && (*cents >= largest_cents || *cents <= -largest_cents - 1);
}

}  // namespace

bool goes_to_engine(std::string_view typed, Entry entry, std::string& err) {
    const auto wrong = [&err](const char* what) {
        err = what;
        return false;
    };
    const std::string_view text = trimmed(typed);
    if (text.empty()) return wrong("is empty");
    if (entry == Entry::name) {
        if (std::any_of(text.begin(), text.end(), [](char c) { return is_c_blank(c); }))
            return wrong("has a space in it");
        if (text.size() > longest_name) return wrong("is too long");
        return true;
    }
    if (!is_decimal_number(text)) return wrong("does not hold a number");
    const double value = decimal_value(text);
    if (!std::isfinite(value)) return wrong("holds a number that is too large");
    // -1 makes the engine print help into a console window nobody reads and wait for another answer.
    if (value == -1.0) return wrong("holds -1, which is not allowed");
    if (entry == Entry::dollars && !cents_of(value))
        return wrong("holds an amount that is too large (at most 21474836.47 dollars)");
    return true;
}

std::optional<std::int64_t> engine_cents(std::string_view typed) {
    const std::string_view text = trimmed(typed);
    if (!is_decimal_number(text)) return std::nullopt;
    return cents_of(decimal_value(text));
}

std::string cents_answer(std::int64_t cents) {
    const std::int64_t magnitude = cents < 0 ? -cents : cents;
    std::string text = cents < 0 ? "-" : "";
    text += std::to_string(magnitude / 100);
    if (magnitude % 100 == 0) return text;
    const std::int64_t part = magnitude % 100;
    return text + "." + (part < 10 ? "0" : "") + std::to_string(part) + "5";
}

bool with_payment(std::string_view answers, std::string_view payment, std::string& changed,
                  std::string& err) {
    // The last three lines are the budget; the stream ends with a line end.
    std::size_t line_starts[3] = {};
    std::size_t found = 0;
    std::size_t end = answers.size();
    if (end > 0 && answers[end - 1] == '\n') --end;
    for (std::size_t at = end; at > 0 && found < 3; --at)
        if (answers[at - 1] == '\n') line_starts[found++] = at;
    if (found < 2 || (found == 2 && line_starts[1] == 0)) {
        err = "The plan's answers have no monthly amount to change.";
        return false;
    }
    const std::size_t start = found == 3 ? line_starts[2] : 0;
    const std::size_t stop = line_starts[1];  // the priority amount's line starts here
    const std::string_view old_line = answers.substr(start, stop - start);
    const std::string_view line_end = old_line.size() >= 2 && old_line.substr(old_line.size() - 2) == "\r\n"
                                          ? std::string_view("\r\n")
                                          : std::string_view("\n");
    changed.assign(answers.substr(0, start));
    changed.append(payment).append(line_end).append(answers.substr(stop));
    return true;
}

std::string answer_stream(const PlanInputs& inputs) {
    std::string bytes;
    const auto add_line = [&bytes](std::string_view text) { bytes.append(text).append("\r\n"); };
    const auto ticked = std::count_if(inputs.rows.begin(), inputs.rows.end(),
                                      [](const CardRow& card) { return card.ticked; });
    add_line(std::to_string(ticked));
    for (const CardRow& card : inputs.rows)
        if (card.ticked)
            for (const std::string* text : {&card.name, &card.rate, &card.debt, &card.limit}) add_line(*text);
    // The engine asks for the priority amount before the high-debt amount.
    for (const std::string* text : {&inputs.payments, &inputs.high_priority, &inputs.high_debts})
        add_line(*text);
    return bytes;
}

std::string amount_text(std::string_view typed) {
    const std::optional<std::int64_t> cents = engine_cents(typed);
    if (!cents) return std::string(trimmed(typed));
    if (says_exactly(typed, *cents)) return money_text(*cents);
    return money_text(*cents) + " (typed " + std::string(trimmed(typed)) + ", planned with " +
           hundredths_text(*cents) + ")";
}

std::vector<std::string> input_lines(const PlanInputs& inputs) {
    std::vector<std::string> lines;
    for (const CardRow& card : inputs.rows)
        if (card.ticked) lines.push_back(card_line(card));
    lines.push_back("Payment per month: " + amount_text(inputs.payments));
    lines.push_back("Amount for high priority: " + amount_text(inputs.high_priority));
    lines.push_back("Amount for high debts: " + amount_text(inputs.high_debts));
    return lines;
}

std::string negative_payment_reason(const Plan& plan, const PlanInputs& inputs) {
    if (!pays_negative(plan)) return {};
    const auto payment = engine_cents(inputs.payments);
    const auto priority = engine_cents(inputs.high_priority);
    const auto high_debts = engine_cents(inputs.high_debts);
    std::string why;
    if (payment && priority && high_debts && *priority + *high_debts > *payment)
        why = " The two kept amounts (" + money_text(*priority) + " for high priority and " +
              money_text(*high_debts) + " for high debts) add up to more than the payment of " +
              money_text(*payment) + ", so the rest shared out each month is negative.";
    bool limit = at_limit(payment) || at_limit(priority) || at_limit(high_debts);
    for (const CardRow& card : inputs.rows) {
        if (!card.ticked) continue;
        const auto debt = engine_cents(card.debt);
        if (debt && *debt < 0) why += " " + card.name + "'s debt is negative.";
        limit = limit || at_limit(debt);
    }
    if (limit) why += " An amount is at the planner's largest, $21474836.47, where its sums no longer fit.";
    if (why.empty()) why = " The planner's sharing rules give a negative share this time.";
    return "This plan pays negative amounts, which no card can take." + why;
}

}  // namespace card_plan
