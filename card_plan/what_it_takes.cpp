#include "card_plan/what_it_takes.h"

#include <algorithm>
#include <cmath>

namespace card_plan {

namespace {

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
[[nodiscard]] bool step_down(Search& search, std::int64_t& low, std::int64_t& high, RunOutcome& at_high) {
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
[[nodiscard]] bool step_up(Search& search, std::int64_t& low, std::int64_t& high, RunOutcome& at_high) {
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
           months_text(payment.outcome.months) + ", with " +
           (payment.outcome.interest == 0 ? std::string("no") : money_text(payment.outcome.interest)) +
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
    // A plan without interest says so, rather than "$0.00" of it and "$0.00 less".
    const std::string interest =
        larger.interest == 0 ? "it costs no interest" : "total interest " + money_text(larger.interest);
    if (!typed.pays_off()) return paid + "; " + interest + ".";
    // Odd budgets can take longer or cost more with a larger payment; the words follow the signs.
    const auto sooner = static_cast<std::int64_t>(typed.months) - static_cast<std::int64_t>(larger.months);
    const std::int64_t saved = typed.interest - larger.interest;
    const std::string when = sooner == 0  ? "no sooner"
                             : sooner > 0 ? months_text(static_cast<std::size_t>(sooner)) + " sooner"
                                          : months_text(static_cast<std::size_t>(-sooner)) + " later";
    const std::string cost = saved == 0  ? (larger.interest == 0 ? "" : ", no less")
                             : saved > 0 ? ", " + money_text(saved) + " less"
                                         : ", " + money_text(-saved) + " more";
    return paid + ", " + when + "; " + interest + cost + ".";
}

}  // namespace card_plan
