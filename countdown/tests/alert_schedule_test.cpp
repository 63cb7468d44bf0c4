// When the alert comes, as plain numbers: the seconds a tick has left, the count passing zero
// however the clock moves, and the words that name the date.

#include "countdown/alert_schedule.h"

#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace sendral {
namespace {

CountdownInput counting_to(std::string target, std::string start = "12/20/2026", TimeOfDay now = {12, 0, 0},
                           std::string target_offset = "0", std::string start_offset = "0") {
    return {std::move(start), std::move(start_offset), std::move(target), std::move(target_offset), now};
}

struct SecondsCase {
    const char* name;
    CountdownInput input;
    std::string today;
    double seconds;
};

void PrintTo(const SecondsCase& c, std::ostream* os) { *os << c.name; }

constexpr double hour = 3600;

const SecondsCase seconds_cases[] = {
    {"afternoon_before", counting_to("12/21/2026", "12/20/2026", {13, 20, 15}), "12/20/2026",
     10 * hour + 39 * 60 + 45},
    {"one_second_before", counting_to("12/21/2026", "12/20/2026", {23, 59, 59}), "12/20/2026", 1},
    {"afternoon_of_the_date", counting_to("12/21/2026", "12/21/2026", {13, 20, 15}), "12/21/2026",
     -(13 * hour + 20 * 60 + 15)},
    {"half_hour_zone", counting_to("12/21/2026", "12/20/2026", {13, 20, 15}, "5.5"), "12/20/2026",
     5 * hour + 9 * 60 + 45},
    {"zone_ahead_comes_first", counting_to("12/21/2026", "12/20/2026", {15, 0, 0}, "9"), "12/20/2026", 0},
    // The box still holds yesterday on the tick that renews it, and shows 24:0:0 to go.
    {"midnight_with_yesterday_in_the_box", counting_to("12/21/2026", "12/20/2026", {0, 0, 0}), "12/21/2026",
     0},
    {"midnight_renewed_already", counting_to("12/21/2026", "12/21/2026", {0, 0, 0}), "12/21/2026", 0},
    {"five_past_midnight_with_yesterday", counting_to("12/21/2026", "12/20/2026", {0, 0, 5}), "12/21/2026",
     -5},
    {"a_day_before_at_midnight", counting_to("12/22/2026", "12/20/2026", {0, 0, 0}), "12/21/2026", 24 * hour},
    // The renewal missed (a machine suspended over midnight): the box holds yesterday all day.
    {"yesterday_in_the_box_after_the_renewal", counting_to("12/21/2026", "12/20/2026", {0, 0, 30}),
     "12/21/2026", -30},
    // The clock set back a day: the box holds the later day it renewed to.
    {"clock_set_back_below_the_box", counting_to("12/21/2026", "12/21/2026", {23, 59, 58}), "12/20/2026", 2},
    {"target_before_today", counting_to("12/21/2026", "12/21/2026", {0, 0, 3}), "12/25/2026",
     -std::numeric_limits<double>::infinity()},
};

class SecondsToZero : public testing::TestWithParam<SecondsCase> {};

TEST_P(SecondsToZero, CountsFromTodaysMidnight) {
    const SecondsCase& c = GetParam();
    const CountdownResult shown = compute_countdown(c.input);
    ASSERT_TRUE(shown.accepted);
    EXPECT_EQ(seconds_to_zero(c.input, shown, c.today), c.seconds);
}

INSTANTIATE_TEST_SUITE_P(Ticks, SecondsToZero, testing::ValuesIn(seconds_cases),
                         [](const testing::TestParamInfo<SecondsCase>& info) { return info.param.name; });

// A row: the seconds left at each tick, and the ticks (counted from 0) that alert.
struct WatchCase {
    const char* name;
    std::vector<double> seconds;
    std::vector<std::size_t> alerting;
};

void PrintTo(const WatchCase& c, std::ostream* os) { *os << c.name; }

const WatchCase watch_cases[] = {
    {"second_by_second_through_zero", {3, 2, 1, 0, -1, -2}, {3}},
    {"from_one_second_to_past", {2, 1, -1, -2}, {2}},
    {"a_skipped_stretch_across_zero", {10, -3600, -3601}, {1}},
    {"a_suspended_day_across_zero", {5, -86400 * 3.0}, {1}},
    {"set_back_above_zero_and_passing_again", {1, 0, -1, 30, 1, 0, -1}, {1, 5}},
    {"set_back_but_still_past_zero", {1, -1, -100, -2, -3}, {1}},
    {"already_past_at_the_start", {-5, -6, -7}, {}},
    {"zero_at_the_start_is_no_passing", {0, -1}, {}},
    {"fractional_seconds_of_a_half_hour_zone", {0.5, -0.5}, {1}},
    {"set_forward_over_zero", {100, -100}, {1}},
    {"into_a_date_long_past", {100, -std::numeric_limits<double>::infinity()}, {1}},
    {"never_reaching_zero", {5, 4, 3, 5, 2}, {}},
};

class ZeroWatchPasses : public testing::TestWithParam<WatchCase> {};

TEST_P(ZeroWatchPasses, AlertsOncePerPassing) {
    const WatchCase& c = GetParam();
    ZeroWatch watch;
    std::vector<std::size_t> alerting;
    for (std::size_t i = 0; i < c.seconds.size(); ++i) {
        if (watch.passed(counting_to("12/21/2026"), c.seconds[i])) alerting.push_back(i);
    }
    EXPECT_EQ(alerting, c.alerting);
}

INSTANTIATE_TEST_SUITE_P(Counts, ZeroWatchPasses, testing::ValuesIn(watch_cases),
                         [](const testing::TestParamInfo<WatchCase>& info) { return info.param.name; });

// Moving the target (a date or a zone) across the clock is no date coming, and neither is a count
// that resumes after forget(); the start date, renewed at midnight, is not part of the target.
TEST(ZeroWatch, ANewTargetOrAForgetStartsANewCount) {
    ZeroWatch watch;
    EXPECT_FALSE(watch.passed(counting_to("12/21/2026"), 100));
    EXPECT_FALSE(watch.passed(counting_to("12/20/2026"), -100));
    EXPECT_FALSE(watch.passed(counting_to("12/21/2026"), 100));
    EXPECT_FALSE(watch.passed(counting_to("12/21/2026", "12/20/2026", {}, "9"), -100));
    EXPECT_FALSE(watch.passed(counting_to("12/21/2026", "12/20/2026", {}, "9", "1"), -50));
    EXPECT_FALSE(watch.passed(counting_to("12/21/2026"), 100));
    watch.forget();
    EXPECT_FALSE(watch.passed(counting_to("12/21/2026"), -1));
    EXPECT_FALSE(watch.passed(counting_to("12/21/2026"), 1));
    EXPECT_TRUE(watch.passed(counting_to("12/21/2026", "12/21/2026"), 0));
}

TEST(AlertText, NamesTheDateAsTypedAndTheZoneAsRead) {
    const struct {
        std::string target, offset, summary, body;
    } cases[] = {
        {"12/21/2026", "0", "12/21/2026 has come",
         "The target date began at midnight in its time zone (UTC+0)."},
        {"01/05/2027", "-5", "01/05/2027 has come",
         "The target date began at midnight in its time zone (UTC-5)."},
        {" 12/21/2026\t", "+5.5 IST", "12/21/2026 has come",
         "The target date began at midnight in its time zone (UTC+5.5)."},
        // Whatever follows the date in the box is the person's; the body, which a service may
        // read as markup, holds none of it.
        {"12/21/2026 <b>Jo & Al</b>", "<i>9", "12/21/2026 <b>Jo & Al</b> has come",
         "The target date began at midnight in its time zone (UTC+0)."},
        {"12/21/2026", "-0", "12/21/2026 has come",
         "The target date began at midnight in its time zone (UTC+0)."},
    };
    for (const auto& c : cases) {
        const AlertText text = alert_text(counting_to(c.target, "12/20/2026", {}, c.offset));
        EXPECT_EQ(text.summary, c.summary) << c.target;
        EXPECT_EQ(text.body, c.body) << c.target;
    }
}

}  // namespace
}  // namespace sendral
