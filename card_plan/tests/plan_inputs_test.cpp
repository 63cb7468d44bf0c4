// The plan's inputs as the printed plan lists them, and why a plan of the real engine pays
// negative amounts.

#include "card_plan/plan_inputs.h"

#include <string>

#include <gtest/gtest.h>

#include "card_plan/tests/plan_testing.h"

namespace card_plan {
namespace {

TEST(AmountTextTest, ShowsWhereTheEngineTruncatedTheTypedAmount) {
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"19.99", "$19.98 (typed 19.99, planned with 19.98)"},
        {"0.29", "$0.28 (typed 0.29, planned with 0.28)"},
        {"1000", "$1000.00"},
        {"1500.00", "$1500.00"},
        {" 200.5 ", "$200.50"},
        {"200.505", "$200.50 (typed 200.505, planned with 200.50)"},
        {"-0.999", "$-0.99 (typed -0.999, planned with -0.99)"},
        {"-40", "$-40.00"},
        {"0.30", "$0.29 (typed 0.30, planned with 0.29)"},
        {"0.50", "$0.50"},
        {"1e3", "$1000.00"},
    };
    for (const auto& c : cases) EXPECT_EQ(amount_text(c.typed), c.shown) << c.typed;
}

TEST(InputLinesTest, ListsEveryCardAndTheBudget) {
    const PlanInputs inputs{
        {{"Visa", "18", "1000", "5000"}, {"Store", "24", "19.99", "1000"}}, "200", "20", "30"};
    EXPECT_EQ(input_lines(inputs),
              (std::vector<std::string>{
                  "Visa: 18 % a year, debt $1000.00, limit $5000.00",
                  "Store: 24 % a year, debt $19.98 (typed 19.99, planned with 19.98), limit "
                  "$1000.00",
                  "Payment per month: $200.00",
                  "Amount for high priority: $20.00",
                  "Amount for high debts: $30.00",
              }));
}

// Each plan run by the real engine; the sentence names what made its payments negative.
TEST(NegativePaymentReasonTest, NamesWhatMadeThePaymentsNegative) {
    const struct {
        PlanInputs inputs;
        const char* why;  // empty: no negative payment
    } cases[] = {
        {{{{"Visa", "18", "1000", "5000"}, {"Store", "24", "300", "1000"}}, "200", "20", "30"}, ""},
        {{{{"Visa", "18", "1000", "5000"}, {"Store", "24", "600", "1000"}}, "200", "0", "300"},
         "The two kept amounts ($0.00 for high priority and $300.00 for high debts) add up to more than the "
         "payment of $200.00"},
        {{{{"Visa", "18", "-100", "0"}, {"Store", "24", "300", "0"}}, "200", "0", "0"},
         "Visa's debt is negative."},
    };
    for (const auto& c : cases) {
        std::string answers = std::to_string(c.inputs.cards.size()) + "\n";
        for (const CardInputs& card : c.inputs.cards)
            answers += card.name + "\n" + card.rate + "\n" + card.debt + "\n" + card.limit + "\n";
        answers += c.inputs.payment + "\n" + c.inputs.priority + "\n" + c.inputs.high_debts + "\n";
        Plan plan;
        std::string err;
        ASSERT_TRUE(parse_report(tests::engine_run(answers).out, plan, err)) << err;
        const std::string reason = negative_payment_reason(plan, c.inputs);
        if (std::string(c.why).empty()) {
            EXPECT_EQ(reason, "");
            continue;
        }
        EXPECT_EQ(reason.rfind("This plan pays negative amounts", 0), 0u) << reason;
        EXPECT_NE(reason.find(c.why), std::string::npos) << reason;
    }
}

}  // namespace
}  // namespace card_plan
