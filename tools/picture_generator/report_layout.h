#pragma once
// Where the items of a payoff report stand when the text viewer shows it: rows and columns of
// character cells, so that the picture can put its marks on the items whatever font it draws with.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mervak_win {

/// The lines of the report that the picture shows, as the viewer lays them out: line ends
/// removed and tabs expanded to the viewer's stops every 8 columns, so that a character's index
/// in its line is its column on screen.
struct ReportExcerpt {
    std::vector<std::string> lines;
};

/// A block of character cells: rows and columns count from 0; `right_column` is one past the
/// last cell, `bottom_row` is the last row itself.
struct CellArea {
    int top_row = 0;
    int left_column = 0;
    int bottom_row = 0;
    int right_column = 0;

    friend bool operator==(const CellArea&, const CellArea&) = default;
};

enum class CardColumn { name, debt, interest, share, paying };
enum class TotalsItem { total_interest, accumulated_interest, average_interest, total_debt, total_gainway };

/// Expands tabs to stops every 8 columns.
std::string expand_tabs(std::string_view line);

/// The header line and the first `block_count` monthly blocks of `report` (line feed or CR LF line
/// ends), up to and including the block's last totals line. Throws std::runtime_error when the
/// report holds fewer complete blocks, for instance when it stops with the never-pays-off line.
ReportExcerpt take_excerpt(std::string_view report, int block_count);

/// The values of one card column over all card lines of block `block` (counted from 1), or nothing
/// when the excerpt has no such block. Numbers are marked without their padding, the share without
/// its parenthesis and percent sign, the payment without the markers that follow it.
std::optional<CellArea> locate_card_column(const ReportExcerpt& excerpt, int block, CardColumn column);

/// The value after a totals label of block `block` (counted from 1), or nothing when the excerpt
/// has no such block.
std::optional<CellArea> locate_total(const ReportExcerpt& excerpt, int block, TotalsItem item);

/// The smallest area that holds both.
CellArea unite(const CellArea& a, const CellArea& b);

}  // namespace mervak_win
