// How the dialogue reads the answer stream: a table of streams and what they become.

#include "card_engine/dialogue.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "card_engine/tests/testing.h"

namespace mervak::tests {
namespace {

// The two lines the dialogue prints after asking for the number of cards. The expected prompt runs
// below join them to the questions around them, so they must match the dialogue's output byte for
// byte.
const std::string hint =
    "Put -1 in most fields to get information on the field\n"
    "Suggested you run the program as mervak >out.txt\n";
// What an answer of -1 to the debt question prints. It starts with a line feed and is followed by
// the debt question again, so answering -1 twice shows it twice before the limit is asked.
const std::string debt_help =
    "\nThis is actual debt you have. This assumes the next month has already passed, and interest is\n"
    "added on it before the algorythmn begins\n";

// Debt and limit are expected in cents and the rate as typed: answers of 1000 and 5000 give 100000
// and 500000.
struct ExpectedCard {
    std::string name;
    double rate;
    Cents debt;
    Cents limit;
};

// One row of the table: the test's name, the bytes fed as input, the cards and budget the dialogue
// must return, and a run of its prompts.
struct ReadingCase {
    const char* name;
    std::string stream;
    std::vector<ExpectedCard> cards;
    Budget budget;
    // Left empty, this run is found at position 0 of any prompt output, so such rows check no
    // prompts.
    std::string prompts_contain = {};  // a run of prompt bytes that must appear, if any
};

// One card for each letter, named by it, at 1 % owing 1.00 with a limit of 1.00.
std::string cards_named(const std::string& letters) {
    // Each letter adds " x 1 1 1": the name, then 1 for interest, debt and limit, so "ab" gives "
    // a 1 1 1 b 1 1 1". The leading blank keeps each name apart from the word before it.
    std::string stream;
    for (char letter : letters) stream += std::string(" ") + letter + " 1 1 1";
    return stream;
}

// The cards that cards_named should produce: rate 1, and a debt and limit of 1.00 read as 100
// cents.
std::vector<ExpectedCard> expected_named(const std::string& letters) {
    std::vector<ExpectedCard> cards;
    for (char letter : letters) cards.push_back({std::string(1, letter), 1, 100, 100});
    return cards;
}

// Lets gtest name a failing row by its name instead of dumping the struct's bytes.
void PrintTo(const ReadingCase& reading, std::ostream* out) { *out << reading.name; }

class Reading : public ::testing::TestWithParam<ReadingCase> {};

// Runs the dialogue on the row's stream with the prompts going to their own buffer, then compares
// every card field and the three budget fields.
TEST_P(Reading, GivesTheseCardsAndBudget) {
    const ReadingCase& reading = GetParam();
    InputStream in(reading.stream);
    OutputStream prompts;

    const Answers answers = run_dialogue(in.file(), prompts.file());

    // An assertion, not an expectation: with a wrong count, the loop below would index past the
    // end of answers.cards.
    ASSERT_EQ(answers.cards.size(), reading.cards.size());
    for (std::size_t i = 0; i < reading.cards.size(); ++i) {
        // Numbers the cards from 1 in any failure message from this iteration.
        SCOPED_TRACE("card " + std::to_string(i + 1));
        EXPECT_EQ(answers.cards[i].name, reading.cards[i].name);
        EXPECT_EQ(answers.cards[i].rate, reading.cards[i].rate);
        EXPECT_EQ(answers.cards[i].debt, reading.cards[i].debt);
        EXPECT_EQ(answers.cards[i].limit, reading.cards[i].limit);
    }
    EXPECT_EQ(answers.budget.monthly, reading.budget.monthly);
    EXPECT_EQ(answers.budget.priority, reading.budget.priority);
    EXPECT_EQ(answers.budget.high_debt, reading.budget.high_debt);
    // On failure, the whole prompt output is printed to show where the expected run went missing.
    EXPECT_NE(prompts.bytes().find(reading.prompts_contain), std::string::npos) << prompts.bytes();
}

// Each row's name becomes its test name, so names must stay unique and use only letters, digits
// and underscores. Cents truncate toward zero: 19.99 gives 1998 and -0.999 gives -99. A leading 0
// reads as octal, so 010 asks for eight cards, and a leading 0x reads as hexadecimal. To the debt
// question, -1, -1.0 and -1e0 ask for help, while -1.001 is a debt; as a name, -1 is just a name.
INSTANTIATE_TEST_SUITE_P(
    Streams, Reading,
    ::testing::Values(
        ReadingCase{"one_item_a_line_with_cr_lf",
                    "2\r\nVisa\r\n18\r\n1000\r\n5000\r\nStore\r\n24\r\n300\r\n1000\r\n200\r\n20\r\n30\r\n",
                    {{"Visa", 18, 100000, 500000}, {"Store", 24, 30000, 100000}},
                    {20000, 2000, 3000},
                    "Number of cards:\n" + hint + "Card Name:\nInterest:\nDebt:\nLimit (max Charge):\n"},
        ReadingCase{"minus_one_asks_for_help_and_the_question_again",
                    "1 A 18 -1 -1 100 0 0 0 0",
                    {{"A", 18, 10000, 0}},
                    {},
                    "Debt:\n" + debt_help + "Debt:\n" + debt_help + "Debt:\nLimit (max Charge):\n"},
        ReadingCase{"minus_one_point_zero_asks_for_help",
                    "1 A 18 -1.0 100 0 0 0 0",
                    {{"A", 18, 10000, 0}},
                    {},
                    "Debt:\n" + debt_help + "Debt:\n"},
        ReadingCase{"minus_one_e0_asks_for_help",
                    "1 A 18 -1e0 100 0 0 0 0",
                    {{"A", 18, 10000, 0}},
                    {},
                    "Debt:\n" + debt_help + "Debt:\n"},
        ReadingCase{"minus_1_001_is_an_answer",
                    "1 A 18 -1.001 0 0 0 0",
                    {{"A", 18, -100, 0}},
                    {},
                    "Debt:\nLimit (max Charge):\n"},
        ReadingCase{"help_4_ends_without_a_line_feed",
                    "0 -1 200 0 0",
                    {},
                    {20000, 0, 0},
                    "Priority and High bills are taken from this total.Amount to pay with per month:\n"},
        ReadingCase{"cents_are_truncated_not_rounded",
                    "1 A 18 19.99 0.29 -0.999 1500 0",
                    {{"A", 18, 1998, 28}},
                    {-99, 150000, 0}},
        // In extended precision 500.01 × 100 stays below 50001, and 5.01 × 100 below 501: the
        // cents then sit exactly on the high-debt and priority thresholds.
        ReadingCase{"extended_precision_keeps_500_01_at_50000_cents",
                    "1 A 12 500.01 5.01 0 0 0",
                    {{"A", 12, 50000, 500}},
                    {}},
        ReadingCase{"the_32_bit_ends_are_amounts",
                    "1 A 0 21474836.475 -21474836.49 0 0 0",
                    {{"A", 0, 2147483647, -2147483648LL}},
                    {}},
        ReadingCase{
            "leading_0_is_octal", "010" + cards_named("abcdefgh") + " 0 0 0", expected_named("abcdefgh"), {}},
        ReadingCase{
            "leading_0x_is_hexadecimal", "0x3" + cards_named("abc") + " 0 0 0", expected_named("abc"), {}},
        ReadingCase{"a_second_word_of_a_name_answers_interest",
                    "1 Gold 18 1000 5000 200 20 30",
                    {{"Gold", 18, 100000, 500000}},
                    {20000, 2000, 3000}},
        ReadingCase{"empty_lines_are_no_answers",
                    "\r\n\n1\r\n\r\nVisa\n\n\n18\n1000\n\r\n5000\n200\n20\n30\n\n",
                    {{"Visa", 18, 100000, 500000}},
                    {20000, 2000, 3000}},
        ReadingCase{"no_cards_asks_the_budget_at_once",
                    "0 200 20 30",
                    {},
                    {20000, 2000, 3000},
                    "Number of cards:\n" + hint + "Amount to pay with per month:\n"},
        ReadingCase{"minus_one_is_a_name",
                    "1 -1 18 1000 5000 200 20 30",
                    {{"-1", 18, 100000, 500000}},
                    {20000, 2000, 3000},
                    "Card Name:\nInterest:\nDebt:\n"},
        ReadingCase{"numbers_take_signs_points_and_exponents",
                    "+1 A +.5e1 1.5E+2 .25 2e-2 -0 +0.",
                    {{"A", 5, 15000, 25}},
                    {2, 0, 0}}),
    [](const ::testing::TestParamInfo<ReadingCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mervak::tests
