#pragma once
// A table of results as text, without Qt: its columns declared once, and the bytes that leave it,
// the CSV file (RFC 4180) and the tab-separated text that spreadsheets take from the clipboard.
// The windows show the same declaration through window_kit/results_table.h (the screen's table,
// its copy, its PDF pages); a writer without windows (the payoff plan's CSV) uses it alone.
//
// A table has rows, counted from 0, and columns. A column may be repeated per group (the plan's
// cards): on screen, in copies and on paper each group then has its own column ("Visa debt",
// "Store debt"), while the CSV has one line per row and group, with the group's name in a column
// of its own, as spreadsheets and databases read it best. Declaring a table:
//
//     results::ResultsTable table(
//         people.size(),
//         {{.heading = "Name", .csv_name = "Name", .cell = [&](std::size_t row, std::size_t) {
//               return people[row].name; }, .alignment = results::CellAlignment::left},
//          {.heading = "Points", .csv_name = "Points", .cell = [&](std::size_t row, std::size_t) {
//               return std::to_string(people[row].points); },
//           .before = [&](std::size_t a, std::size_t b, std::size_t) {
//               return people[a].points < people[b].points; }}});
//
// The cells are worked out when asked for, so that a table of a million rows costs nothing until
// shown: whatever the functions capture must outlive the table (capture a std::shared_ptr to own
// it).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace results {

enum class CellAlignment : std::uint8_t { left, right, centre };

/// One column of the declaration.
struct ResultsColumn {
    /// The heading on screen, in copies and on paper; for a column repeated per group, the words
    /// after the group's name ("debt" makes "Visa debt").
    std::string heading{};
    /// Its name in the CSV file's header line; empty leaves the column out of the CSV.
    std::string csv_name{};
    /// The text of the cell of `row`, and of `group` for a column repeated per group (0 otherwise).
    /// In a CSV it is quoted as needed; in a copy, tabs and line ends in it become spaces.
    std::function<std::string(std::size_t row, std::size_t group)> cell{};
    /// Its text in the CSV file, where that differs from `cell` (a name written formula-safe, the
    /// results as typed); empty takes `cell`.
    std::function<std::string(std::size_t row, std::size_t group)> csv_cell{};
    CellAlignment alignment = CellAlignment::right;
    /// Repeated for each group; consecutive columns repeated per group go together, group by
    /// group ("Visa debt", "Visa paying", "Store debt", "Store paying").
    bool per_group = false;
    /// False: in the CSV only, never on screen, in copies or on paper.
    bool shown = true;
    /// Whether `a`'s cell comes before `b`'s when sorted by this column (the same group for both);
    /// empty when the column cannot be sorted.
    std::function<bool(std::size_t a, std::size_t b, std::size_t group)> before{};
    /// Whether `row` has nothing to sort by in this column: such rows come after all the others,
    /// in their declared order, whichever the direction. Empty: every row has.
    std::function<bool(std::size_t row, std::size_t group)> sorts_last{};
};

/// A declared table: rows, columns and groups. The shown columns are counted from 0 in the order
/// they appear, each group of a repeated column being one.
class ResultsTable {
public:
    ResultsTable() = default;
    /// `groups` names the groups of the columns repeated per group; `group_csv_name` is the name
    /// of the CSV column that holds that name ("Card"), before the first repeated CSV column.
    ResultsTable(std::size_t rows, std::vector<ResultsColumn> columns, std::vector<std::string> groups = {},
                 std::string group_csv_name = {});

    std::size_t row_count() const { return rows_; }
    /// The shown columns.
    std::size_t column_count() const { return shown_.size(); }
    const std::vector<std::string>& groups() const { return groups_; }

    /// Where a shown column comes from: the declared column, and its group.
    struct Place {
        std::size_t column = 0;
        std::size_t group = 0;
    };
    Place place(std::size_t shown_column) const { return shown_[shown_column]; }
    const ResultsColumn& declared(std::size_t shown_column) const {
        return columns_[shown_[shown_column].column];
    }
    /// Whether the shown column is one group's copy of a repeated column.
    bool per_group(std::size_t shown_column) const { return declared(shown_column).per_group; }

    /// The whole heading: "Month", or "Visa debt" with the group's name.
    std::string heading(std::size_t shown_column) const;
    std::string cell(std::size_t row, std::size_t shown_column) const;
    CellAlignment alignment(std::size_t shown_column) const { return declared(shown_column).alignment; }
    bool sortable(std::size_t shown_column) const { return bool(declared(shown_column).before); }
    /// Rows 0 to row_count() - 1 sorted by the shown column, ascending or not; rows whose cells are
    /// equal keep their order, and those with nothing to sort by come last. The rows in order where the
    /// column cannot be sorted.
    std::vector<std::size_t> sorted_rows(std::size_t shown_column, bool ascending) const;

    /// The CSV file of the rows in `rows` (each a row of the table) in that order: the header line,
    /// then one line per row, or per row and group when a CSV column is repeated per group. CR LF
    /// line ends; fields with a comma, a quote or a line end quoted, quotes doubled.
    std::string csv(const std::vector<std::size_t>& rows) const;
    std::string csv() const { return csv(all_rows()); }
    /// The headings and the cells of `rows` in shown columns [first_column, end_column), one line
    /// per row with tabs between the fields, each line ending in CR LF, as spreadsheets take it
    /// from the clipboard.
    std::string tab_separated(const std::vector<std::size_t>& rows, std::size_t first_column,
                              std::size_t end_column) const;

    /// 0, 1, ..., row_count() - 1.
    std::vector<std::size_t> all_rows() const;

private:
    std::string csv_cell(std::size_t row, std::size_t column, std::size_t group) const;

    std::size_t rows_ = 0;
    std::vector<ResultsColumn> columns_;
    std::vector<std::string> groups_;
    std::string group_csv_name_;
    std::vector<Place> shown_;
};

/// Rows [first, end): 0, 1, 2 for (0, 3).
std::vector<std::size_t> row_range(std::size_t first, std::size_t end);

/// Appends `field` to a CSV line, quoted when it holds a comma, a quote or a line end.
void add_csv_field(std::string& line, std::string_view field);

/// Writes table.csv(rows) to `path` whole or not at all (platform/file_replace.h); false with `err`
/// naming the file and the reason.
[[nodiscard]] bool write_results_csv(const std::filesystem::path& path, const ResultsTable& table,
                                     const std::vector<std::size_t>& rows, std::string& err);

}  // namespace results
