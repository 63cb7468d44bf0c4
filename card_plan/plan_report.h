#pragma once
// Reading the engine's payoff report back into numbers, for the plan window. The front-end never
// links the engine, so this reader knows the report only by its bytes: it takes exactly what the
// engine writes (with line feeds, or with CR LF after the line-end converter) and refuses anything
// else with a sentence that names the line. No Qt: the fuzzing build has no windows.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bulk_memory.h"

namespace card_plan {

/// A number as the report prints it with two decimals, kept exactly: the digits are read as whole
/// hundredths, never through a floating-point value, so that it prints back to the same text.
/// Eight bytes, as a long plan holds millions of them.
class Hundredths {
public:
    /// The engine prints "-0.00" for a negative zero and "inf" or "-inf" for x ÷ 0.
    enum class Kind : std::uint8_t { finite, negative_zero, infinity, negative_infinity };

    /// The smallest finite value kept; the three below it stand for the other kinds.
    static constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min() + 3;

    constexpr Hundredths() = default;
    /// `value` (at least `lowest`) for a finite number; nothing else for the other kinds.
    constexpr Hundredths(std::int64_t value, Kind kind)
        : stored_(kind == Kind::finite
                      ? value
                      : std::numeric_limits<std::int64_t>::min() + static_cast<int>(kind) - 1) {}

    /// In hundredths; 0 unless finite.
    constexpr std::int64_t value() const { return stored_ >= lowest ? stored_ : 0; }
    constexpr Kind kind() const {
        return stored_ >= lowest ? Kind::finite
                                 : static_cast<Kind>(stored_ - std::numeric_limits<std::int64_t>::min() + 1);
    }

    /// The text the report printed, without its padding: "1015.00", "-0.99", "inf".
    std::string text() const;
    /// The value as a double (dollars or percent): for drawing, never for sums.
    double to_double() const;

    friend bool operator==(const Hundredths&, const Hundredths&) = default;

private:
    std::int64_t stored_ = 0;
};

/// One card's line of one month.
struct CardMonth {
    Hundredths debt;      // after this month's interest, before the payment
    Hundredths interest;  // this month's interest
    Hundredths share;     // its share of the month's interest, in percent
    Hundredths payment;
    bool high_debt = false;  // the "H" marker
    bool priority = false;   // the "P" marker

    friend bool operator==(const CardMonth&, const CardMonth&) = default;
};

/// The two totals lines of one month.
struct MonthTotals {
    Hundredths interest;     // Total Interest
    Hundredths accumulated;  // Accumulated Interest
    Hundredths average;      // Average Interest, percent per year
    Hundredths total_debt;   // Total Debt
    Hundredths gainway;      // Total Gainway

    friend bool operator==(const MonthTotals&, const MonthTotals&) = default;
};

/// A whole report: every month that has its block, and the never-pays-off line when the run
/// ended with it.
struct Plan {
    std::vector<std::string> cards;  // names in list order, bytes as the report has them
    // A long plan has hundreds of thousands of lines: tens of megabytes, in bulk memory.
    std::vector<MonthTotals, platform::BulkAllocator<MonthTotals>> months;
    std::vector<CardMonth, platform::BulkAllocator<CardMonth>> lines;  // month by month, the cards in
                                                                       // list order within each month
    /// The month interest of the never-pays-off line, when the report ends with it; that month
    /// (months.size() + 1) has no block.
    std::optional<Hundredths> never_pays_off;

    std::size_t month_count() const { return months.size(); }
    const CardMonth& line(std::size_t month, std::size_t card) const {
        return lines[month * cards.size() + card];
    }

    friend bool operator==(const Plan&, const Plan&) = default;
};

/// The largest report read: the engine stops a run before 64 MiB of report, and CR LF adds one
/// byte to each line of at least 30.
inline constexpr std::size_t report_size_limit = 80u << 20;

/// Reads `bytes` as a whole report into `plan`. A report must be complete: it ends either with a
/// month whose payments leave nothing owed or with the never-pays-off line. Anything else returns
/// false with `err` as "line N: what is wrong." (the line counted from 1).
[[nodiscard]] bool parse_report(std::string_view bytes, Plan& plan, std::string& err);

/// Reads the report file `path` (at most report_size_limit bytes, a plain file) and parses it as
/// it reads, never holding the whole file. On failure `err` names the file and the reason, or the
/// file and the line.
[[nodiscard]] bool read_report(const std::filesystem::path& path, Plan& plan, std::string& err);

/// read_report with the file read `piece_size` bytes at a time: every piece size gives the same
/// plan or the same refusal.
[[nodiscard]] bool read_report_in_pieces(const std::filesystem::path& path, std::size_t piece_size,
                                         Plan& plan, std::string& err);

/// What a plan comes to, for its headline.
struct PlanSummary {
    std::int64_t total_paid = 0;  // hundredths: every payment of every month
    /// For each card, the month (from 1) after which it owes nothing; 0 when it owed nothing from
    /// the start; nullopt when it still owes something at the end (never paid off, or a negative
    /// debt that the engine kept).
    std::vector<std::optional<std::size_t>> paid_off_in;
};

/// Sums and payoff months of a parsed plan. False when the sum leaves the 64-bit range.
[[nodiscard]] bool summarize(const Plan& plan, PlanSummary& summary, std::string& err);

/// Hundredths as dollars with two decimals: 12345 as "123.45", -5 as "-0.05".
std::string hundredths_text(std::int64_t value);

}  // namespace card_plan
