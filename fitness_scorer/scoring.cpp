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

// Every step of the points formula is one rounded long double operation, in this order; the
// differences are exact in 64-bit integers. Folding the steps differently would change results
// that lie on a half.

/// The first step: points per unit of raw result. It depends on the line alone.
long double line_quotient(const ScoreLine& line) {
    const long double span = static_cast<long double>(std::int64_t{line.full_value} - line.ref_value);
    return static_cast<long double>(100 - line.ref_points) / span;
}

std::int32_t points_on_line(const ScoreLine& line, long double quotient, std::int64_t raw) {
    const long double product = quotient * static_cast<long double>(raw - line.ref_value);
    const long double sum = (product + 0.5L) + static_cast<long double>(line.ref_points);
    return truncate_to_int32(sum);
}

/// A table with the quotient of each line worked out once, as the division is the slow step of
/// scoring a long roster. The same operation on the same operands, so the points do not change.
struct ScaledTable {
    explicit ScaledTable(const ScoreTable& table) : lines(table) {
        for (std::size_t band = 0; band < lines.size(); ++band) quotients[band] = line_quotient(lines[band]);
    }
    std::int32_t points(std::size_t band, std::int64_t raw) const {
        return points_on_line(lines[band], quotients[band], raw);
    }
    const ScoreTable& lines;
    std::array<long double, band_count> quotients{};
};

const ScaledTable scaled_situps{situp_lines};
const ScaledTable scaled_male_pushups{male_pushup_lines};
const ScaledTable scaled_male_run{male_run_lines};
const ScaledTable scaled_female_pushups{female_pushup_lines};
const ScaledTable scaled_female_run{female_run_lines};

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
    return points_on_line(line, line_quotient(line), raw);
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
    const ScaledTable* pushup_table = nullptr;
    const ScaledTable* run_table = nullptr;
    const char first = sex.empty() ? '\0' : sex.front();
    if (first == 'M' || first == 'm') {
        pushup_table = &scaled_male_pushups;
        run_table = &scaled_male_run;
    } else if (first == 'F' || first == 'f') {
        pushup_table = &scaled_female_pushups;
        run_table = &scaled_female_run;
    } else {
        score.refusal = Refusal::sex_without_table;
        return score;
    }
    const auto index = static_cast<std::size_t>(*band);
    score.pushup_points = clamp_points(pushup_table->points(index, pushups), cap_at_100);
    score.situp_points = clamp_points(scaled_situps.points(index, situps), cap_at_100);
    score.run_points = clamp_points(run_table->points(index, score.run.total_seconds()), cap_at_100);
    score.total = std::int64_t{score.pushup_points} + score.situp_points + score.run_points;
    return score;
}

}  // namespace vemo
