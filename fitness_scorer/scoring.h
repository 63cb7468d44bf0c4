#pragma once
// The scoring data of the fitness test and the scoring of one person: five tables of straight
// scoring lines by age band, the run-time normalisation and the points formula. No I/O.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vemo {

/// One straight scoring line: `ref_points` at `ref_value`, exactly 100 at `full_value`, extended
/// on both sides. For the run the values are times in seconds, so `ref_value` is the slower time.
struct ScoreLine {
    std::int32_t ref_value;
    std::int32_t full_value;
    std::int32_t ref_points;
};

inline constexpr int band_count = 10;
using ScoreTable = std::array<ScoreLine, band_count>;

/// The first age of each band; the last band runs up to 99.
inline constexpr std::array<int, band_count> band_first_ages{0, 22, 27, 32, 37, 42, 47, 52, 57, 62};

// Indexed by age band.
inline constexpr ScoreTable situp_lines{{{21, 78, 9},
                                         {21, 80, 21},
                                         {21, 82, 34},
                                         {21, 76, 35},
                                         {21, 76, 42},
                                         {21, 72, 49},
                                         {21, 66, 50},
                                         {21, 66, 53},
                                         {21, 64, 54},
                                         {21, 63, 55}}};
inline constexpr ScoreTable male_pushup_lines{{{1, 71, 3},
                                               {1, 75, 15},
                                               {1, 77, 20},
                                               {1, 75, 24},
                                               {1, 73, 26},
                                               {5, 66, 32},
                                               {5, 59, 36},
                                               {5, 56, 43},
                                               {5, 53, 45},
                                               {5, 50, 47}}};
inline constexpr ScoreTable female_pushup_lines{{{1, 42, 29},
                                                 {1, 46, 39},
                                                 {1, 50, 41},
                                                 {1, 45, 41},
                                                 {1, 40, 42},
                                                 {5, 37, 49},
                                                 {5, 34, 52},
                                                 {5, 31, 53},
                                                 {5, 28, 54},
                                                 {5, 25, 58}}};
inline constexpr ScoreTable male_run_lines{{{1218, 780, 0},
                                            {1320, 780, 0},
                                            {1358, 798, 0},
                                            {1456, 798, 0},
                                            {1518, 816, 0},
                                            {1536, 846, 0},
                                            {1590, 864, 5},
                                            {1590, 882, 7},
                                            {1584, 918, 3},
                                            {1578, 942, 1}}};
inline constexpr ScoreTable female_run_lines{{{1434, 936, 0},
                                              {1536, 936, 0},
                                              {1590, 948, 9},
                                              {1590, 954, 27},
                                              {1590, 1020, 33},
                                              {1590, 1044, 42},
                                              {1590, 1056, 44},
                                              {1590, 1140, 44},
                                              {1590, 1182, 47},
                                              {1590, 1200, 48}}};

/// The band index 0 to 9 of an age in whole years; no band for ages outside 0 to 99.
std::optional<int> age_band(std::int32_t age);

/// A run time as minutes and seconds. 64 bits wide because the normalisation may carry past the
/// 32-bit range of what was read.
struct RunTime {
    std::int64_t minutes;
    std::int64_t seconds;
    std::int64_t total_seconds() const { return minutes * 60 + seconds; }
};

/// Raises the seconds by 6 minus their remainder by 6 when that remainder is not 0, then carries one
/// minute once if they reached 60. The remainder keeps the sign of the seconds, so -7 becomes 0 and
/// -1 becomes 6; there is no second carry, so 125 seconds become one more minute and 66 seconds.
RunTime normalize_run_time(std::int32_t minutes, std::int32_t seconds);

/// Points of a raw result on a line, computed in 64-bit-significand extended precision with the
/// quotient rounded before the product, so an exact half may come out one lower than rounding it
/// half up. Truncated toward zero; results beyond the 32-bit range saturate at its ends.
std::int32_t event_points(const ScoreLine& line, std::int64_t raw);

/// Why a person cannot be scored.
enum class Refusal {
    none,
    age_without_band,   // age below 0 or above 99
    sex_without_table,  // the sex word begins with none of M, m, F, f
};

struct PersonScore {
    Refusal refusal = Refusal::none;
    RunTime run{0, 0};  // normalised, as the report prints it
    std::int32_t pushup_points = 0;
    std::int32_t situp_points = 0;
    std::int32_t run_points = 0;
    std::int64_t total = 0;  // three saturated 32-bit points may exceed 32 bits together
};

/// Scores one person. Each event's points are at least 0 and, with `cap_at_100`, at most 100.
/// A refused person has all points 0; the age is checked before the sex word.
PersonScore score_person(std::int32_t age, std::string_view sex, std::int32_t pushups, std::int32_t situps,
                         std::int32_t run_minutes, std::int32_t run_seconds, bool cap_at_100);

}  // namespace vemo
