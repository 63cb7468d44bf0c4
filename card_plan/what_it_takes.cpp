#include "card_plan/what_it_takes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace mervak_win {

namespace {

bool is_engine_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string months_text(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " month" : " months");
}

// Appended rather than "$" + text, which g++ 12 warns about wrongly (-Wrestrict) when inlined.
std::string dollars_text(std::int64_t dollars) {
    std::string text = "$";
    text += std::to_string(dollars);
    return text;
}

std::string money_text(std::int64_t hundredths) {
    std::string text = "$";
    text += hundredths_text(hundredths);
    return text;
}

// Whole dollars at or below `cents`, also for negative amounts.
std::int64_t whole_dollars_below(std::int64_t cents) {
    return cents >= 0 ? cents / 100 : -((-cents + 99) / 100);
}

// Whole dollars at or above `cents`.
std::int64_t whole_dollars_above(std::int64_t cents) { return -whole_dollars_below(-cents); }

// The search's runs, each at a payment in whole dollars and counted.
struct Search {
    const std::string& answers;
    const EngineRun& run;
    PayingPayment& result;
    std::string& err;

    bool at(std::int64_t dollars, RunOutcome& outcome) {
        std::string changed;
        if (!with_payment(answers, std::to_string(dollars), changed, err)) return false;
        ++result.runs;
        return run(changed, outcome, err);
    }

    void found(std::int64_t dollars, const RunOutcome& outcome) {
        result.found = true;
        result.dollars = dollars;
        result.outcome = outcome;
    }
};

// From `high`, which pays off, down in growing steps to a payment that does not: `low`. False
// when a run failed; `low` == `high` when every payment down to the lowest pays off.
bool step_down(Search& search, std::int64_t& low, std::int64_t& high, RunOutcome& at_high) {
    for (std::int64_t step = 1;; step *= 2) {
        const std::int64_t next = std::max(high - step, -largest_whole_dollars);
        RunOutcome outcome;
        if (!search.at(next, outcome)) return false;
        if (!outcome.pays_off()) {
            low = next;
            return true;
        }
        high = next;
        at_high = outcome;
        if (next == -largest_whole_dollars) {
            low = high;
            return true;
        }
    }
}

// From `low`, which does not pay off, up in growing steps to a payment below the largest that does.
bool step_up(Search& search, std::int64_t& low, std::int64_t& high, RunOutcome& at_high) {
    for (std::int64_t step = 1; low + step < high; step *= 2) {
        RunOutcome outcome;
        if (!search.at(low + step, outcome)) return false;
        if (outcome.pays_off()) {
            high = low + step;
            at_high = outcome;
            return true;
        }
        low += step;
    }
    return true;
}

}  // namespace

