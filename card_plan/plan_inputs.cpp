#include "card_plan/plan_inputs.h"

#include <cstdint>
#include <optional>

#include "card_plan/what_it_takes.h"

namespace card_plan {

namespace {

std::string money_text(std::int64_t cents) {
    std::string text = "$";
    text += hundredths_text(cents);
    return text;
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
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

std::string card_line(const CardInputs& card) {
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

std::string amount_text(std::string_view typed) {
    const std::optional<std::int64_t> cents = engine_cents(typed);
    if (!cents) return std::string(trimmed(typed));
    if (says_exactly(typed, *cents)) return money_text(*cents);
    return money_text(*cents) + " (typed " + std::string(trimmed(typed)) + ", planned with " +
           hundredths_text(*cents) + ")";
}

std::vector<std::string> input_lines(const PlanInputs& inputs) {
    std::vector<std::string> lines;
    for (const CardInputs& card : inputs.cards) lines.push_back(card_line(card));
    lines.push_back("Payment per month: " + amount_text(inputs.payment));
    lines.push_back("Amount for high priority: " + amount_text(inputs.priority));
    lines.push_back("Amount for high debts: " + amount_text(inputs.high_debts));
    return lines;
}

std::string negative_payment_reason(const Plan& plan, const PlanInputs& inputs) {
    if (!pays_negative(plan)) return {};
    const auto payment = engine_cents(inputs.payment);
    const auto priority = engine_cents(inputs.priority);
    const auto high_debts = engine_cents(inputs.high_debts);
    std::string why;
    if (payment && priority && high_debts && *priority + *high_debts > *payment)
        why = " The two kept amounts (" + money_text(*priority) + " for high priority and " +
              money_text(*high_debts) + " for high debts) add up to more than the payment of " +
              money_text(*payment) + ", so the rest shared out each month is negative.";
    for (const CardInputs& card : inputs.cards) {
        const auto debt = engine_cents(card.debt);
        if (debt && *debt < 0) why += " " + card.name + "'s debt is negative.";
    }
    bool limit = at_limit(payment) || at_limit(priority) || at_limit(high_debts);
    for (const CardInputs& card : inputs.cards) limit = limit || at_limit(engine_cents(card.debt));
    if (limit) why += " An amount is at the planner's largest, $21474836.47, where its sums no longer fit.";
    if (why.empty()) why = " The planner's sharing rules give a negative share this time.";
    return "This plan pays negative amounts, which no card can take." + why;
}

}  // namespace card_plan
