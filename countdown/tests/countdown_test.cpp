// The countdown compared byte for byte: caption, box text and renewal flag for whole ticks, plus
// the number reading and writing they are built from.

#include "countdown/countdown.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace sendral {
namespace {

// One row holds the input handed to compute_countdown and the four outputs it must give exactly; a
// row that expects rejection also expects an empty caption, an empty box text and no renewal.
struct TickCase {
    const char* name;
    CountdownInput input;
    bool accepted;
    // The box holds four lines joined by CR LF, and the numbers appear as number_text writes them,
    // so a non-negative one carries a leading blank: "Weeks: 0" but "Weeks:-1".
    std::string caption;
    std::string box_text;
    bool renew_start;
};

// Rows are named by what they check; the name is all a failure report needs.
void PrintTo(const TickCase& c, std::ostream* os) { *os << c.name; }

// Offsets are "0" unless the row is about offsets.
CountdownInput tick(std::string start, std::string target, TimeOfDay now, std::string start_offset = "0",
                    std::string target_offset = "0") {
    // CountdownInput takes start, start offset, target, target offset and the time, an order
    // unlike this helper's parameters, so rows list the offsets last.
    return {std::move(start), std::move(start_offset), std::move(target), std::move(target_offset), now};
}

// Every row made here is read at 13:20:15, an accepted time, so only the dates or offsets can
// reject it: placeholders, empty boxes, a day past its month's end, a start after the target, a
// fractional or negative field, or an offset too large for a double.
TickCase rejected(const char* name, std::string start, std::string target, std::string start_offset = "0",
                  std::string target_offset = "0") {
    return {name,
            tick(std::move(start), std::move(target), {13, 20, 15}, std::move(start_offset),
                 std::move(target_offset)),
            false,
            "",
            "",
            false};
}

// Dates that are fine, read at a clock reading that is not.
TickCase rejected_at(const char* name, TimeOfDay now) {
    // At 13:20:15 these dates give four_days_afternoon, so a rejection here comes from the time
    // alone.
    return {name, tick("1/1/2006", "1/5/2006", now), false, "", "", false};
}

// The ends of int's range, for rows whose clock fields must be rejected like any other value out
// of range.
constexpr int int_min = std::numeric_limits<int>::min();
constexpr int int_max = std::numeric_limits<int>::max();

// In four_days_afternoon, midnight of 1/5 is 96 hours after midnight of 1/1, and 96:00:00 less
// 13:20:15 leaves 82:39:45; the days between, 1/2 to 1/4, give 3, which is 0 weeks and 3 days. In
// months_apart, 8/1 to 12/25 is 146 days, or 3504 hours; less 19:40:54 that gives 3484:19:6, and
// 145 days are 20 weeks and 5. A target offset of 5.5 takes 5.5 off the hours, giving 76.5. The
// start is renewed at 00:00:00 and 00:00:05 by the clock, but not at 00:00:10.
const TickCase tick_cases[] = {
    {"four_days_afternoon", tick("1/1/2006", "1/5/2006", {13, 20, 15}), true,
     "Sendral - ( 0 Weeks and 3 days) ( 3 days)",
     "Weeks: 0\r\nDays: 3\r\nTotal Days: 3\r\nTime Countdown:  82:39:45", false},
    {"two_digit_fields_read_alike", tick("01/01/2006", "01/05/2006", {13, 20, 15}), true,
     "Sendral - ( 0 Weeks and 3 days) ( 3 days)",
     "Weeks: 0\r\nDays: 3\r\nTotal Days: 3\r\nTime Countdown:  82:39:45", false},
    {"months_apart_minutes_and_seconds_unfilled", tick("8/1/2006", "12/25/2006", {19, 40, 54}), true,
     "Sendral - ( 20 Weeks and 5 days) ( 145 days)",
     "Weeks: 20\r\nDays: 5\r\nTotal Days: 145\r\nTime Countdown:  3484:19:6", false},
    {"next_day_across_month_end", tick("1/31/2006", "2/1/2006", {12, 0, 0}), true,
     "Sendral - ( 0 Weeks and 0 days) ( 0 days)",
     "Weeks: 0\r\nDays: 0\r\nTotal Days: 0\r\nTime Countdown:  12:0:0", false},
    {"equal_dates_count_minus_one", tick("1/5/2006", "1/5/2006", {13, 20, 15}), true,
     "Sendral - (-1 Weeks and-1 days) (-1 days)",
     "Weeks:-1\r\nDays:-1\r\nTotal Days:-1\r\nTime Countdown: -14:39:45", false},
    {"leap_february", tick("2/28/2008", "3/1/2008", {12, 0, 0}), true,
     "Sendral - ( 0 Weeks and 1 days) ( 1 days)",
     "Weeks: 0\r\nDays: 1\r\nTotal Days: 1\r\nTime Countdown:  36:0:0", false},
    {"century_is_leap_too", tick("2/28/2100", "3/1/2100", {12, 0, 0}), true,
     "Sendral - ( 0 Weeks and 1 days) ( 1 days)",
     "Weeks: 0\r\nDays: 1\r\nTotal Days: 1\r\nTime Countdown:  36:0:0", false},
    {"common_february", tick("2/28/2006", "3/1/2006", {12, 0, 0}), true,
     "Sendral - ( 0 Weeks and 0 days) ( 0 days)",
     "Weeks: 0\r\nDays: 0\r\nTotal Days: 0\r\nTime Countdown:  12:0:0", false},
    {"leap_day_itself_accepted", tick("2/29/2008", "3/1/2008", {12, 0, 0}), true,
     "Sendral - ( 0 Weeks and 0 days) ( 0 days)",
     "Weeks: 0\r\nDays: 0\r\nTotal Days: 0\r\nTime Countdown:  12:0:0", false},
    {"across_year_end", tick("12/31/2006", "1/1/2007", {12, 0, 0}), true,
     "Sendral - ( 0 Weeks and 0 days) ( 0 days)",
     "Weeks: 0\r\nDays: 0\r\nTotal Days: 0\r\nTime Countdown:  12:0:0", false},
    {"whole_year", tick("1/1/2006", "1/1/2007", {12, 0, 0}), true,
     "Sendral - ( 52 Weeks and 0 days) ( 364 days)",
     "Weeks: 52\r\nDays: 0\r\nTotal Days: 364\r\nTime Countdown:  8748:0:0", false},
    {"midnight_renews_start", tick("12/1/2006", "1/1/2007", {0, 0, 0}), true,
     "Sendral - ( 4 Weeks and 2 days) ( 30 days)",
     "Weeks: 4\r\nDays: 2\r\nTotal Days: 30\r\nTime Countdown:  744:0:0", true},
    {"five_seconds_past_midnight_renews_start", tick("12/1/2006", "1/1/2007", {0, 0, 5}), true,
     "Sendral - ( 4 Weeks and 2 days) ( 30 days)",
     "Weeks: 4\r\nDays: 2\r\nTotal Days: 30\r\nTime Countdown:  743:59:55", true},
    {"ten_seconds_past_midnight_does_not_renew", tick("12/1/2006", "1/1/2007", {0, 0, 10}), true,
     "Sendral - ( 4 Weeks and 2 days) ( 30 days)",
     "Weeks: 4\r\nDays: 2\r\nTotal Days: 30\r\nTime Countdown:  743:59:50", false},
    // The start date is the clock's date, so it is renewed at the clock's midnight whatever the
    // zones, and not at midnight in the target's zone.
    {"renewal_at_clock_midnight_target_zone_ahead", tick("12/1/2006", "1/1/2007", {0, 0, 5}, "0", "5"), true,
     "Sendral - ( 4 Weeks and 2 days) ( 30 days)",
     "Weeks: 4\r\nDays: 2\r\nTotal Days: 30\r\nTime Countdown:  738:59:55", true},
    {"renewal_at_clock_midnight_target_zone_behind", tick("12/1/2006", "1/1/2007", {0, 0, 5}, "1", "0"), true,
     "Sendral - ( 4 Weeks and 2 days) ( 30 days)",
     "Weeks: 4\r\nDays: 2\r\nTotal Days: 30\r\nTime Countdown:  744:59:55", true},
    {"no_renewal_at_target_zone_midnight", tick("12/1/2006", "1/1/2007", {1, 0, 5}, "1", "0"), true,
     "Sendral - ( 4 Weeks and 2 days) ( 30 days)",
     "Weeks: 4\r\nDays: 2\r\nTotal Days: 30\r\nTime Countdown:  743:59:55", false},
    {"no_renewal_at_target_zone_midnight_ahead", tick("12/1/2006", "1/1/2007", {19, 0, 5}, "0", "5"), true,
     "Sendral - ( 4 Weeks and 1 days) ( 29 days)",
     "Weeks: 4\r\nDays: 1\r\nTotal Days: 29\r\nTime Countdown:  719:59:55", false},
    {"target_zone_ahead_borrows_a_day", tick("1/1/2006", "1/5/2006", {13, 20, 15}, "-5", "9"), true,
     "Sendral - ( 0 Weeks and 2 days) ( 2 days)",
     "Weeks: 0\r\nDays: 2\r\nTotal Days: 2\r\nTime Countdown:  68:39:45", false},
    {"start_zone_far_ahead_adds_a_day", tick("1/1/2006", "1/5/2006", {13, 20, 15}, "20", "0"), true,
     "Sendral - ( 0 Weeks and 4 days) ( 4 days)",
     "Weeks: 0\r\nDays: 4\r\nTotal Days: 4\r\nTime Countdown:  102:39:45", false},
    {"half_hour_offset", tick("1/1/2006", "1/5/2006", {13, 20, 15}, "0", "5.5"), true,
     "Sendral - ( 0 Weeks and 3 days) ( 3 days)",
     "Weeks: 0\r\nDays: 3\r\nTotal Days: 3\r\nTime Countdown:  76.5:39:45", false},
    {"offset_text_not_a_number_is_zero", tick("1/1/2006", "1/5/2006", {13, 20, 15}, "abc", ""), true,
     "Sendral - ( 0 Weeks and 3 days) ( 3 days)",
     "Weeks: 0\r\nDays: 3\r\nTotal Days: 3\r\nTime Countdown:  82:39:45", false},

    rejected("placeholder_start", "MM/DD/YYYY", "1/5/2006"),
    rejected("placeholder_target", "1/1/2006", "MM/DD/YYYY"),
    rejected("empty_start", "", "1/5/2006"),
    rejected("empty_target", "1/1/2006", ""),
    rejected("april_31st", "4/31/2006", "5/5/2006"),
    rejected("february_29th_common_year_start", "2/29/2006", "3/5/2006"),
    rejected("february_29th_common_year_target", "2/1/2006", "2/29/2006"),
    rejected("month_13_start", "13/1/2006", "1/5/2007"),
    rejected("month_13_target", "1/1/2006", "13/5/2006"),
    rejected("start_year_after_target", "1/1/2007", "1/5/2006"),
    rejected("start_month_after_target", "3/1/2006", "2/5/2006"),
    rejected("start_day_after_target", "1/6/2006", "1/5/2006"),
    rejected("fractional_month", ".5/1/2006", "1/5/2006"),
    rejected("negative_month", "-3/1/2006", "1/5/2006"),
    rejected("fractional_day", "1/.5/2006", "1/5/2006"),
    rejected("fractional_year", "1/1/6.5", "1/5/2006"),
    rejected("fractional_target_year", "1/1/2006", "1/5/6.5"),
    rejected("offset_beyond_any_number", "1/1/2006", "1/5/2006", "0", "1" + std::string(400, '0')),

    {"last_second_of_the_day", tick("1/1/2006", "1/5/2006", {23, 59, 59}), true,
     "Sendral - ( 0 Weeks and 3 days) ( 3 days)",
     "Weeks: 0\r\nDays: 3\r\nTotal Days: 3\r\nTime Countdown:  72:0:1", false},
    rejected_at("hour_24", {24, 0, 0}),
    rejected_at("hour_minus_1", {-1, 0, 0}),
    rejected_at("minute_60", {12, 60, 0}),
    rejected_at("minute_minus_1", {12, -1, 0}),
    rejected_at("second_60", {12, 0, 60}),
    rejected_at("second_minus_1", {12, 0, -1}),
    rejected_at("all_far_out", {1000, 70, 70}),
    rejected_at("hour_int_min", {int_min, 0, 0}),
    rejected_at("minute_int_min", {12, int_min, 0}),
    rejected_at("second_int_min", {12, 0, int_min}),
    rejected_at("all_int_max", {int_max, int_max, int_max}),
};

class ComputeCountdown : public testing::TestWithParam<TickCase> {};

TEST_P(ComputeCountdown, ShowsExactTexts) {
    const TickCase& c = GetParam();
    const CountdownResult result = compute_countdown(c.input);
    // Each field is checked with EXPECT rather than ASSERT, so a failing row reports every output
    // that differs.
    EXPECT_EQ(result.accepted, c.accepted);
    EXPECT_EQ(result.caption, c.caption);
    EXPECT_EQ(result.box_text, c.box_text);
    EXPECT_EQ(result.renew_start, c.renew_start);
}

// Test names come from the rows, so every name must be unique and made only of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Ticks, ComputeCountdown, testing::ValuesIn(tick_cases),
                         [](const testing::TestParamInfo<TickCase>& info) { return info.param.name; });

