// The typed inputs: which texts go to the engine, the plan's inputs as the printed plan lists them,
// and why a plan of the real engine pays negative amounts.

#include "card_plan/plan_inputs.h"

#include <string>

#include <gtest/gtest.h>

#include "card_plan/tests/plan_testing.h"

namespace card_plan {
namespace {

// Each case pairs a typed amount with its shown text. When the cents the engine plans with differ
// from the typed amount, the text carries a note with both. "19.99" is planned as 19.98. " 200.5 "
// and "1e3" plan exactly what was typed, so they show only the dollars.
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
    // Streaming the typed text names the failing case in the test output.
    for (const auto& c : cases) EXPECT_EQ(amount_text(c.typed), c.shown) << c.typed;
}

// What the window lets through to the engine, by what the box holds; the phrase follows the box's
// name in the window's message.
TEST(GoesToEngineTest, RefusesWhatTheEngineWouldReadOtherwise) {
    // The cases pin the edges. A name's outer blanks are dropped, but an inner blank or vertical
    // tab is refused, while a no-break space passes. Only dollars carry the 21474836.47 bound, and
    // its negative side still admits -21474836.48. A number may be -1.5 but not -1.
    const struct {
        const char* text;
        Entry entry;
        const char* wrong;  // empty: goes to the engine
    } cases[] = {
        {" Visa\t", Entry::name, ""},
        {"Gold Card", Entry::name, "has a space in it"},
        {"Gold\vCard", Entry::name, "has a space in it"},
        {"Gold\u00a0Card", Entry::name, ""},  // one word for the engine
        {" \r\n", Entry::name, "is empty"},
        {"21474836.48", Entry::number, ""},
        {"21474836.48", Entry::dollars, "holds an amount that is too large (at most 21474836.47 dollars)"},
        {"-21474836.48", Entry::dollars, ""},
        {"1e-999", Entry::dollars, ""},
        {"1e999", Entry::number, "holds a number that is too large"},
        {"-1e0", Entry::number, "holds -1, which is not allowed"},
        {"-1.5", Entry::number, ""},
        {"\u00a0"
         "1000",
         Entry::dollars, "does not hold a number"},
        {"1,5", Entry::number, "does not hold a number"},
        {"0x10", Entry::dollars, "does not hold a number"},
        {"1e", Entry::number, "does not hold a number"},
        {".", Entry::number, "does not hold a number"},
        {"+.5E+1", Entry::number, ""},
    };
    for (const auto& c : cases) {
        std::string err;
        // The result is true exactly when no message is expected. On success the message must also
        // stay empty, because the next line compares it with "".
        EXPECT_EQ(goes_to_engine(c.text, c.entry, err), std::string(c.wrong).empty()) << c.text;
        EXPECT_EQ(err, c.wrong) << c.text;
    }
    // A name of 1023 bytes is the longest that passes, and one more byte is refused.
    std::string err;
    EXPECT_TRUE(goes_to_engine(std::string(1023, 'x'), Entry::name, err)) << err;
    EXPECT_FALSE(goes_to_engine(std::string(1024, 'x'), Entry::name, err));
    EXPECT_EQ(err, "is too long");
}

TEST(InputLinesTest, ListsEveryTickedCardAndTheBudget) {
    // Each card is ticked, name, rate, debt and limit, followed by the monthly payment, the
    // high-priority amount and the high-debt amount, in the order the expected lines print them.
    const PlanInputs inputs{{{{true, "Visa", "18", "1000", "5000"},
                              {false, "Hidden", "99", "99", "99"},
                              {true, "Store", "24", "19.99", "1000"}}},
                            "200",
                            "20",
                            "30"};
    // The unticked Hidden card is left out. Store's 19.99 keeps the truncation note from
    // amount_text.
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
        {{{{{true, "Visa", "18", "1000", "5000"}, {true, "Store", "24", "300", "1000"}}}, "200", "20", "30"},
         ""},
        {{{{{true, "Visa", "18", "1000", "5000"}, {true, "Store", "24", "600", "1000"}}}, "200", "0", "300"},
         "The two kept amounts ($0.00 for high priority and $300.00 for high debts) add up to more than the "
         "payment of $200.00"},
        {{{{{true, "Visa", "18", "-100", "0"},
            {true, "Store", "24", "300", "0"},
            {false, "Gone", "1", "-5", "0"}}},
          "200",
          "0",
          "0"},
         "Visa's debt is negative."},
    };
    for (const auto& c : cases) {
        Plan plan;
        std::string err;
        // The inputs become the engine's answers, and the real engine's report is read into a
        // plan. A report that cannot be read stops this test.
        ASSERT_TRUE(parse_report(tests::engine_run(answer_stream(c.inputs)).out, plan, err)) << err;
        const std::string reason = negative_payment_reason(plan, c.inputs);
        // An empty expectation means the plan pays nothing negative, so no sentence may come back.
        if (std::string(c.why).empty()) {
            EXPECT_EQ(reason, "");
            continue;
        }
        // The sentence must begin with this phrase, since rfind from position 0 matches only at
        // the start. The case's own cause may stand anywhere after it.
        EXPECT_EQ(reason.rfind("This plan pays negative amounts", 0), 0u) << reason;
        // In the third case only Visa is named. The unticked Gone card's negative debt is not
        // mentioned in the sentence.
        EXPECT_NE(reason.find(c.why), std::string::npos) << reason;
    }
}

}  // namespace
}  // namespace card_plan
