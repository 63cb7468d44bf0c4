#include "card_engine/simulation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace mervak {

namespace {

// Every sum goes through these: the engine's cents are 64-bit, and a value that would still leave
// that range ends the run instead of wrapping around.
[[noreturn]] void out_of_range() { throw RunError("an amount grew beyond the 64-bit range of cents"); }

Cents add(Cents a, Cents b) {
    Cents sum;
    if (__builtin_add_overflow(a, b, &sum)) out_of_range();
    return sum;
}

Cents sub(Cents a, Cents b) {
    Cents difference;
    if (__builtin_sub_overflow(a, b, &difference)) out_of_range();
    return difference;
}

Cents mul(Cents a, Cents b) {
    Cents product;
    if (__builtin_mul_overflow(a, b, &product)) out_of_range();
    return product;
}

// Truncated toward zero; NaN and anything outside the 64-bit range end the run.
//
// A plain conversion truncates by switching the x87 unit to truncation and back for every value,
// and each switch stalls the pipeline until the unit has settled: that made the passes cost five
// times what they must. Rounding to a whole number in the unit's current mode (one instruction:
// this file is built without math errno, so llrint needs no library call) and then stepping one
// toward zero where that went past the value gives the same whole number in any rounding mode.
// Beyond 2^62 the rounding could reach 2^63, which has no 64-bit value; the plain conversion
// takes those.
Cents truncate(long double value) {
    if (!(value >= -0x1p62L && value < 0x1p62L)) {
        if (!(value >= -0x1p63L && value < 0x1p63L)) out_of_range();
        return static_cast<Cents>(value);
    }
    const Cents whole = std::llrint(value);
    const long double rounded = static_cast<long double>(whole);  // exact below 2^64
    if (value >= 0) return whole - (rounded > value ? 1 : 0);
    return whole + (rounded < value ? 1 : 0);
}

// Whole-number quotient of a top-up; a weight of 0 gives a top-up of 0.
Cents top_up(Cents interest, Cents weight, Cents pool) {
    if (weight == 0) return 0;
    if (weight == -1 && interest == std::numeric_limits<Cents>::min()) out_of_range();
    return mul(interest / weight, pool);
}

// One walk over the list. Returns whether it changed any payment or the main pool, or found a
// reserved pool not yet empty: otherwise the next pass would repeat it exactly.
bool run_pass(CardList& cards, Month& month, Cents& main_pool, Cents& priority_pool, Cents& high_debt_pool) {
    const Cents main_pool_before = main_pool;
    bool changed = priority_pool != 0 || high_debt_pool != 0;
    Cents weight = month.interest;
    month.remaining_debt = month.total_debt;
    for (Card& card : cards) {
        if (card.debt == 0) {
            weight = sub(weight, card.interest);
            continue;
        }
        // In extended precision with the quotient taken first, like the interest: where the exact
        // share is a hair from a whole cent, this decides the cent. The last card with debt (and
        // interest) meets a weight equal to its interest and so takes all that is left, truncation
        // remainders included.
        const Cents share =
            weight == 0
                ? main_pool
                : truncate(static_cast<long double>(main_pool) *
                           (static_cast<long double>(card.interest) / static_cast<long double>(weight)));
        weight = sub(weight, card.interest);
        main_pool = sub(main_pool, share);
        Cents payment = add(card.payment, share);
        if (card.priority && card.debt > payment && priority_pool != 0) {
            const Cents amount = top_up(card.interest, month.priority_weight, priority_pool);
            month.priority_weight = sub(month.priority_weight, card.interest);
            priority_pool = sub(priority_pool, amount);
            payment = add(payment, amount);
        }
        if (card.high_debt && card.debt > payment && high_debt_pool != 0) {
            const Cents amount = top_up(card.interest, month.high_debt_weight, high_debt_pool);
            month.high_debt_weight = sub(month.high_debt_weight, card.interest);
            high_debt_pool = sub(high_debt_pool, amount);
            payment = add(payment, amount);
        }
        if (payment > card.debt) {
            main_pool = add(main_pool, sub(payment, card.debt));
            payment = card.debt;
        }
        changed = changed || payment != card.payment;
        card.payment = payment;
        month.remaining_debt = sub(month.remaining_debt, payment);
    }
    // What a reserved pool could not hand out flows back into the main pool.
    main_pool = add(main_pool, high_debt_pool);
    high_debt_pool = 0;
    main_pool = add(main_pool, priority_pool);
    priority_pool = 0;
    return changed || main_pool != main_pool_before;
}

}  // namespace

Month open_month(CardList& cards) {
    Month month;
    for (Card& card : cards) {
        card.payment = 0;
        // Extended precision in the order rate ÷ 1200, × debt, + 0.5: where the exact value is a
        // hair from a half cent, this order and precision decide the cent.
        card.interest = card.debt == 0 ? 0
                                       : truncate(static_cast<long double>(card.debt) *
                                                      (static_cast<long double>(card.rate) / 1200.0L) +
                                                  0.5L);
        card.priority = card.interest > priority_threshold;
        card.high_debt = card.debt > high_debt_threshold;  // judged before this month's interest

        month.interest = add(month.interest, card.interest);
        card.debt = add(card.debt, card.interest);
        month.total_debt = add(month.total_debt, card.debt);
        if (card.high_debt) month.high_debt_weight = add(month.high_debt_weight, card.interest);
        if (card.priority) month.priority_weight = add(month.priority_weight, card.interest);
    }
    return month;
}

std::int64_t pass_cost(const CardList& cards) {
    return std::max<std::int64_t>(1, static_cast<std::int64_t>(cards.size()));
}

void share_out(CardList& cards, const Budget& budget, Month& month, std::int64_t card_visit_allowance) {
    Cents main_pool = sub(budget.monthly, add(budget.priority, budget.high_debt));  // may be negative
    Cents priority_pool = budget.priority;
    Cents high_debt_pool = budget.high_debt;
    month.remaining_debt = month.total_debt;
    const bool passes_run = month.total_debt != 0 &&
                            (main_pool > pass_threshold || budget.high_debt != 0 || budget.priority != 0);
    if (passes_run) {
        const std::int64_t cost = pass_cost(cards);
        for (;;) {
            if (card_visit_allowance < cost) {
                throw RunError("the passes do not come to an end (" + std::to_string(card_visit_cap) +
                               " card visits, the most a run may make)");
            }
            card_visit_allowance -= cost;
            const bool changed = run_pass(cards, month, main_pool, priority_pool, high_debt_pool);
            ++month.passes;
            if (month.remaining_debt == 0 || main_pool <= pass_threshold || !changed) break;
        }
    }
    month.main_pool = main_pool;
    // Each debt is lowered by its payment after the month's report; make sure it can be before
    // anything of the month is written.
    for (const Card& card : cards) static_cast<void>(sub(card.debt, card.payment));
}

Month simulate_month(CardList& cards, const Budget& budget, std::int64_t card_visit_allowance) {
    Month month = open_month(cards);
    share_out(cards, budget, month, card_visit_allowance);
    return month;
}

Cents gainway(const Budget& budget, const Month& month) {
    const Cents paid = sub(budget.monthly, month.main_pool);
    return sub(paid, month.interest);
}

bool covers_interest(const Budget& budget, const Month& month) { return gainway(budget, month) >= 0; }

bool settle_month(CardList& cards) {
    bool changed = false;
    for (Card& card : cards) {
        changed = changed || card.payment != card.interest;
        card.debt -= card.payment;  // share_out made sure this fits
    }
    return changed;
}

}  // namespace mervak
