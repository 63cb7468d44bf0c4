#include "fitness_scorer/scoring.h"

#include <limits>

namespace vemo {

// The points formula is defined in terms of the 80-bit extended format: a narrower long double
// would round the quotient differently and move results that lie on a half.
static_assert(std::numeric_limits<long double>::digits == 64,
              "scoring needs long double with a 64-bit significand (x86 extended precision)");

namespace {

constexpr std::array<std::int8_t, 100> make_band_lookup() {
    std::array<std::int8_t, 100> lookup{};
    int band = 0;
    for (int age = 0; age < 100; ++age) {
        while (band + 1 < band_count && band_first_ages[band + 1] <= age) ++band;
        lookup[age] = static_cast<std::int8_t>(band);
    }
    return lookup;
}

constexpr std::array<std::int8_t, 100> band_lookup = make_band_lookup();

std::int32_t truncate_to_int32(long double value) {
    constexpr long double above_max = 2147483648.0L;
    if (value >= above_max) return std::numeric_limits<std::int32_t>::max();
    if (value <= -above_max) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);  // truncates toward zero
}

std::int32_t clamp_points(std::int32_t points, bool cap_at_100) {
    if (points < 0) return 0;
    if (cap_at_100 && points > 100) return 100;
    return points;
}

}  // namespace

std::optional<int> age_band(std::int32_t age) {
    if (age < 0 || age >= static_cast<std::int32_t>(band_lookup.size())) return std::nullopt;
    return band_lookup[static_cast<std::size_t>(age)];
}

RunTime normalize_run_time(std::int32_t minutes, std::int32_t seconds) {
    RunTime time{minutes, seconds};
    const std::int64_t remainder = time.seconds % 6;
    if (remainder != 0) time.seconds = time.seconds - remainder + 6;
    if (time.seconds >= 60) {
        time.minutes += 1;
        time.seconds -= 60;
    }
    return time;
}

std::int32_t event_points(const ScoreLine& line, std::int64_t raw) {
    // Every step is one rounded long double operation, in this order; the differences are exact
    // in 64-bit integers. Folding them differently would change results that lie on a half.
    const long double span = static_cast<long double>(std::int64_t{line.full_value} - line.ref_value);
    const long double quotient = static_cast<long double>(100 - line.ref_points) / span;
    const long double product = quotient * static_cast<long double>(raw - line.ref_value);
    const long double sum = (product + 0.5L) + static_cast<long double>(line.ref_points);
    return truncate_to_int32(sum);
}

PersonScore score_person(std::int32_t age, std::string_view sex, std::int32_t pushups, std::int32_t situps,
                         std::int32_t run_minutes, std::int32_t run_seconds, bool cap_at_100) {
    PersonScore score;
    score.run = normalize_run_time(run_minutes, run_seconds);
    const std::optional<int> band = age_band(age);
    if (!band) {
        score.refusal = Refusal::age_without_band;
        return score;
    }
    const ScoreTable* pushup_table = nullptr;
    const ScoreTable* run_table = nullptr;
    const char first = sex.empty() ? '\0' : sex.front();
    if (first == 'M' || first == 'm') {
        pushup_table = &male_pushup_lines;
        run_table = &male_run_lines;
    } else if (first == 'F' || first == 'f') {
        pushup_table = &female_pushup_lines;
        run_table = &female_run_lines;
    } else {
        score.refusal = Refusal::sex_without_table;
        return score;
    }
    const auto index = static_cast<std::size_t>(*band);
    score.pushup_points = clamp_points(event_points((*pushup_table)[index], pushups), cap_at_100);
    score.situp_points = clamp_points(event_points(situp_lines[index], situps), cap_at_100);
    score.run_points = clamp_points(event_points((*run_table)[index], score.run.total_seconds()), cap_at_100);
    score.total = std::int64_t{score.pushup_points} + score.situp_points + score.run_points;
    return score;
}

}  // namespace vemo