std::optional<std::int64_t> engine_cents(std::string_view text) {
    while (!text.empty() && is_engine_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_engine_blank(text.back())) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Out of range: from_chars leaves the value alone where the engine's reading gives an
    // infinity or a zero; neither is an amount the window sends.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    const long double cents = static_cast<long double>(value) * 100.0L;
    if (!(cents > -2147483649.0L && cents < 2147483648.0L)) return std::nullopt;
    return static_cast<std::int64_t>(std::trunc(cents));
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

RunOutcome outcome_of(const Plan& plan) {
    RunOutcome outcome;
    outcome.end = plan.never_pays_off ? RunOutcome::End::never_pays_off : RunOutcome::End::paid_off;
    outcome.months = plan.month_count();
    outcome.interest = plan.months.empty() ? 0 : plan.months.back().accumulated.value();
    if (plan.never_pays_off) outcome.failing_interest = plan.never_pays_off->value();
    outcome.total_debts.reserve(plan.months.size());
    for (const MonthTotals& month : plan.months) outcome.total_debts.push_back(month.total_debt.value());
    return outcome;
}

bool find_paying_payment(const std::string& answers, std::int64_t typed_cents,
                         std::optional<std::int64_t> interest_cents, const EngineRun& run,
                         PayingPayment& result, std::string& err) {
    result = {};
    Search search{answers, run, result, err};
    // A plan pays off only where a month's payments cover its interest: the payment that covers
    // the month that failed is the likeliest answer, and tried first.
    std::int64_t low =
        std::clamp(interest_cents ? whole_dollars_above(*interest_cents) : whole_dollars_below(typed_cents),
                   -largest_whole_dollars, largest_whole_dollars);
    std::int64_t high = low;
    RunOutcome at_high;
    if (!search.at(low, at_high)) return false;
    if (at_high.pays_off()) {
        if (!step_down(search, low, high, at_high)) return false;
        if (low == high) {  // no payment within the limits fails: the lowest is X
            search.found(high, at_high);
            return true;
        }
    } else {
        // The largest payment first: where it does not pay off, nothing does.
        if (low == largest_whole_dollars) return true;
        high = largest_whole_dollars;
        if (!search.at(high, at_high)) return false;
        if (!at_high.pays_off()) return true;
        if (!step_up(search, low, high, at_high)) return false;
    }
    // `low` does not pay off and `high` does, both run; each step keeps it so.
    while (high - low > 1) {
        const std::int64_t middle = low + (high - low) / 2;
        RunOutcome at_middle;
        if (!search.at(middle, at_middle)) return false;
        if (at_middle.pays_off()) {
            high = middle;
            at_high = at_middle;
        } else {
            low = middle;
        }
    }
    search.found(high, at_high);
    return true;
}

bool run_what_if(const std::string& answers, std::int64_t typed_cents, std::int64_t extra_dollars,
                 const EngineRun& run, WhatIf& result, std::string& err) {
    result = {};
    result.extra_dollars = extra_dollars;
    const std::int64_t cents = typed_cents + extra_dollars * 100;
    if (extra_dollars < 0 || extra_dollars > largest_whole_dollars || cents > largest_cents) {
        result.outcome.end = RunOutcome::End::beyond_limits;
        result.outcome.why =
            "the payment would be more than the largest amount the planner holds, $21474836.47";
        return true;
    }
    std::string changed;
    return with_payment(answers, cents_answer(cents), changed, err) && run(changed, result.outcome, err);
}

std::string paying_payment_sentence(const PayingPayment& payment) {
    if (!payment.found)
        return "No monthly payment up to " + dollars_text(largest_whole_dollars) +
               ", the most the planner takes, pays it off.";
    return "It pays off from " + dollars_text(payment.dollars) + " a month: in " +
           months_text(payment.outcome.months) + ", with " + money_text(payment.outcome.interest) +
           " interest.";
}

std::string what_if_sentence(const RunOutcome& typed, const WhatIf& what_if,
                             std::optional<CalendarMonth> run) {
    const std::string start = "With " + dollars_text(what_if.extra_dollars) + " more a month: ";
    const RunOutcome& larger = what_if.outcome;
    if (larger.end == RunOutcome::End::beyond_limits) return start + "no plan, as " + larger.why + ".";
    if (!larger.pays_off()) return start + "it still never pays off.";
    std::string paid = start + "paid off in " + months_text(larger.months);
    if (run && larger.months > 0) paid += ", in " + month_text(plan_month(*run, larger.months));
    if (!typed.pays_off()) return paid + "; total interest " + money_text(larger.interest) + ".";
    // Odd budgets can take longer or cost more with a larger payment; the words follow the signs.
    const auto sooner = static_cast<std::int64_t>(typed.months) - static_cast<std::int64_t>(larger.months);
    const std::int64_t saved = typed.interest - larger.interest;
    const std::string when = sooner == 0  ? "no sooner"
                             : sooner > 0 ? months_text(static_cast<std::size_t>(sooner)) + " sooner"
                                          : months_text(static_cast<std::size_t>(-sooner)) + " later";
    const std::string cost = saved >= 0 ? money_text(saved) + " less" : money_text(-saved) + " more";
    return paid + ", " + when + "; total interest " + money_text(larger.interest) + ", " + cost + ".";
}

}  // namespace mervak_win
