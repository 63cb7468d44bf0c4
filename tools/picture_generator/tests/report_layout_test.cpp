/*
 * Checks take_excerpt and the two locators against a fixed report of three months plus the start
 * of a fourth. Each item case compares the whole area and also the area's text on its top row, so
 * a wrong width and a wrong start column both show. The cases cover values behind padding, at the
 * line end, behind "(%" and before a marker, in every block of the excerpt.
 */
#include "tools/picture_generator/report_layout.h"

#include <ostream>
#include <stdexcept>
#include <string>
#include <variant>

#include <gtest/gtest.h>

namespace mervak_win {

// Rows and columns, first and last, as the cases write them.
void PrintTo(const CellArea& area, std::ostream* out) {
    *out << "{" << area.top_row << ", " << area.left_column << ", " << area.bottom_row << ", "
         << area.right_column << "}";
}

namespace {

// The engine's report for US_Bank at 20 % owing 150.00 and Visa at 4.2 % owing 300.00, paying 100.00
// a month: header, three months and the start of the fourth, which the excerpt must leave out.
const std::string header = "       CardName\t     Debt\t Interest\t(% of Int):\t   Paying HP\n";
// Each month opens with two line feeds, which give the empty lines that end the upward card scan.
const std::string three_months =
    "\n\n"
    "        US_Bank\t   152.50\t     2.50\t(% 70.42):\t    70.42   \n"
    "           Visa\t   301.05\t     1.05\t(% 29.58):\t    29.58   \n"
    "Total Interest:      3.55\tAccumulated Interest:     3.55\tAverage Interest:  9.39\n"
    "Total Debt:          453.55\t       Total Gainway:    96.45\t\tSequence:1\n"
    "\n\n"
    "        US_Bank\t    83.45\t     1.37\t(% 59.05):\t    59.05   \n"
    "           Visa\t   272.42\t     0.95\t(% 40.95):\t    40.95   \n"
    "Total Interest:      2.32\tAccumulated Interest:     5.87\tAverage Interest:  7.82\n"
    "Total Debt:          355.87\t       Total Gainway:    97.68\t\tSequence:2\n"
    "\n\n"
    "        US_Bank\t    24.81\t     0.41\t(% 33.61):\t    24.81   \n"
    "           Visa\t   232.28\t     0.81\t(% 66.39):\t    75.19 HP\n"
    "Total Interest:      1.22\tAccumulated Interest:     7.09\tAverage Interest:  5.69\n"
    "Total Debt:          257.09\t       Total Gainway:    98.78\t\tSequence:3\n";
// The trailing card line has no totals, so an excerpt of three blocks must end before it.
const std::string report = header + three_months + "\n\n        US_Bank\t     0.00\t     0.00\n";

// Puts a CR before every LF, so the same report can be read with CR LF line ends.
std::string with_crlf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// Takes the area's columns from the top row only, so an area spanning values of different widths
// shows padding, as in " 83.45".
std::string text_at(const ReportExcerpt& excerpt, int row, const CellArea& area) {
    return excerpt.lines.at(row).substr(area.left_column, area.right_column - area.left_column);
}

TEST(TakeExcerpt, KeepsHeaderAndThreeMonthsWithTabsExpanded) {
    for (const std::string& text : {report, with_crlf(report)}) {
        const ReportExcerpt excerpt = take_excerpt(text, 3);
        // The header plus three months of two empty, two card and two totals lines gives 1 + 3 × 6
        // = 19 lines, so the fourth month's card line is left out.
        ASSERT_EQ(excerpt.lines.size(), 19u);
        EXPECT_EQ(excerpt.lines[0],
                  "       CardName      Debt        Interest       (% of Int):        Paying HP");
        EXPECT_EQ(excerpt.lines[18],
                  "Total Debt:          257.09            Total Gainway:    98.78          Sequence:3");
    }
}

TEST(TakeExcerpt, RefusesAReportWithTooFewMonths) {
    // No line starts with "Total Debt:", so zero blocks are complete.
    const std::string never_pays_off =
        header + "\n\nSorry, but you will never pay it off at this rate. Interest    3.55\n";
    EXPECT_THROW(take_excerpt(never_pays_off, 1), std::runtime_error);
    EXPECT_THROW(take_excerpt(header + three_months, 4), std::runtime_error);
    // An empty report never enters the read loop.
    EXPECT_THROW(take_excerpt("", 1), std::runtime_error);
}

struct ItemCase {
    const char* name;
    int block;
    std::variant<CardColumn, TotalsItem> item;
    CellArea expected;
    const char* first_row_text;
};

std::optional<CellArea> locate(const ReportExcerpt& excerpt, int block,
                               std::variant<CardColumn, TotalsItem> item) {
    if (const auto* column = std::get_if<CardColumn>(&item))
        return locate_card_column(excerpt, block, *column);
    return locate_total(excerpt, block, std::get<TotalsItem>(item));
}

// In debts_of_month_2, 83.45 starts at column 20 but 272.42 below it starts at 19, so the united
// area starts at 19 and the top row text keeps one blank. In average_at_line_end nothing follows
// 7.82, so its run ends at the line's size, giving columns 83 to 87.
const ItemCase item_cases[] = {
    {"gainway_of_month_1", 1, TotalsItem::total_gainway, {6, 57, 6, 62}, "96.45"},
    {"names_of_month_1", 1, CardColumn::name, {3, 8, 4, 15}, "US_Bank"},
    {"debts_of_month_2_widest_below", 2, CardColumn::debt, {9, 19, 10, 25}, " 83.45"},
    {"interest_of_month_1", 1, CardColumn::interest, {3, 37, 4, 41}, "2.50"},
    {"share_without_parenthesis", 2, CardColumn::share, {9, 51, 10, 56}, "59.05"},
    {"payment_without_markers", 3, CardColumn::paying, {15, 68, 16, 73}, "24.81"},
    {"average_at_line_end", 2, TotalsItem::average_interest, {11, 83, 11, 87}, "7.82"},
    {"accumulated_of_month_3", 3, TotalsItem::accumulated_interest, {17, 58, 17, 62}, "7.09"},
    {"total_debt_on_second_totals_line", 3, TotalsItem::total_debt, {18, 21, 18, 27}, "257.09"},
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const ItemCase& c, std::ostream* out) { *out << c.name; }

class ItemLocation : public testing::TestWithParam<ItemCase> {};

TEST_P(ItemLocation, FindsTheValueCells) {
    const ReportExcerpt excerpt = take_excerpt(report, 3);
    const auto area = locate(excerpt, GetParam().block, GetParam().item);
    ASSERT_TRUE(area.has_value());
    EXPECT_EQ(*area, GetParam().expected);
    EXPECT_EQ(text_at(excerpt, area->top_row, *area), GetParam().first_row_text);
}

// The name generator gives each instance its case's name.
INSTANTIATE_TEST_SUITE_P(Report, ItemLocation, testing::ValuesIn(item_cases),
                         [](const testing::TestParamInfo<ItemCase>& info) { return info.param.name; });

TEST(ItemLocation, HasNothingForAMonthOutsideTheExcerpt) {
    const ReportExcerpt excerpt = take_excerpt(report, 3);
    EXPECT_FALSE(locate_total(excerpt, 4, TotalsItem::total_gainway).has_value());
    // Block 0 is refused before any row is counted.
    EXPECT_FALSE(locate_card_column(excerpt, 0, CardColumn::name).has_value());
}

}  // namespace
}  // namespace mervak_win
