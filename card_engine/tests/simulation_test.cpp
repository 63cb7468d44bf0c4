// One month of the payoff at its thresholds and corners: a table of card lists and budgets, and
// what the month makes of them.

#include "card_engine/simulation.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace mervak {
namespace {

struct CardSetup {
    Cents debt;
    double rate;
};

struct CardOutcome {
    Cents interest;
    bool high_debt;
    bool priority;
    Cents payment;
};

struct MonthCase {
    const char* name;
    std::vector<CardSetup> cards;
    Budget budget;
    std::vector<CardOutcome> outcomes;
    Cents main_pool;  // what the passes left
    int passes;
    bool covers_interest;
};

void PrintTo(const MonthCase& month, std::ostream* out) { *out << month.name; }

class OneMonth : public ::testing::TestWithParam<MonthCase> {};

TEST_P(OneMonth, PaysTheCardsSo) {
    const MonthCase& expected = GetParam();
    CardList cards;
    for (const CardSetup& setup : expected.cards) {
        Card card;
        card.name = "card" + std::to_string(cards.size() + 1);
        card.debt = setup.debt;
        card.rate = setup.rate;
        cards.push_back(card);
    }

    const Month month = simulate_month(cards, expected.budget);

    ASSERT_EQ(cards.size(), expected.outcomes.size());
    Cents payments = 0;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        SCOPED_TRACE(cards[i].name);
        EXPECT_EQ(cards[i].interest, expected.outcomes[i].interest);
        EXPECT_EQ(cards[i].high_debt, expected.outcomes[i].high_debt);
        EXPECT_EQ(cards[i].priority, expected.outcomes[i].priority);
        EXPECT_EQ(cards[i].payment, expected.outcomes[i].payment);
        EXPECT_EQ(cards[i].debt, expected.cards[i].debt + expected.outcomes[i].interest);
        payments += cards[i].payment;
    }
    EXPECT_EQ(month.main_pool, expected.main_pool);
    EXPECT_EQ(month.passes, expected.passes);
    EXPECT_EQ(covers_interest(expected.budget, month), expected.covers_interest);
    EXPECT_EQ(month.remaining_debt, month.total_debt - payments);
    if (month.passes > 0) {
        EXPECT_EQ(expected.budget.monthly - month.main_pool, payments);  // no money is lost or made
    }
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, OneMonth,
    ::testing::Values(
        // debt × rate ÷ 1200 + 0.5, truncated: 10000 × 5 % = 500, 10020 × 5 % = 501.
        MonthCase{"interest_500_is_not_priority", {{10000, 60}}, {}, {{500, false, false, 0}}, 0, 0, false},
        MonthCase{"interest_501_is_priority", {{10020, 60}}, {}, {{501, false, true, 0}}, 0, 0, false},
        MonthCase{"debt_50000_before_interest_is_not_high_debt",
                  {{50000, 12}},
                  {},
                  {{500, false, false, 0}},
                  0,
                  0,
                  false},
        MonthCase{"debt_50001_before_interest_is_high_debt",
                  {{50001, 12}},
                  {},
                  {{500, true, false, 0}},
                  0,
                  0,
                  false},
        // The second card takes a tenth of the interest weight and is capped in the first pass: it
        // gives back what it cannot take, which leaves 500 or 501 in the main pool.
        MonthCase{"main_pool_500_after_a_pass_ends_the_passes",
                  {{1000000, 12}, {10000, 120}},
                  {126499, 0, 0},
                  {{10000, true, true, 114999}, {1000, false, true, 11000}},
                  500,
                  1,
                  true},
        MonthCase{"main_pool_501_after_a_pass_runs_another",
                  {{1000000, 12}, {10000, 120}},
                  {126501, 0, 0},
                  {{10000, true, true, 115455}, {1000, false, true, 11000}},
                  46,
                  2,
                  true},
        MonthCase{"reserved_amounts_above_the_monthly_amount_give_negative_shares",
                  {{100000, 12}, {10000, 12}},
                  {1000, 1000, 1000},
                  {{1000, true, true, 1091}, {100, false, false, -91}},
                  0,
                  1,
                  false},
        MonthCase{"a_small_budget_runs_no_pass",
                  {{100000, 12}},
                  {500, 0, 0},
                  {{1000, true, true, 0}},
                  500,
                  0,
                  false},
        MonthCase{"paid_equal_to_interest_passes",
                  {{100000, 12}},
                  {1000, 0, 0},
                  {{1000, true, true, 1000}},
                  0,
                  1,
                  true},
        MonthCase{"paid_a_cent_short_of_interest_fails",
                  {{100000, 12}},
                  {999, 0, 0},
                  {{1000, true, true, 999}},
                  0,
                  1,
                  false},
        // The first month of the two-card example: the high-debt pool goes to Visa, the priority
        // pool to Store, the last priority card.
        MonthCase{"worked_first_month",
                  {{100000, 18}, {30000, 24}},
                  {20000, 2000, 3000},
                  {{1500, true, true, 13714}, {600, false, true, 6286}},
                  0,
                  1,
                  true},
        // Its seventh month: Store is capped in the first pass, the untouched pools flow back and
        // a second pass caps Visa.
        MonthCase{"worked_seventh_month",
                  {{15188, 18}, {2963, 24}},
                  {20000, 2000, 3000},
                  {{228, false, false, 15416}, {59, false, false, 3022}},
                  1562,
                  2,
                  true},
        MonthCase{"a_pool_nobody_qualifies_for_is_shared_in_a_second_pass",
                  {{10000, 12}},
                  {2000, 1000, 0},
                  {{100, false, false, 2000}},
                  0,
                  2,
                  true},
        MonthCase{"a_first_pass_that_pays_nothing_still_fills_the_main_pool",
                  {{10000, 12}},
                  {1000, 1000, 0},
                  {{100, false, false, 1000}},
                  0,
                  2,
                  true},
        MonthCase{"a_paid_off_card_takes_no_share",
                  {{0, 18}, {10000, 12}},
                  {1000, 0, 0},
                  {{0, false, false, 0}, {100, false, false, 1000}},
                  0,
                  1,
                  true},
        // The second card has no interest and is reached with an interest weight of 0.
        MonthCase{"a_zero_interest_weight_gives_the_rest_of_the_main_pool",
                  {{1000, 12}, {20000, 0}},
                  {5000, 0, 0},
                  {{10, false, false, 1010}, {0, false, false, 3990}},
                  0,
                  1,
                  true},
        MonthCase{"a_zero_high_debt_weight_tops_up_nothing",
                  {{60000, 0}},
                  {0, 0, 1000},
                  {{0, true, false, 0}},
                  0,
                  2,
                  true},
        // The first card's share truncates to 0 in every pass while the capped second card keeps
        // giving its share back: the second pass changes nothing, and the passes end.
        MonthCase{"passes_that_change_nothing_end",
                  {{100000, 0}, {1000, 120}},
                  {5000, 0, 0},
                  {{0, true, false, 0}, {100, false, false, 1100}},
                  3900,
                  2,
                  true}),
    [](const ::testing::TestParamInfo<MonthCase>& info) { return std::string(info.param.name); });

TEST(SettleMonth, LowersEachDebtByItsPaymentAndTellsWhetherAnyDebtMoved) {
    CardList cards(2);
    cards[0].debt = 101000;
    cards[0].interest = 1000;
    cards[0].payment = 1000;
    cards[1].debt = 0;

    EXPECT_FALSE(settle_month(cards));
    EXPECT_EQ(cards[0].debt, 100000);

    cards[0].interest = 999;
    EXPECT_TRUE(settle_month(cards));
    EXPECT_EQ(cards[0].debt, 99000);
}

}  // namespace
}  // namespace mervak
