#pragma once
// Reading the scorer's report back into persons and points, for vemo_gui's scores window. The
// front-end never links the scorer, so this reader knows the report only by its bytes: it takes
// exactly what the scorer writes (with CR LF, or with line feeds) and refuses anything else with a
// sentence that names the line. No Qt: the fuzzing build has no windows.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fitness_scores {

/// Why the scorer did not score a person; `none` for a person it scored.
enum class NotScored : std::uint8_t {
    none,
    age_without_band,   // the age is outside 0 to 99
    sex_without_table,  // the sex word begins with none of M, m, F, f
};

/// One person's line of the report. A person not scored has only the name, age and sex.
struct ReportPerson {
    std::string name;  // bytes as the report has them: one word, at most 4096 bytes
    std::int32_t age = 0;
    std::string sex;
    NotScored not_scored = NotScored::none;
    std::int32_t pushups = 0;
    std::int32_t pushup_points = 0;
    std::int32_t situps = 0;
    std::int32_t situp_points = 0;
    // The run time as the report prints it: the scorer's rounding of the seconds up to a multiple
    // of 6 and its one carry into the minutes are done.
    std::int64_t run_minutes = 0;
    std::int64_t run_seconds = 0;
    std::int32_t run_points = 0;
    std::int64_t total = 0;

    bool scored() const { return not_scored == NotScored::none; }
    friend bool operator==(const ReportPerson&, const ReportPerson&) = default;
};

/// The line on which the scorer stopped reading the roster: a field it could not read, or its
/// running out of memory.
struct RosterStop {
    /// The person whose field could not be read; none when a name was expected.
    std::optional<std::string> name;
    /// What the line says after the name: `Pushups: "12x" is not a whole number from -2147483648
    /// to 2147483647, the roster is read no further`, `Name: missing, the roster ends without
    /// "quit"`, `vemo: out of memory`.
    std::string reason;

    friend bool operator==(const RosterStop&, const RosterStop&) = default;
};

/// A whole report: the persons in the roster's order, where the roster stopped if it did, and
/// the average, which the scorer writes when it scored anyone.
struct Report {
    std::vector<ReportPerson> persons;
    std::optional<RosterStop> stop;
    std::optional<std::int64_t> average;

    std::size_t scored_count() const;
    friend bool operator==(const Report&, const Report&) = default;
};

/// The largest report read: some 600,000 persons, far more than a roster box holds.
inline constexpr std::size_t report_size_limit = 64u << 20;

/// The report's own words for why a person was not scored: "the age must be from 0 to 99".
std::string_view not_scored_reason(NotScored why);

/// Reads `bytes` as a whole report into `report`. Anything that the scorer would not have written
/// returns false with `err` as "line N: what is wrong." (the line counted from 1).
[[nodiscard]] bool parse_report(std::string_view bytes, Report& report, std::string& err);

/// Reads the report file `path` (a plain file of at most report_size_limit bytes). A missing file
/// is a failure too: the scorer always leaves its report, if empty. On failure `err` names the
/// file and the reason, or the file and the line.
[[nodiscard]] bool read_report(const std::filesystem::path& path, Report& report, std::string& err);

/// The report as the scorer writes it, with CR LF line ends: what parse_report read it from.
std::string report_text(const Report& report);

/// A person's line without its line end, as the report prints it.
std::string person_line(const ReportPerson& person);

/// The stop's line without its line end.
std::string stop_line(const RosterStop& stop);

}  // namespace fitness_scores
