#pragma once
// One month of the payoff: interest on every card, then the monthly amount shared out over the
// cards in passes, from a main pool and two reserved pools.

#include <cstdint>

#include "card_engine/card.h"

namespace mervak {

/// A card qualifies for the priority pool when its month's interest is above this.
inline constexpr Cents priority_threshold = 500;
/// A card qualifies for the high-debt pool when its debt before the month's interest is above this.
inline constexpr Cents high_debt_threshold = 50000;
/// Another pass runs only while the main pool is above this after a pass.
inline constexpr Cents pass_threshold = 500;
/// Card visits (passes times cards) that a whole run may make: a pass walks every card, so this
/// bounds the time the passes cost (about 20 ns a visit in a Release build, 0.2 s in all) however
/// many cards the list holds. Real plans make far fewer (bench/mervak_plans_bench measures them);
/// only passes that never settle (a negative debt or rate, or shares that truncate to nothing
/// while capped cards keep handing money back) come near it.
inline constexpr std::int64_t card_visit_cap = 10'000'000;

/// What one month computed, for its report block and the never-pays-off test.
struct Month {
    Cents interest = 0;          // sum of the cards' interest this month
    Cents total_debt = 0;        // sum of the debts after interest, before payments
    Cents priority_weight = 0;   // interest of the priority cards, lowered by their top-ups
    Cents high_debt_weight = 0;  // interest of the high-debt cards, lowered by their top-ups
    Cents main_pool = 0;         // what the passes left of the main pool
    Cents remaining_debt = 0;    // total debt minus the month's payments
    int passes = 0;
};

/// Starts a month: every payment to 0, each card's interest (debt × rate ÷ 1200 + 0.5, truncated
/// toward zero, in extended precision) and flags, the interest added to each debt, and the
/// month's sums. Throws RunError when an amount leaves the 64-bit range.
Month open_month(CardList& cards);

/// Fills the three pools and runs the passes that share them out, leaving each card's payment
/// (never more than its debt) and the month's main pool and remaining debt in `month`.
///
/// Passes also end when one changes no payment and no pool, since the next would be the same; a
/// card with debt reached while the interest weight is 0 receives the rest of the main pool, and
/// a top-up whose weight is 0 is 0. Throws RunError when an amount leaves the 64-bit range or
/// when another pass would take the month's passes times cards (at least 1) beyond
/// `card_visit_allowance`, what the run has left of card_visit_cap.
void share_out(CardList& cards, const Budget& budget, Month& month,
               std::int64_t card_visit_allowance = card_visit_cap);

/// open_month and share_out: the month up to its report.
Month simulate_month(CardList& cards, const Budget& budget,
                     std::int64_t card_visit_allowance = card_visit_cap);

/// What one pass of a month costs against card_visit_cap: the cards it walks, at least 1.
std::int64_t pass_cost(const CardList& cards);

/// The never-pays-off test: what the month paid out covers its interest.
bool covers_interest(const Budget& budget, const Month& month);

/// What the month's payments take off the debts beyond the interest.
Cents gainway(const Budget& budget, const Month& month);

/// Ends a month: lowers each debt by its payment. Returns whether any debt differs from what it
/// was when the month started (some payment differs from its card's interest); when none does,
/// the next month repeats this one exactly.
bool settle_month(CardList& cards);

}  // namespace mervak