// A span far beyond anything typed in practice must still end and stay exact.
TEST(ComputeCountdown, LongestSpanTheFieldsAllowEnds) {
    // Year -999 to year 9999, the widest span the fields accept, read at noon.
    const CountdownResult result = compute_countdown({"1/1/-999", "0", "12/31/9999", "0", {12, 0, 0}});
    // Stops here on rejection, since the caption check below means nothing for a rejected input.
    ASSERT_TRUE(result.accepted);
    // The years -999 to 9999 hold 10999 * 365 days plus 2749 leap days (-996 to 9996); the two
    // end days do not count.
    const long total = 10999L * 365 + 2749 - 2;
    // With total = 4017382, the caption must read ( 573911 Weeks and 5 days) ( 4017382 days); the
    // leap days are the multiples of four from -996 to 9996, year 0 included and centuries not
    // skipped, so 10992 / 4 + 1 = 2749.
    EXPECT_EQ(result.caption, "Sendral - ( " + std::to_string(total / 7) + " Weeks and " +
                                  std::to_string(total % 7) + " days) ( " + std::to_string(total) + " days)");
}

// Used both ways: leading_number must read the text as the value, and number_text must write the
// value as the text.
struct NumberCase {
    const char* text;
    double value;
};

// Blanks, tabs and LF are skipped anywhere, even inside the number (" 1 2" is 12, "1 . 5" is 1.5),
// but a CR is not, so a CR before the 5 reads as 0; reading stops at a second dot, an e or an x,
// and text with no digit before the stop reads as 0.
TEST(LeadingNumber, ReadsPlainDecimalPrefix) {
    const NumberCase cases[] = {
        {"", 0},        {"MM", 0},      {"1/", 1},      {"05", 5},   {"010", 10},   {" 1 2", 12},
        {"\t-\n5", -5}, {"+7", 7},      {"5.5", 5.5},   {".5", 0.5}, {"-.5", -0.5}, {"5.", 5},
        {"1.2.3", 1.2}, {"12abc", 12},  {"-", 0},       {".", 0},    {"1e3", 1},    {"0x1A", 0},
        {"\r5", 0},     {"1 . 5", 1.5}, {"2006", 2006}, {"-9", -9},  {"0.1", 0.1},  {"- 0.25", -0.25},
    };
    for (const NumberCase& c : cases) {
        // The rows have no names, so the text read goes into the failure message.
        EXPECT_EQ(leading_number(c.text), c.value) << "text \"" << c.text << "\"";
    }
}

