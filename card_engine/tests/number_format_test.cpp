// The report's own number formatting against the C library's printf of the same values, over the
// whole range the report can meet: every byte must be the same.

#include "card_engine/number_format.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "card_engine/report.h"
#include "card_engine/tests/testing.h"

namespace mervak::tests {
namespace {

constexpr Cents min64 = std::numeric_limits<Cents>::min();
constexpr Cents max64 = std::numeric_limits<Cents>::max();
constexpr Cents min32 = std::numeric_limits<std::int32_t>::min();
constexpr Cents max32 = std::numeric_limits<std::int32_t>::max();
constexpr double inf = std::numeric_limits<double>::infinity();

// A number format of the report: its printf format, the width and the blank flag.
struct Format {
    const char* printf_format;
    int width;
    bool blank;
};

// Every width and flag that the report prints a number with.
constexpr Format formats[] = {
    {"%7.02f", 7, false},   {"% 9.02f", 9, true}, {"% 8.02f", 8, true},
    {"% 15.02f", 15, true}, {"% 6.02f", 6, true}, {"% 5.02f", 5, true},
};

std::string printed(const char* format, double value) {
    char text[max_number_length + 8];
    const int length = std::snprintf(text, sizeof text, format, value);
    return {text, static_cast<std::size_t>(length)};
}

std::string fixed2(double value, const Format& format) {
    char text[max_number_length];
    return {text, format_fixed2(text, value, format.width, format.blank)};
}

std::string cents_as_dollars(Cents cents, const Format& format) {
    char text[max_number_length];
    return {text, format_dollars(text, cents, format.width, format.blank)};
}

void expect_amount_as_printf(Cents cents) {
    for (const Format& format : formats) {
        ASSERT_EQ(cents_as_dollars(cents, format), printed(format.printf_format, dollars(cents)))
            << cents << " cents with " << format.printf_format;
    }
}

void expect_quotient_as_printf(double value) {
    for (const Format& format : formats) {
        ASSERT_EQ(fixed2(value, format), printed(format.printf_format, value))
            << std::hexfloat << value << " with " << format.printf_format;
    }
}

TEST(NumberFormat, AmountsReadAsPrintfWritesTheirDollars) {
    const Cents amounts[] = {
        0, 1, -1, 5, -5, 9, 10, 50, -50, 99, -99, 100, -100, 101, -101, 1015, 13714, -91, 99999, 100000,
        // Widths that the amount fills exactly and overflows.
        999999, -999999, 9999999, -9999999, 10000000, 99999999, 100000000, 999999999, 1000000000,
        // The 32-bit limits of an answer, and past them, where sums and interest go.
        max32, min32, max32 + 1, min32 - 1, 4294967295, 4294967296, 2190433320, 21474836470,
        // Where the amounts stop being written from their digits, and the double takes over.
        (Cents{1} << 51) - 1, -(Cents{1} << 51) + 1, Cents{1} << 51, -(Cents{1} << 51), (Cents{1} << 51) + 1,
        (Cents{1} << 53) - 1, (Cents{1} << 53) + 1, 1'000'000'000'000'000, 1'234'567'890'123'456'789,
        -1'234'567'890'123'456'789, 999'999'999'999'999'999,
        // The 64-bit limits.
        max64, min64, max64 - 1, min64 + 1, max64 - 99, min64 + 50};
    for (const Cents cents : amounts) expect_amount_as_printf(cents);
}

TEST(NumberFormat, QuotientsRoundAsPrintfRoundsThem) {
    const double values[] = {
        0.0, -0.0, 1.0, -1.0, 100.0, -100.0, 71.42857142857143, 28.571428571428573, 19.08,
        // Below a half cent: a negative one keeps its minus sign, as in printf.
        0.004, -0.004, 1e-300, -1e-300, 5e-324, -5e-324, std::numeric_limits<double>::min(),
        // Near a tie: the double of 0.005 lies just above it, that of 2.675 just below.
        0.005, -0.005, 0.015, -0.015, 1.005, 2.675, -2.675, 0.045, 99.995, -99.995, 0.004999999999999999,
        // True ties, which go to the even hundredth.
        0.125, -0.125, 0.375, -0.375, 0.625, 0.875, -0.875, 1.125, 2.5 + 0.125, 1e6 + 0.375, 1e12 + 0.625,
        // Wider than any column, and the doubles where the exact arithmetic hands over to to_chars.
        123456.789, -9876543.21, 0x1p53, 0x1p53 + 2, 0x1p54 - 2, 0x1p54, -0x1p54, 0x1p54 + 4, 1e17, 1e22,
        1e300, -1e300, std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
        // What x ÷ 0 gives. (NaN never reaches the report, which decides 0 ÷ 0 itself, and C
        // libraries differ on the sign they print for it.)
        inf, -inf};
    for (const double value : values) expect_quotient_as_printf(value);
}

// The quotients as the report computes them, from the columns' cents: shares, the average interest,
// their zero divisions and the limits.
TEST(NumberFormat, TheReportsQuotientsOfCentsReadAsPrintf) {
    const Cents parts[] = {0, 1, -1, 3, 7, 55, 600, 1500, 2100, -91, max32, min32, max64, min64, min64 + 1};
    const Cents wholes[] = {0, 1, -1, 3, 8, 16, 55, 800, 2100, 132100, -2100, max32, min32, max64, min64};
    for (const Cents part : parts) {
        for (const Cents whole : wholes) {
            expect_quotient_as_printf(ratio(part, whole, 100.0L));
            expect_quotient_as_printf(ratio(part, whole, 1200.0L));
        }
    }
}

// The tables above pick the edges; a deterministic sweep covers what lies between: amounts of
// every magnitude, doubles of every exponent and random quotients of cents.
TEST(NumberFormat, ASweepOfEveryMagnitudeReadsAsPrintf) {
    std::mt19937_64 random(20241213);
    for (int i = 0; i < 20000; ++i) {
        const auto bits = random();
        const int magnitude = static_cast<int>(bits % 63) + 1;
        const auto cents = static_cast<Cents>(random() >> (64 - magnitude)) * ((bits & 64) != 0 ? -1 : 1);
        expect_amount_as_printf(cents);
        const double any = std::bit_cast<double>(random());
        if (!std::isnan(any)) expect_quotient_as_printf(any);
        const Cents part = static_cast<Cents>(random() % 2'000'000) - 1'000'000;
        const Cents whole = static_cast<Cents>(random() % 20'000'000) - 10'000'000;
        expect_quotient_as_printf(ratio(part, whole, 100.0L));
        expect_quotient_as_printf(ratio(part, whole, 1200.0L));
    }
}

// Doubles at and next to true ties, where a wrong rounding would show: k eighths, a tie between
// two hundredths when k is odd, at several magnitudes, and the doubles on either side.
TEST(NumberFormat, DoublesAroundTiesReadAsPrintf) {
    for (const double offset : {0.0, 1e6, 0x1p40, -0x1p45}) {
        for (int k = -4000; k <= 4000; ++k) {
            const double tie = offset + k * 0.125;
            expect_quotient_as_printf(tie);
            expect_quotient_as_printf(std::nextafter(tie, inf));
            expect_quotient_as_printf(std::nextafter(tie, -inf));
        }
    }
}

// The lines written through a block much smaller than the report: the same bytes as one printf
// per line, names longer than the block and names cut at a NUL byte as "%s" cuts them included.
TEST(ReportWriter, LinesThroughASmallBlockReadAsOnePrintfPerLine) {
    std::vector<Card> cards;
    std::mt19937_64 random(7);
    const std::string names[] = {"Visa", "", "Platinum_Rewards_Card", std::string(300, 'n'),
                                 std::string("Cut\0Off", 7)};
    for (int i = 0; i < 500; ++i) {
        Card card;
        card.name = names[i % 5];
        card.debt = static_cast<Cents>(random() >> (1 + random() % 63)) * ((i & 1) != 0 ? -1 : 1);
        card.interest = static_cast<Cents>(random() % 100000) - 1000;
        card.payment = static_cast<Cents>(random() >> (1 + random() % 63));
        card.high_debt = (i & 2) != 0;
        card.priority = (i & 4) != 0;
        cards.push_back(card);
    }
    std::string expected;
    char line[4096];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"  // the blank flag on "% 15s", which printf ignores
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const Card& card = cards[i];
        const Cents month_interest = static_cast<Cents>(i % 7) * 1000 - 2000;
        const int length = std::snprintf(
            line, sizeof line, "% 15s\t% 9.02f\t% 9.02f\t(%%% 6.02f):\t% 9.02f %c%c\n", card.name.c_str(),
            dollars(card.debt), dollars(card.interest), ratio(card.interest, month_interest, 100.0L),
            dollars(card.payment), card.high_debt ? 'H' : ' ', card.priority ? 'P' : ' ');
        expected.append(line, static_cast<std::size_t>(length));
    }
#pragma GCC diagnostic pop
    const Totals totals{max32 + 1, max64, min64, -17900, 100000};
    expected += printed("Total Interest: % 9.02f", dollars(totals.interest)) +
                printed("\tAccumulated Interest: % 8.02f", dollars(totals.accumulated_interest)) +
                printed("\tAverage Interest: % 5.02f\n", ratio(totals.interest, totals.total_debt, 1200.0L)) +
                printed("Total Debt: % 15.02f", dollars(totals.total_debt)) +
                printed("\t       Total Gainway: % 8.02f", dollars(totals.gainway)) + "\t\tSequence:100000\n";

    OutputStream out;
    {
        ReportWriter report(out.file(), 64);
        for (std::size_t i = 0; i < cards.size(); ++i) {
            report.card_line(cards[i], static_cast<Cents>(i % 7) * 1000 - 2000);
        }
        report.totals(totals);
    }
    EXPECT_EQ(out.bytes(), expected);
}

// A run that breaks off with an error still leaves the months written before it in the report.
TEST(ReportWriter, HandsOverWhatItHoldsWhenLeftByAnException) {
    OutputStream out;
    try {
        ReportWriter report(out.file());
        report.separator();
        report.never_pays_off(-2100);
        throw RunError("broken off");
    } catch (const RunError&) {
    }
    EXPECT_EQ(out.bytes(), "\n\nSorry, but you will never pay it off at this rate. Interest  -21.00\n");
}

}  // namespace
}  // namespace mervak::tests
