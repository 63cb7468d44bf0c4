// Shares are truncated toward zero, on both sides of zero, also where the nearest whole cent is
// the other one: the passes convert them without the processor's truncating conversion, so this
// is kept apart from the month table.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "card_engine/simulation.h"

namespace mervak {
namespace {

struct TruncationCase {
    const char* name;
    Budget budget;
    std::vector<Cents> payments;
};

void PrintTo(const TruncationCase& shares, std::ostream* out) { *out << shares.name; }

class SharesTruncate : public ::testing::TestWithParam<TruncationCase> {};

// Two cards with interest 1000 and 500: the first card's share is two thirds of the main pool.
TEST_P(SharesTruncate, TowardZero) {
    CardList cards(2);
    cards[0].debt = 100000;
    cards[0].rate = 12;
    cards[1].debt = 50000;
    cards[1].rate = 12;
    simulate_month(cards, GetParam().budget);
    EXPECT_EQ(cards[0].payment, GetParam().payments[0]);
    EXPECT_EQ(cards[1].payment, GetParam().payments[1]);
}

INSTANTIATE_TEST_SUITE_P(
    Shares, SharesTruncate,
    ::testing::Values(
        // 2500 × 2/3 = 1666.67: 1666, and the last card takes the rest.
        TruncationCase{"a_positive_share_loses_its_fraction", {2500, 0, 0}, {1666, 834}},
        // A main pool of -1000: -666.67 becomes -666, then both reserved pools of 1000 go to the
        // first card, the only priority and high-debt card.
        TruncationCase{"a_negative_share_loses_its_fraction", {1000, 1000, 1000}, {1334, -334}}),
    [](const ::testing::TestParamInfo<TruncationCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mervak
