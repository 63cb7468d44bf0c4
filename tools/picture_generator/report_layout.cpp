/*
 * Finds where report items stand as character cells in an excerpt that take_excerpt cuts from the
 * report, with tabs expanded so that a character's index is its screen column. Both locators first
 * find the block's "Total Interest:" row through first_totals_row. From there, locate_card_column
 * walks the card lines upward, while locate_total searches that row and the next. run_from cuts
 * single values out of a line, and unite grows an area across rows.
 */
#include "tools/picture_generator/report_layout.h"

#include <algorithm>
#include <stdexcept>

namespace mervak_win {
namespace {

constexpr int tab_width = 8;
constexpr std::string_view first_totals_label = "Total Interest:";
constexpr std::string_view second_totals_label = "Total Debt:";

bool starts_with(const std::string& line, std::string_view prefix) { return line.starts_with(prefix); }

// A run of characters up to the next blank or closing parenthesis: one printed value, without the
// field padding around it and without the ")" that closes the share.
struct Run {
    int begin = 0;
    int end = 0;
};

// Skips blanks from `from`, then ends at the next blank, at ")" or at the line end. Nothing comes
// back when only blanks follow, or when the first non-blank is ")".
std::optional<Run> run_from(const std::string& line, std::size_t from) {
    std::size_t begin = line.find_first_not_of(' ', from);
    if (begin == std::string::npos) return std::nullopt;
    std::size_t end = line.find_first_of(" )", begin);
    if (end == std::string::npos) end = line.size();
    if (end == begin) return std::nullopt;
    return Run{static_cast<int>(begin), static_cast<int>(end)};
}

// The row of block `block`'s first totals line, or nothing.
std::optional<int> first_totals_row(const ReportExcerpt& excerpt, int block) {
    if (block < 1) return std::nullopt;
    int seen = 0;
    for (std::size_t row = 0; row < excerpt.lines.size(); ++row) {
        // && evaluates ++seen only on label lines, so block 2 returns the second such row.
        if (starts_with(excerpt.lines[row], first_totals_label) && ++seen == block) {
            return static_cast<int>(row);
        }
    }
    return std::nullopt;
}

// Each search starts at the end of the previous value, so columns are read left to right and a
// missing earlier value ends the search.
std::optional<Run> card_value(const std::string& line, CardColumn column) {
    auto name = run_from(line, 0);
    if (!name || column == CardColumn::name) return name;
    auto debt = run_from(line, static_cast<std::size_t>(name->end));
    if (!debt || column == CardColumn::debt) return debt;
    auto interest = run_from(line, static_cast<std::size_t>(debt->end));
    if (!interest || column == CardColumn::interest) return interest;
    // The share is printed as "(% 70.42):" and the payment follows the "):".
    std::size_t open = line.find("(%", static_cast<std::size_t>(interest->end));
    if (open == std::string::npos) return std::nullopt;
    auto share = run_from(line, open + 2);
    if (!share || column == CardColumn::share) return share;
    std::size_t close = line.find("):", static_cast<std::size_t>(share->end));
    if (close == std::string::npos) return std::nullopt;
    // Stopping at the first blank leaves a following " HP" marker out.
    return run_from(line, close + 2);
}

std::string_view label_of(TotalsItem item) {
    switch (item) {
        case TotalsItem::total_interest:
            return "Total Interest:";
        case TotalsItem::accumulated_interest:
            return "Accumulated Interest:";
        case TotalsItem::average_interest:
            return "Average Interest:";
        case TotalsItem::total_debt:
            return "Total Debt:";
        case TotalsItem::total_gainway:
            return "Total Gainway:";
    }
    return {};
}

}  // namespace

// Pads to the next multiple of 8: a tab at column 15 adds one blank, and a tab at column 16 adds
// eight.
std::string expand_tabs(std::string_view line) {
    std::string expanded;
    for (char c : line) {
        if (c == '\t') {
            expanded.append(tab_width - expanded.size() % tab_width, ' ');
        } else {
            expanded.push_back(c);
        }
    }
    return expanded;
}

ReportExcerpt take_excerpt(std::string_view report, int block_count) {
    ReportExcerpt excerpt;
    int complete_blocks = 0;
    std::size_t start = 0;
    while (complete_blocks < block_count && start < report.size()) {
        std::size_t end = report.find('\n', start);
        std::string_view line = report.substr(start, end == std::string_view::npos ? end : end - start);
        // Dropping the CR makes CR LF reports give the same lines as line-feed ones.
        if (line.ends_with('\r')) line.remove_suffix(1);
        excerpt.lines.push_back(expand_tabs(line));
        if (starts_with(excerpt.lines.back(), second_totals_label)) ++complete_blocks;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // An empty report, or one with no line starting with "Total Debt:", has zero complete blocks
    // and throws for any positive block_count.
    if (complete_blocks < block_count) {
        throw std::runtime_error("the report holds " + std::to_string(complete_blocks) +
                                 " complete monthly blocks, " + std::to_string(block_count) + " are needed");
    }
    return excerpt;
}

std::optional<CellArea> locate_card_column(const ReportExcerpt& excerpt, int block, CardColumn column) {
    auto totals_row = first_totals_row(excerpt, block);
    if (!totals_row) return std::nullopt;
    // The card lines stand right above the totals, after the empty lines that separate the months;
    // the header is never one of them.
    std::optional<CellArea> area;
    // row > 0 keeps the header out, and the walk stops at the first empty line, which separates
    // months. A totals row right after an empty line leaves the area unset, so nothing is
    // returned.
    for (int row = *totals_row - 1; row > 0 && !excerpt.lines[row].empty(); --row) {
        auto value = card_value(excerpt.lines[row], column);
        // One card line without the column gives nothing rather than a partial area.
        if (!value) return std::nullopt;
        CellArea cells{row, value->begin, row, value->end};
        area = area ? unite(*area, cells) : cells;
    }
    return area;
}

std::optional<CellArea> locate_total(const ReportExcerpt& excerpt, int block, TotalsItem item) {
    auto totals_row = first_totals_row(excerpt, block);
    if (!totals_row) return std::nullopt;
    std::string_view label = label_of(item);
    // Only the block's two totals lines are searched, the second only when the excerpt holds it,
    // and the first match wins.
    for (int row = *totals_row; row <= *totals_row + 1 && row < static_cast<int>(excerpt.lines.size());
         ++row) {
        const std::string& line = excerpt.lines[row];
        std::size_t at = line.find(label);
        if (at == std::string::npos) continue;
        auto value = run_from(line, at + label.size());
        if (!value) return std::nullopt;
        return CellArea{row, value->begin, row, value->end};
    }
    return std::nullopt;
}

// min and max keep each bound's meaning, exclusive or inclusive: {3,8,3,15} and {4,11,4,15} give
// {3,8,4,15}.
CellArea unite(const CellArea& a, const CellArea& b) {
    return CellArea{std::min(a.top_row, b.top_row), std::min(a.left_column, b.left_column),
                    std::max(a.bottom_row, b.bottom_row), std::max(a.right_column, b.right_column)};
}

}  // namespace mervak_win
