#pragma once
// What leaves the plan window as text: the CSV file of every card's figures month by month, and
// the table of months that the window shows and copies. No Qt, so that the bytes are tested alone.

#include <cstddef>
#include <filesystem>
#include <string>

#include "card_plan/plan_report.h"

namespace mervak_win {

/// The CSV file (RFC 4180: CR LF line ends, fields with a comma, quote or line end quoted, quotes
/// doubled): a header row, then one row per month and card, with the month, the card's name and
/// the report's own figures for it as the report prints them (dot decimals, "inf" where it has
/// that) and the two markers as "H" and "P" or empty. A month that ends the run with the
/// never-pays-off line has no card figures, so no row.
std::string plan_csv(const Plan& plan);

/// The plan in words, for the top of the window and for screen readers: how many months, the
/// interest and the whole sum paid, and the month each card is paid off in; for a plan that never
/// pays off, the report's own sentence and the interest of that month.
std::string plan_headline(const Plan& plan, const PlanSummary& summary);

/// Writes plan_csv(plan) to `path` whole or not at all (platform/file_replace.h).
[[nodiscard]] bool write_plan_csv(const std::filesystem::path& path, const Plan& plan, std::string& err);

/// The window's table: one row per month with the month, each card's debt and payment, the
/// month's interest and the accumulated interest.
class PlanTable {
public:
    explicit PlanTable(const Plan& plan) : plan_(plan) {}

    std::size_t row_count() const { return plan_.month_count(); }
    std::size_t column_count() const { return 3 + 2 * plan_.cards.size(); }
    /// The column's heading: "Month", "NAME debt", "NAME paying", "Interest", "Accumulated interest".
    std::string heading(std::size_t column) const;
    /// The cell's text, the report's figure without padding.
    std::string cell(std::size_t row, std::size_t column) const;
    /// Rows [first_row, end_row) and columns [first_column, end_column) with their headings as
    /// tab-separated text, one line per row ending in CR LF, as spreadsheets take it from the
    /// clipboard. Card names hold no tab or line end, figures neither.
    std::string tab_separated(std::size_t first_row, std::size_t end_row, std::size_t first_column,
                              std::size_t end_column) const;

private:
    const Plan& plan_;
};

}  // namespace mervak_win
