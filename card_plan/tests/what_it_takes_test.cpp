// The payment that pays a plan off and the what-if, asked of the real engine: every figure the
// search and the what-if give is checked against runs of the engine made here on their own.

#include "card_plan/what_it_takes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "card_plan/tests/plan_testing.h"

namespace card_plan {
namespace {

using tests::engine_run;
using tests::two_cards_answers;

// The engine as the search runs it: its status and its report through the plan reader.
bool real_run(const std::string& answers, RunOutcome& outcome, std::string& err) {
    const test_support::ProcessResult result = engine_run(answers);
    if (result.status == 2) {
        outcome = {};
        outcome.end = RunOutcome::End::beyond_limits;
        return true;
    }
    Plan plan;
    if (!parse_report(result.out, plan, err)) return false;
    outcome = outcome_of(plan);
    return true;
}

// The two cards at another monthly amount, the reserved amounts kept.
std::string two_cards_paying(const std::string& payment) {
    return "2\r\nVisa\r\n18\r\n1000\r\n5000\r\nStore\r\n24\r\n300\r\n1000\r\n" + payment + "\r\n20\r\n30\r\n";
}

RunOutcome outcome_at(const std::string& payment) {
    RunOutcome outcome;
    std::string err;
    EXPECT_TRUE(real_run(two_cards_paying(payment), outcome, err)) << err;
    return outcome;
}

TEST(EngineCentsTest, TruncatesAsTheEngineDoes) {
    const struct {
        const char* text;
        std::optional<std::int64_t> cents;
    } cases[] = {
        {"19.99", 1998},
        {"0.29", 28},
        {"1500", 150000},
        {"-0.999", -99},
        {" 200\r", 20000},
        {"+5", 500},
        {"1e2", 10000},
        {"21474836.47", 2147483646},
        {"21474836.475", 2147483647},
        {"21474836.48", std::nullopt},
        {"Debt", std::nullopt},
        {"", std::nullopt},
        {"5x", std::nullopt},
        // Beyond a double's range: a tiny amount reads as 0, a huge one is no amount.
        {"1e-999", 0},
        {"-1e999", std::nullopt},
        {"0x10", std::nullopt},
        {"inf", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(engine_cents(c.text), c.cents) << c.text;
}

// An answer written for exact cents must reach the engine as those cents, also where the plain
// two-decimal text would lose one (119.98 is read as 11997 cents). The engine's report shows the
// debt of a card at 0 % as it was read.
TEST(CentsAnswerTest, TheEngineReadsTheCentsWritten) {
    const std::int64_t cents[] = {11998, 1998, 1, 99, 50001, 0, -1998, -2147483648, 2147483647, 123456789};
    for (const std::int64_t amount : cents) {
        SCOPED_TRACE(amount);
        const std::string answer = cents_answer(amount);
        EXPECT_EQ(engine_cents(answer), amount) << answer;
        if (amount < 0) continue;  // a negative debt makes no month of the report
        Plan plan;
        std::string err;
        const auto result = engine_run("1\nZero\n0\n" + answer + "\n0\n21474836\n0\n0\n");
        ASSERT_TRUE(parse_report(result.out, plan, err)) << err;
        EXPECT_EQ(plan.line(0, 0).debt.value(), amount);
    }
    EXPECT_EQ(cents_answer(150000), "1500");
    EXPECT_EQ(cents_answer(-5), "-0.055");
}

TEST(WithPaymentTest, ReplacesTheMonthlyAmountOnly) {
    std::string changed;
    std::string err;
    ASSERT_TRUE(with_payment(two_cards_paying("200"), "317.505", changed, err)) << err;
    EXPECT_EQ(changed, two_cards_paying("317.505"));
    ASSERT_TRUE(with_payment("0\n200\n20\n30\n", "9", changed, err)) << err;
    EXPECT_EQ(changed, "0\n9\n20\n30\n");
    ASSERT_TRUE(with_payment("200\n20\n30\n", "9", changed, err)) << err;
    EXPECT_EQ(changed, "9\n20\n30\n");
    EXPECT_FALSE(with_payment("20\n30\n", "9", changed, err));
    EXPECT_FALSE(err.empty());
}

// A plan that never pays off at $10 a month: the search names X, and the engine itself, run here,
// pays off at X and not at X - 1, in the months and with the interest the search gives; whatever
// the first guess (the failing month's interest, $21.00, one far above or below, none), the same X.
TEST(PayingPaymentTest, FindsThePaymentThatPaysOffAndNotOneLess) {
    const struct {
        const char* typed;
        std::optional<std::int64_t> interest;
    } cases[] = {{"10", 2100}, {"10.50", std::nullopt}, {"0", 2100000000}, {"-40", 1}, {"10", -500000}};
    std::optional<std::int64_t> first;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " " + std::to_string(c.interest.value_or(0)));
        PayingPayment found;
        std::string err;
        ASSERT_TRUE(find_paying_payment(two_cards_paying(c.typed), *engine_cents(c.typed), c.interest,
                                        real_run, found, err))
            << err;
        ASSERT_TRUE(found.found);
        if (!first) first = found.dollars;
        EXPECT_EQ(found.dollars, *first);
        const RunOutcome at_x = outcome_at(std::to_string(found.dollars));
        const RunOutcome below = outcome_at(std::to_string(found.dollars - 1));
        EXPECT_TRUE(at_x.pays_off());
        EXPECT_FALSE(below.pays_off());
        EXPECT_EQ(found.outcome.months, at_x.months);
        EXPECT_EQ(found.outcome.interest, at_x.interest);
        EXPECT_LE(found.runs, 60);
        EXPECT_EQ(paying_payment_sentence(found), "It pays off from $" + std::to_string(found.dollars) +
                                                      " a month: in " + std::to_string(at_x.months) +
                                                      " months, with $" + hundredths_text(at_x.interest) +
                                                      " interest.");
    }
}

// Six cards at the engine's largest debt and 1000 % a year owe more interest each month than the
// largest payment the engine holds.
TEST(PayingPaymentTest, SaysWhenNoPaymentWithinTheLimitsPaysOff) {
    std::string answers = "6\n";
    for (int card = 1; card <= 6; ++card)
        answers.append("C").append(std::to_string(card)).append("\n1000\n21474836.47\n0\n");
    answers += "100\n0\n0\n";
    PayingPayment found;
    std::string err;
    for (const std::optional<std::int64_t> interest :
         {std::optional<std::int64_t>(), std::optional<std::int64_t>(1073741800)}) {
        ASSERT_TRUE(find_paying_payment(answers, 10000, interest, real_run, found, err)) << err;
        EXPECT_FALSE(found.found);
        EXPECT_EQ(found.runs, 2);  // the first guess and the largest payment
    }
    EXPECT_EQ(paying_payment_sentence(found),
              "No monthly payment up to $21474836, the most the planner takes, pays it off.");
}

TEST(PayingPaymentTest, AFailingRunEndsTheSearchWithItsReason) {
    const EngineRun failing = [](const std::string&, RunOutcome&, std::string& err) {
        err = "The planner's run failed (status 3).";
        return false;
    };
    PayingPayment found;
    std::string err;
    EXPECT_FALSE(find_paying_payment(two_cards_paying("10"), 1000, 2100, failing, found, err));
    EXPECT_EQ(err, "The planner's run failed (status 3).");
}

// The worked plan pays off in 7 months at $200; $100 more, $1 more (no sooner, a little less
// interest), and a typed amount that the engine truncates (200.29 is read as 20028 cents), against
// the engine's own runs.
TEST(WhatIfTest, GivesTheEnginesMonthsAndInterestForTheLargerPayment) {
    const RunOutcome typed = outcome_at("200");
    ASSERT_TRUE(typed.pays_off());
    ASSERT_EQ(typed.months, 7u);
    const struct {
        const char* typed_payment;
        std::int64_t extra;
        const char* larger;  // the same payment as the engine is to read it
    } cases[] = {{"200", 100, "300"}, {"200", 1, "201"}, {"200.29", 100, "300.285"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.larger);
        const RunOutcome base = outcome_at(c.typed_payment);
        WhatIf what_if;
        std::string err;
        ASSERT_TRUE(run_what_if(two_cards_paying(c.typed_payment), *engine_cents(c.typed_payment), c.extra,
                                real_run, what_if, err))
            << err;
        const RunOutcome expected = outcome_at(c.larger);
        EXPECT_EQ(what_if.outcome.months, expected.months);
        EXPECT_EQ(what_if.outcome.interest, expected.interest);
        EXPECT_LE(what_if.outcome.months, base.months);
        const std::size_t sooner = base.months - expected.months;
        EXPECT_EQ(what_if_sentence(base, what_if),
                  "With $" + std::to_string(c.extra) + " more a month: paid off in " +
                      std::to_string(expected.months) + " months, " +
                      (sooner == 0 ? std::string("no")
                                   : std::to_string(sooner) + (sooner == 1 ? " month" : " months")) +
                      " sooner; total interest $" + hundredths_text(expected.interest) + ", $" +
                      hundredths_text(base.interest - expected.interest) + " less.");
    }
}

TEST(WhatIfTest, WordsForPlansThatDoNotPayOffOrLeaveTheLimits) {
    RunOutcome never;
    RunOutcome paid;
    paid.end = RunOutcome::End::paid_off;
    paid.months = 7;
    paid.interest = 5000;
    WhatIf still;
    still.extra_dollars = 5;
    EXPECT_EQ(what_if_sentence(never, still), "With $5 more a month: it still never pays off.");
    WhatIf later = still;
    later.outcome = paid;
    later.outcome.months = 9;
    later.outcome.interest = 6000;
    EXPECT_EQ(
        what_if_sentence(paid, later),
        "With $5 more a month: paid off in 9 months, 2 months later; total interest $60.00, $10.00 more.");
    EXPECT_EQ(what_if_sentence(never, later),
              "With $5 more a month: paid off in 9 months; total interest $60.00.");

    WhatIf beyond;
    std::string err;
    const EngineRun unused = [](const std::string&, RunOutcome&, std::string&) { return false; };
    ASSERT_TRUE(
        run_what_if(two_cards_paying("21474836"), largest_whole_dollars * 100, 1, unused, beyond, err));
    EXPECT_EQ(beyond.outcome.end, RunOutcome::End::beyond_limits);
    EXPECT_EQ(
        what_if_sentence(paid, beyond),
        "With $1 more a month: no plan, as the payment would be more than the largest amount the planner "
        "holds, $21474836.47.");
}

// The interest clause says what there is to say: no "$0.00" of interest and never "$0.00 less"
// (a plan at 0 % costs none at any payment; an extra that changes nothing of the interest).
TEST(WhatIfTest, TheInterestClauseNeverSaysNoughtDollars) {
    const struct {
        const char* name;
        bool typed_pays_off;
        std::int64_t typed_interest;
        std::int64_t larger_interest;
        const char* ending;  // after "paid off in 3 months"
    } cases[] = {
        {"neither_costs_interest", true, 0, 0, ", 2 months sooner; it costs no interest."},
        {"the_extra_saves_all_of_it", true, 1250, 0, ", 2 months sooner; it costs no interest, $12.50 less."},
        {"the_same_interest", true, 1250, 1250, ", 2 months sooner; total interest $12.50, no less."},
        {"typed_never_pays_off", false, 0, 0, "; it costs no interest."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunOutcome typed;
        typed.end = c.typed_pays_off ? RunOutcome::End::paid_off : RunOutcome::End::never_pays_off;
        typed.months = 5;
        typed.interest = c.typed_interest;
        WhatIf larger;
        larger.extra_dollars = 50;
        larger.outcome.end = RunOutcome::End::paid_off;
        larger.outcome.months = 3;
        larger.outcome.interest = c.larger_interest;
        EXPECT_EQ(what_if_sentence(typed, larger),
                  std::string("With $50 more a month: paid off in 3 months") + c.ending);
    }
    PayingPayment free_of_interest;
    free_of_interest.found = true;
    free_of_interest.dollars = 40;
    free_of_interest.outcome.end = RunOutcome::End::paid_off;
    free_of_interest.outcome.months = 25;
    EXPECT_EQ(paying_payment_sentence(free_of_interest),
              "It pays off from $40 a month: in 25 months, with no interest.");
}

}  // namespace
}  // namespace card_plan