// Beyond the range of a double a value becomes an infinity of its sign, and below the smallest it
// becomes 0; an offset of 1 followed by 400 zeros is thus infinite, and the
// offset_beyond_any_number row expects such an offset to be rejected.
TEST(LeadingNumber, HugeAndTinyValuesSaturate) {
    const std::string zeros(400, '0');
    EXPECT_EQ(leading_number("1" + zeros), std::numeric_limits<double>::infinity());
    EXPECT_EQ(leading_number("-1" + zeros), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(leading_number("0." + zeros + "1"), 0.0);
}

// Non-negative values, -0.0 among them, get a leading blank, and negative ones get a minus; values
// are rounded to 15 significant digits and written without an exponent or trailing zeros, so 0.1 +
// 0.2 shows 0.3, 9999999999999999 shows 10000000000000000 and 2.5e-7 shows 0.00000025.
TEST(NumberText, ShowsValuesAsTheOutputsDo) {
    const NumberCase cases[] = {
        {" 14", 14},
        {" 0", 0},
        {" 0", -0.0},
        {"-1", -1},
        {" 76.5", 76.5},
        {" 0.5", 0.5},
        {"-0.5", -0.5},
        {" 3484", 3484},
        {" 0.3", 0.1 + 0.2},
        {" 0.333333333333333", 1.0 / 3},
        {"-2.66666666666667", -8.0 / 3},
        {" 0.00000025", 2.5e-7},
        {" 1000000000000000", 1e15},
        {" 123456789012346000", 123456789012345678.0},
        {" 999999999999999", 999999999999999.0},
        {" 10000000000000000", 9999999999999999.0},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(number_text(c.value), c.text) << "value " << c.value;
    }
}

// Month and day are unpadded and the year is padded to four digits, so year 5 becomes 0005.
TEST(DateText, WritesMonthDayFourDigitYear) {
    using namespace std::chrono;
    EXPECT_EQ(date_text(year_month_day{year{2006}, month{8}, day{1}}), "8/1/2006");
    EXPECT_EQ(date_text(year_month_day{year{2026}, month{12}, day{31}}), "12/31/2026");
    EXPECT_EQ(date_text(year_month_day{year{5}, month{1}, day{2}}), "1/2/0005");
}

// What the window writes on renewal must read back as the same date.
TEST(DateText, ReadsBackAsTheSameDate) {
    using namespace std::chrono;
    // The date written when the start is renewed; read back against the same target day, it must
    // give the -1 days that equal dates give in equal_dates_count_minus_one.
    const std::string written = date_text(year_month_day{year{2006}, month{1}, day{5}});
    const CountdownResult result = compute_countdown({written, "0", "1/5/2006", "0", {13, 20, 15}});
    ASSERT_TRUE(result.accepted);
    EXPECT_EQ(result.caption, "Sendral - (-1 Weeks and-1 days) (-1 days)");
}

// month_length takes doubles and rounds halves to even: 2007.5 becomes 2008, a leap year, and
// 2006.5 stays 2006; months 1.5 and 2.5 both become February. Every year divisible by four has a
// 29-day February, 1900 and 2100 too, and a month outside 1 to 12 has 0 days.
TEST(MonthLength, RoundsHalvesToEvenAndHasNoCenturyRule) {
    struct Case {
        double month, year;
        int days;
    };
    const Case cases[] = {
        {2, 2008, 29},   {2, 2100, 29},   {2, 1900, 29},   {2, 2006, 28}, {2, 2007.5, 29},
        {2, 2006.5, 28}, {1.5, 2006, 28}, {2.5, 2006, 28}, {4, 2006, 30}, {12, 2006, 31},
        {0, 2006, 0},    {13, 2006, 0},   {-3, 2006, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(month_length(c.month, c.year), c.days) << "month " << c.month << " year " << c.year;
    }
}

}  // namespace
}  // namespace sendral
