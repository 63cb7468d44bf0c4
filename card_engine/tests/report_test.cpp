// The report's lines, byte for byte, for the values they print.

#include "card_engine/report.h"

#include <string>

#include <gtest/gtest.h>

#include "card_engine/tests/testing.h"

namespace mervak::tests {
namespace {

// Each case holds a card, the month's total interest in cents and the exact bytes `card_line` must
// print for them. The share column is the card's interest over that total: 1500 ÷ 2100 = 71.43 %.
struct CardLineCase {
    const char* name;
    Card card;
    Cents month_interest;
    std::string line;
};

// Lets googletest name a failing parameter by `name` instead of dumping the struct's bytes.
void PrintTo(const CardLineCase& line, std::ostream* out) { *out << line.name; }

// Fills only the fields a card line prints, with amounts in cents. Everything else keeps `Card`'s
// defaults.
Card card(std::string name, Cents debt, Cents interest, Cents payment, bool high_debt, bool priority) {
    Card result;
    result.name = std::move(name);
    result.debt = debt;
    result.interest = interest;
    result.payment = payment;
    result.high_debt = high_debt;
    result.priority = priority;
    return result;
}

// What a writer of its own leaves on a stream for the lines `write` asks of it, once it has handed
// them over at its end.
template <typename Write>
std::string written(Write write) {
    OutputStream out;
    {
        // The writer lives only inside this block. Reading `bytes()` while it still existed would
        // miss whatever it hands over only at its end.
        ReportWriter writer(out.file());
        write(writer);
    }
    return out.bytes();
}

class CardLine : public ::testing::TestWithParam<CardLineCase> {};

TEST_P(CardLine, ReadsSo) {
    const CardLineCase& c = GetParam();
    // The lambda holds the case by reference, which is fine because `written` calls it before
    // returning.
    EXPECT_EQ(written([&c](ReportWriter& writer) { writer.card_line(c.card, c.month_interest); }), c.line);
}

// The name is right-aligned in 15 columns and widens for longer names. Amounts are in cents and
// print with two decimals in 9 columns. H and P mark high_debt and priority, and a blank stands
// for a flag that is off. Zero interest over a zero total prints a 0.00 share. 2190433320 is above
// the signed 32-bit range and must still print in full.
INSTANTIATE_TEST_SUITE_P(
    Lines, CardLine,
    ::testing::Values(
        CardLineCase{"markers_show_the_flags", card("Visa", 101500, 1500, 13714, true, true), 2100,
                     "           Visa\t  1015.00\t    15.00\t(% 71.43):\t   137.14 HP\n"},
        CardLineCase{"a_blank_stands_for_a_missing_marker", card("Store", 30600, 600, 6286, false, true),
                     2100, "          Store\t   306.00\t     6.00\t(% 28.57):\t    62.86  P\n"},
        CardLineCase{"a_whole_share_is_wider_than_its_column", card("Visa", 15764, 55, 10000, false, false),
                     55, "           Visa\t   157.64\t     0.55\t(% 100.00):\t   100.00   \n"},
        CardLineCase{"a_long_name_widens_its_column",
                     card("Platinum_Rewards_Card", 100, 1, 100, false, false), 1,
                     "Platinum_Rewards_Card\t     1.00\t     0.01\t(% 100.00):\t     1.00   \n"},
        CardLineCase{"a_paid_off_card_prints_zeros", card("US_Bank", 0, 0, 0, false, false), 55,
                     "        US_Bank\t     0.00\t     0.00\t(%  0.00):\t     0.00   \n"},
        CardLineCase{"zero_over_zero_interest_prints_a_zero_share", card("Free", 2000, 0, 600, false, false),
                     0, "           Free\t    20.00\t     0.00\t(%  0.00):\t     6.00   \n"},
        CardLineCase{"negative_amounts_take_a_minus_sign", card("Store", 10100, 100, -91, false, false), 1100,
                     "          Store\t   101.00\t     1.00\t(%  9.09):\t    -0.91   \n"},
        CardLineCase{"amounts_beyond_32_bits_print_whole", card("Big", 2190433320, 42949673, 0, true, true),
                     42949673, "            Big\t 21904333.20\t 429496.73\t(% 100.00):\t     0.00 HP\n"}),
    [](const ::testing::TestParamInfo<CardLineCase>& info) { return std::string(info.param.name); });

// The header must match the `report_header` that every report starts with.
TEST(Report, HeaderNamesTheColumns) {
    EXPECT_EQ(written([](ReportWriter& writer) { writer.header(); }), report_header);
}

// Two line feeds: the first ends the current line and the second leaves it blank.
TEST(Report, SeparatorIsTwoLineFeeds) {
    EXPECT_EQ(written([](ReportWriter& writer) { writer.separator(); }), "\n\n");
}

// 2100 cents comes out as 21.00 after the sentence.
TEST(Report, NeverPaysOffNamesTheMonthInterest) {
    EXPECT_EQ(written([](ReportWriter& writer) { writer.never_pays_off(2100); }),
              "Sorry, but you will never pay it off at this rate. Interest   21.00\n");
}

// The expected average, 19.08, matches 2100 × 1200 ÷ 132100 = 19.076, rounded to two places.
TEST(Report, TotalsOfTheWorkedFirstMonth) {
    EXPECT_EQ(written([](ReportWriter& writer) {
                  writer.totals(Totals{2100, 2100, 132100, 17900, 1});
              }),
              "Total Interest:     21.00\tAccumulated Interest:    21.00\tAverage Interest:  19.08\n"
              "Total Debt:         1321.00\t       Total Gainway:   179.00\t\tSequence:1\n");
}

// With zero debt and zero interest, the average must print 0.00 rather than the result of dividing
// by zero.
TEST(Report, AverageInterestOfNoDebtAndNoInterestIsZero) {
    EXPECT_EQ(written([](ReportWriter& writer) {
                  writer.totals(Totals{0, 0, 0, 5000, 1});
              }),
              "Total Interest:      0.00\tAccumulated Interest:     0.00\tAverage Interest:  0.00\n"
              "Total Debt:            0.00\t       Total Gainway:    50.00\t\tSequence:1\n");
}

}  // namespace
}  // namespace mervak::tests
