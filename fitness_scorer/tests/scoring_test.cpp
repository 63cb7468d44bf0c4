/*
 * Checks the scoring functions against tables of cases: score_person for points, totals and
 * refusals, the choice of tables by the first character of the sex, the age bands, the rounding of
 * run times, and that every points line passes through its two defining points. Each parameterised
 * suite names its instances after the case's name field, and the PrintTo overloads make failure
 * messages show that name or the refusal's enumerator.
 */
#include "fitness_scorer/scoring.h"

#include <limits>
#include <ostream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace vemo {

// Found by googletest through argument-dependent lookup in vemo, so failures print the refusal by
// name; a value outside the three named ones falls through the switch and prints as its number.
void PrintTo(Refusal refusal, std::ostream* out) {
    switch (refusal) {
        case Refusal::none:
            *out << "none";
            return;
        case Refusal::age_without_band:
            *out << "age_without_band";
            return;
        case Refusal::sex_without_table:
            *out << "sex_without_table";
            return;
    }
    *out << "Refusal(" << static_cast<int>(refusal) << ")";
}

namespace {

constexpr std::int32_t int32_max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t int32_min = std::numeric_limits<std::int32_t>::min();

// The inputs, then what score_person must give. Run minutes, run seconds and total are 64-bit
// because normalising int32 extremes carries past 32 bits and three saturated points add up past
// int32_max.
struct ScoreCase {
    const char* name;
    std::int32_t age;
    const char* sex;
    std::int32_t pushups, situps, minutes, seconds;
    bool cap;
    std::int64_t run_minutes, run_seconds;
    std::int32_t pushup_points, situp_points, run_points;
    std::int64_t total;
};

// In the first case 14:20 rounds up to 14:24 and 66 + 53 + 84 = 203. Without cap the 28-year-old
// male scores 103 + 109 + 114 = 326; with cap each event stops at 100, giving 300. A run of 16:43
// scores as 16:48, so it matches the case before it. Ages 61 and 62 mark a band boundary for both
// sexes, as 21 and 22 do.
const ScoreCase score_cases[] = {
    {"male_23_run_rounded_up_to_14_24", 23, "M", 45, 45, 14, 20, false, 14, 24, 66, 53, 84, 203},
    {"cap_leaves_points_below_100_alone", 23, "M", 45, 45, 14, 20, true, 14, 24, 66, 53, 84, 203},
    {"points_above_100_count_in_full", 28, "M", 80, 90, 12, 0, false, 12, 0, 103, 109, 114, 326},
    {"cap_limits_each_event_to_100", 28, "M", 80, 90, 12, 0, true, 12, 0, 100, 100, 100, 300},
    {"female_30_run_17_05", 30, "F", 30, 60, 17, 5, false, 17, 6, 76, 76, 89, 241},
    {"age_21_is_band_0", 21, "F", 42, 78, 15, 36, false, 15, 36, 100, 100, 100, 300},
    {"age_22_is_band_1", 22, "F", 42, 78, 15, 36, false, 15, 36, 95, 97, 100, 292},
    {"line_continues_below_ref_and_negatives_clamp", 17, "M", 0, 0, 25, 59, false, 26, 0, 2, 0, 0, 2},
    {"exact_half_62_5_gives_62", 29, "M", 0, 0, 16, 48, false, 16, 48, 19, 11, 62, 92},
    {"run_16_43_scored_as_16_48", 29, "M", 0, 0, 16, 43, false, 16, 48, 19, 11, 62, 92},
    {"age_61_male_is_band_8", 61, "M", 30, 40, 20, 0, false, 20, 0, 74, 74, 59, 207},
    {"age_62_male_is_band_9", 62, "M", 30, 40, 20, 0, false, 20, 0, 76, 75, 60, 211},
    {"age_99_male_is_band_9", 99, "M", 30, 40, 20, 0, false, 20, 0, 76, 75, 60, 211},
    {"age_61_female_is_band_8", 61, "F", 30, 40, 20, 0, false, 20, 0, 104, 74, 98, 276},
    {"age_62_female_is_band_9", 62, "F", 30, 40, 20, 0, false, 20, 0, 111, 75, 100, 286},
    // Extreme counts saturate at the 32-bit ends instead of wrapping, and the total holds all three.
    {"extreme_results_saturate", 23, "M", int32_max, int32_max, int32_min, int32_min, false, -2147483648,
     -2147483640, int32_max, int32_max, int32_max, 3 * std::int64_t{int32_max}},
    {"extreme_results_capped", 23, "M", int32_max, int32_max, int32_min, int32_min, true, -2147483648,
     -2147483640, 100, 100, 100, 300},
    {"extreme_slow_results_clamp_to_0", 23, "F", int32_min, int32_min, int32_max, int32_max, false,
     2147483648, 2147483592, 0, 0, 0, 0},
};

void PrintTo(const ScoreCase& c, std::ostream* os) { *os << c.name; }

class ScorePerson : public testing::TestWithParam<ScoreCase> {};

TEST_P(ScorePerson, GivesPointsAndTotal) {
    const ScoreCase& c = GetParam();
    const PersonScore score = score_person(c.age, c.sex, c.pushups, c.situps, c.minutes, c.seconds, c.cap);
    EXPECT_EQ(score.refusal, Refusal::none);
    EXPECT_EQ(score.run.minutes, c.run_minutes);
    EXPECT_EQ(score.run.seconds, c.run_seconds);
    EXPECT_EQ(score.pushup_points, c.pushup_points);
    EXPECT_EQ(score.situp_points, c.situp_points);
    EXPECT_EQ(score.run_points, c.run_points);
    EXPECT_EQ(score.total, c.total);
}

// The fourth argument names each instance after its case, so case names must be unique and use
// only characters allowed in test names.
INSTANTIATE_TEST_SUITE_P(Cases, ScorePerson, testing::ValuesIn(score_cases),
                         [](const auto& info) { return std::string(info.param.name); });

struct SexCase {
    const char* sex;
    const char* same_as;
};

// Each sex string must score as the string it is paired with: only the first character matters, in
// either case.
const SexCase sex_cases[] = {{"m", "M"}, {"Male", "M"},   {"male", "M"},   {"Mx", "M"},
                             {"f", "F"}, {"Female", "F"}, {"female", "F"}, {"Fxyz", "F"}};

TEST(ScorePersonSex, OnlyTheFirstCharacterSelectsTheTables) {
    for (const SexCase& c : sex_cases) {
        SCOPED_TRACE(c.sex);
        const PersonScore score = score_person(30, c.sex, 30, 60, 17, 5, false);
        const PersonScore expected = score_person(30, c.same_as, 30, 60, 17, 5, false);
        EXPECT_EQ(score.refusal, Refusal::none);
        EXPECT_EQ(score.pushup_points, expected.pushup_points);
        EXPECT_EQ(score.run_points, expected.run_points);
        EXPECT_EQ(score.total, expected.total);
    }
    const PersonScore male = score_person(30, "M", 30, 60, 17, 5, false);
    const PersonScore female = score_person(30, "F", 30, 60, 17, 5, false);
    // Situps use one table for both sexes; pushups and run use separate tables, which these scores
    // tell apart.
    EXPECT_EQ(male.situp_points, female.situp_points);
    EXPECT_NE(male.pushup_points, female.pushup_points);
    EXPECT_NE(male.run_points, female.run_points);
}

struct RefusalCase {
    const char* name;
    std::int32_t age;
    const char* sex;
    Refusal refusal;
};

// Ages outside 0 to 99 and sexes not starting with M or F in either case are refused; int32_min
// with "X" shows that the age is checked first, and "xM" that only the first character counts.
const RefusalCase refusal_cases[] = {
    {"age_minus_1", -1, "M", Refusal::age_without_band},
    {"age_100", 100, "F", Refusal::age_without_band},
    {"age_checked_before_sex", int32_min, "X", Refusal::age_without_band},
    {"sex_X", 40, "X", Refusal::sex_without_table},
    {"sex_lower_x", 40, "xM", Refusal::sex_without_table},
    {"sex_empty", 40, "", Refusal::sex_without_table},
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class ScorePersonRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(ScorePersonRefusal, ScoresNothing) {
    const RefusalCase& c = GetParam();
    // The same results score 326 when accepted, so a total of 0 shows that a refused person gets
    // no points.
    const PersonScore score = score_person(c.age, c.sex, 80, 90, 12, 0, false);
    EXPECT_EQ(score.refusal, c.refusal);
    EXPECT_EQ(score.total, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScorePersonRefusal, testing::ValuesIn(refusal_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AgeBand, FollowsTheFirstAgesOfTheBands) {
    // Band 1 begins at 22, band 2 at 27, band 8 at 57 and band 9 at 62, which then holds every age
    // up to 99; everything from 0 to 21 is band 0.
    const std::pair<std::int32_t, int> cases[] = {{0, 0},  {17, 0}, {21, 0}, {22, 1}, {26, 1}, {27, 2},
                                                  {56, 7}, {57, 8}, {61, 8}, {62, 9}, {99, 9}};
    for (const auto& [age, band] : cases) EXPECT_EQ(age_band(age), band) << "age " << age;
    EXPECT_EQ(age_band(-1), std::nullopt);
    EXPECT_EQ(age_band(100), std::nullopt);
}

struct RunTimeCase {
    const char* name;
    std::int32_t minutes, seconds;
    std::int64_t normal_minutes, normal_seconds;
};

// Seconds are rounded up to a multiple of 6 using C++'s truncating remainder r: a nonzero r adds 6
// - r, so -7 (r = -1) becomes 0 and -1 becomes 6. Then 60 or more seconds give one minute and lose
// 60, once only: 0:125 becomes 0:126, then 1:66. int32_max seconds become 2147483652, then
// 2147483592 with 2147483648 minutes.
const RunTimeCase run_time_cases[] = {
    {"rounds_up_to_multiple_of_6", 14, 20, 14, 24},
    {"multiple_of_6_stays", 14, 24, 14, 24},
    {"reaching_60_carries_a_minute", 3, 55, 4, 0},
    {"59_with_16_minutes_is_17_0", 16, 59, 17, 0},
    {"only_one_carry", 0, 125, 1, 66},
    {"negative_remainder_moves_up", 5, -7, 5, 0},
    {"minus_1_becomes_6", 5, -1, 5, 6},
    {"negative_multiple_of_6_stays", 5, -6, 5, -6},
    {"carry_beyond_32_bits", int32_max, int32_max, 2147483648, 2147483592},
};

void PrintTo(const RunTimeCase& c, std::ostream* os) { *os << c.name; }

class NormalizeRunTime : public testing::TestWithParam<RunTimeCase> {};

TEST_P(NormalizeRunTime, GivesMinutesAndSeconds) {
    const RunTimeCase& c = GetParam();
    const RunTime time = normalize_run_time(c.minutes, c.seconds);
    EXPECT_EQ(time.minutes, c.normal_minutes);
    EXPECT_EQ(time.seconds, c.normal_seconds);
}

INSTANTIATE_TEST_SUITE_P(Cases, NormalizeRunTime, testing::ValuesIn(run_time_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A ScoreLine is fixed by two points, ref_value scoring ref_points and full_value scoring 100;
// every line of all five tables must give exactly those values at both points.
TEST(EventPoints, EveryLinePassesThroughItsTwoPoints) {
    const ScoreTable* tables[] = {&situp_lines, &male_pushup_lines, &male_run_lines, &female_pushup_lines,
                                  &female_run_lines};
    for (const ScoreTable* table : tables) {
        for (const ScoreLine& line : *table) {
            SCOPED_TRACE(testing::Message() << line.ref_value << ", " << line.full_value);
            EXPECT_EQ(event_points(line, line.ref_value), line.ref_points);
            EXPECT_EQ(event_points(line, line.full_value), 100);
        }
    }
}

}  // namespace
}  // namespace vemo
