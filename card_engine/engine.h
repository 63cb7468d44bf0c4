#pragma once
// The whole run of mervak: the dialogue, the report's header, then month after month until the
// debts are paid off or cannot be.

#include <cstdint>
#include <cstdio>

#include "card_engine/card.h"
#include "card_engine/report.h"

namespace mervak {

/// A run that has reported this many months (8333 years) without paying off ends with the
/// never-pays-off message in the next month.
inline constexpr int month_limit = 100000;

/// The most bytes the months of a report may come to, each month counted at the widest its lines
/// can print: 256 bytes for the separator and the totals, and per card its name (at least 15
/// wide) and 128. The count is known before a month is written, so the report stays below it
/// whatever the card list; real plans come to a few MB at most (bench/mervak_plans_bench).
inline constexpr std::int64_t report_cap = std::int64_t{64} << 20;

/// What a run took of its bounds, for the benchmark that measures real plans against them.
struct RunUsage {
    int months = 0;                 // months reported in full
    int most_passes = 0;            // the passes of the month with the most
    std::int64_t card_visits = 0;   // passes times cards over the run, against card_visit_cap
    std::int64_t report_bytes = 0;  // the months written, counted as for report_cap
    bool month_cap = false;         // the run ended after month_limit months
};

/// Exit statuses.
inline constexpr int run_paid_off = 0;
inline constexpr int run_never_pays_off = 1;
inline constexpr int run_bad = 2;
inline constexpr int run_report_lost = 3;

/// Runs the months on `cards` and `budget`, writing each month's lines to `report` (the header is
/// the caller's). Returns run_paid_off after the month whose payments clear the remaining debt (the
/// first month when nothing is owed from the start, no cards included), or run_never_pays_off after
/// the never-pays-off message: written when a month's payments fall short of its interest, when a
/// month starts with every card owing what it owed when the previous month started, or after
/// month_limit months. Throws RunError, naming the month, when an amount leaves the 64-bit range,
/// when the passes reach card_visit_cap, or before a month that would take the report past
/// report_cap. `usage`, when given, receives what the run took, also when it throws.
int run_months(CardList& cards, const Budget& budget, ReportLines& report, RunUsage* usage = nullptr);

/// run_months into a stream, through a ReportWriter: what the months wrote reaches the stream
/// however the run ends.
int run_months(CardList& cards, const Budget& budget, std::FILE* report, RunUsage* usage = nullptr);

/// The program: reads the answers from `in` with the questions on `prompts`, writes the report to
/// `report` and returns the exit status. A RunError becomes one line "mervak: ..." on `prompts`
/// and run_bad; a run ended by month_limit says so in one such line as well (status run_never_pays_off).
/// A report that could not be written whole (a full disk) is never a success: it gives one line
/// on `prompts` and run_report_lost.
int run(std::FILE* in, std::FILE* report, std::FILE* prompts);

}  // namespace mervak
