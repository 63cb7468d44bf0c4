#pragma once
// The whole run of mervak: the dialogue, the report's header, then month after month until the
// debts are paid off or cannot be.

#include "card_engine/card.h"
#include "card_engine/report.h"

#include <cstdio>

namespace mervak {

/// A run that has reported this many months without paying off ends with the never-pays-off
/// message in the next month.
inline constexpr int kMonthCap = 100000;

/// Exit statuses.
inline constexpr int kPaidOff = 0;
inline constexpr int kNeverPaysOff = 1;
inline constexpr int kBadRun = 2;
inline constexpr int kReportLost = 3;

/// Runs the months on `cards` and `budget`, writing each month's lines to `report` (the header is
/// the caller's). Returns kPaidOff after the month whose payments clear the remaining debt (the
/// first month when nothing is owed from the start, no cards included), or kNeverPaysOff after
/// the never-pays-off message: written when a month's payments fall short of its interest, when a
/// month starts with every card owing what it owed when the previous month started, or after
/// kMonthCap months. Throws RunError, naming the month, when an amount leaves the 64-bit range or
/// the passes of a month do not end.
int run_months(CardList& cards, const Budget& budget, ReportLines& report);

/// run_months into a stream, through a ReportWriter: what the months wrote reaches the stream
/// however the run ends.
int run_months(CardList& cards, const Budget& budget, std::FILE* report);

/// The program: reads the answers from `in` with the questions on `prompts`, writes the report to
/// `report` and returns the exit status. A RunError becomes one line "mervak: ..." on `prompts`
/// and kBadRun. A report that could not be written whole (a full disk) is never a success: it
/// gives one line on `prompts` and kReportLost.
int run(std::FILE* in, std::FILE* report, std::FILE* prompts);

}  // namespace mervak
