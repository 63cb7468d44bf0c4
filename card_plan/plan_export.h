#pragma once
// What leaves the plan window as text: the table of months that the window shows, copies and
// prints, the CSV file of every card's figures month by month, and the headline. No Qt, so that
// the bytes are tested alone.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "card_plan/calendar_month.h"
#include "card_plan/plan_report.h"
#include "results/results_text.h"

namespace card_plan {

/// The plan's table, its columns declared once for the screen, the copies, the PDF and the CSV:
/// one row per month; shown, the month, each card's debt and payment, the month's interest and the
/// accumulated interest; in the CSV, one line per month and card with the month, the card's name
/// and the report's own figures for it as the report prints them (dot decimals, "inf" where it has
/// that) and the two markers as "H" and "P" or empty. A month that ends the run with the
/// never-pays-off line has no card figures, so no row. With the month of the `run`, the CSV also
/// names each month's calendar month ("Calendar month", "July 2030"). A new column is one more
/// entry here. The table holds `plan`.
results::ResultsTable plan_table(std::shared_ptr<const Plan> plan, std::optional<CalendarMonth> run = {});
/// The same over a plan that outlives the table.
results::ResultsTable plan_table(const Plan& plan, std::optional<CalendarMonth> run = {});

/// The CSV file of plan_table(plan, run) (RFC 4180: CR LF line ends, fields with a comma, quote or
/// line end quoted, quotes doubled), and for a plan that never pays off never_pays_off_csv_line's line.
std::string plan_csv(const Plan& plan, std::optional<CalendarMonth> run = {},
                     std::string_view what_it_takes = {});

/// For a plan that never pays off, the CSV line after its months that says so, in the words of
/// the headline and then `what_it_takes` (the payment that would pay it off, as the window says
/// it) where it is known: all in the first field, the header's other fields empty. Nothing for a
/// plan that pays off.
std::string never_pays_off_csv_line(const Plan& plan, std::string_view what_it_takes = {},
                                    std::optional<CalendarMonth> run = {});

/// The plan in words, for the top of the window and for screen readers: how many months, the
/// interest and the whole sum paid, and the month each card is paid off in; with the month of the
/// `run`, each in the calendar too ("Paid off in 43 months, in July 2030."); for a plan that never
/// pays off, the report's own sentence and the interest of that month.
std::string plan_headline(const Plan& plan, const PlanSummary& summary,
                          std::optional<CalendarMonth> run = {});

/// Writes plan_csv(plan, run) to `path` whole or not at all (platform/file_replace.h).
[[nodiscard]] bool write_plan_csv(const std::filesystem::path& path, const Plan& plan, std::string& err,
                                  std::optional<CalendarMonth> run = {});

}  // namespace card_plan
