/*
 * Turns a declared results table into text. The constructor maps each shown column to a declared
 * column and a group once, in shown_. heading, cell and sorted_rows read that map without checking
 * the index. csv writes one line per row and group, with the group's name, while tab_separated
 * copies shown columns. Cells are worked out only when these methods call each column's functions.
 */
#include "results/results_text.h"

#include <algorithm>
#include <numeric>

#include "platform/file_replace.h"

namespace results {

namespace {

// A field of a tab-separated line: a tab or a line end inside it would start another cell.
void add_tsv_field(std::string& line, std::string_view field) {
    // Each tab, CR or LF becomes one space, so "Bo\tB" is copied as "Bo B" and the line keeps its
    // number of cells.
    for (const char c : field) line += (c == '\t' || c == '\r' || c == '\n') ? ' ' : c;
}

}  // namespace

ResultsTable::ResultsTable(std::size_t rows, std::vector<ResultsColumn> columns,
                           std::vector<std::string> groups, std::string group_csv_name)
    : rows_(rows),
      columns_(std::move(columns)),
      groups_(std::move(groups)),
      group_csv_name_(std::move(group_csv_name)) {
    // The loop advances column itself: by one for a plain column, or past a whole run of columns
    // repeated per group.
    for (std::size_t column = 0; column < columns_.size();) {
        if (!columns_[column].per_group) {
            if (columns_[column].shown) shown_.push_back({column, 0});
            ++column;
            continue;
        }
        // A run of repeated columns, group by group.
        std::size_t end = column;
        while (end < columns_.size() && columns_[end].per_group) ++end;
        // Groups are the outer loop: mark and note repeated over Maths and Art give Maths mark,
        // Maths note, Art mark, Art note, minus any hidden ones. With no groups, a run adds no
        // shown columns.
        for (std::size_t group = 0; group < groups_.size(); ++group)
            for (std::size_t repeated = column; repeated < end; ++repeated)
                if (columns_[repeated].shown) shown_.push_back({repeated, group});
        column = end;
    }
}

std::string ResultsTable::heading(std::size_t shown_column) const {
    const Place at = shown_[shown_column];
    const ResultsColumn& column = columns_[at.column];
    if (!column.per_group) return column.heading;
    // An empty heading on a repeated column gives just the group's name.
    return column.heading.empty() ? groups_[at.group] : groups_[at.group] + ' ' + column.heading;
}

std::string ResultsTable::cell(std::size_t row, std::size_t shown_column) const {
    const Place at = shown_[shown_column];
    return columns_[at.column].cell(row, at.group);
}

std::vector<std::size_t> ResultsTable::sorted_rows(std::size_t shown_column, bool ascending) const {
    std::vector<std::size_t> rows = all_rows();
    const Place at = shown_[shown_column];
    const auto& before = columns_[at.column].before;
    // An unsortable column returns the rows in declared order.
    if (!before) return rows;
    auto end = rows.end();
    // stable_partition moves the rows that have something to sort by to the front, keeping their
    // order. Only that front part, up to end, is sorted, so the other rows stay last in declared
    // order in both directions.
    if (const auto& last = columns_[at.column].sorts_last)
        end = std::stable_partition(rows.begin(), rows.end(),
                                    [&](std::size_t row) { return !last(row, at.group); });
    // Descending swaps the arguments instead of negating the result, so equal cells are still not
    // before each other and keep their order; points 12, 7, 12 descending give rows 0, 2, 1.
    if (ascending)
        std::stable_sort(rows.begin(), end,
                         [&](std::size_t a, std::size_t b) { return before(a, b, at.group); });
    else
        std::stable_sort(rows.begin(), end,
                         [&](std::size_t a, std::size_t b) { return before(b, a, at.group); });
    return rows;
}

std::string ResultsTable::csv(const std::vector<std::size_t>& rows) const {
    std::vector<std::size_t> written;  // the declared columns that the CSV holds
    // first_repeated becomes the lowest per-group column written to the CSV, and the group's name
    // goes before it; columns_.size() means there is none.
    std::size_t first_repeated = columns_.size();
    for (std::size_t column = 0; column < columns_.size(); ++column) {
        if (columns_[column].csv_name.empty()) continue;
        if (columns_[column].per_group) first_repeated = std::min(first_repeated, column);
        written.push_back(column);
    }
    const bool by_group = first_repeated < columns_.size();
    // Each group's name is quoted (or not) once, rather than on each of its lines.
    std::vector<std::string> names(groups_.size());
    for (std::size_t group = 0; group < groups_.size(); ++group) add_csv_field(names[group], groups_[group]);

    std::string text;
    // group_name is dereferenced only on reaching first_repeated, so nullptr is safe only on lines
    // without a repeated column.
    const auto add_line = [&](auto&& field_of, const std::string* group_name) {
        bool first = true;
        for (const std::size_t column : written) {
            if (!first) text += ',';
            first = false;
            if (column == first_repeated) {
                text += *group_name;
                text += ',';
            }
            field_of(column);
        }
        text += "\r\n";
    };
    const std::string group_heading = [&] {
        std::string quoted;
        add_csv_field(quoted, group_csv_name_);
        return quoted;
    }();
    add_line([&](std::size_t column) { add_csv_field(text, columns_[column].csv_name); }, &group_heading);
    // Each row's cells that are not repeated are worked out once, then reused on every group's
    // line of that row.
    std::vector<std::string> once(columns_.size());  // a row's cells that are not repeated
    for (const std::size_t row : rows) {
        for (const std::size_t column : written)
            if (!columns_[column].per_group) once[column] = csv_cell(row, column, 0);
        const auto field_of = [&](std::size_t group) {
            return [&, group](std::size_t column) {
                add_csv_field(text, columns_[column].per_group ? csv_cell(row, column, group) : once[column]);
            };
        };
        // Without a repeated CSV column each row is a single line with group 0. With one but no
        // groups, the row writes no line at all.
        if (!by_group) {
            add_line(field_of(0), nullptr);
            continue;
        }
        for (std::size_t group = 0; group < groups_.size(); ++group) add_line(field_of(group), &names[group]);
    }
    return text;
}

std::string ResultsTable::csv_cell(std::size_t row, std::size_t column, std::size_t group) const {
    const ResultsColumn& declared = columns_[column];
    // Without a csv_cell function the screen's cell text is written.
    return declared.csv_cell ? declared.csv_cell(row, group) : declared.cell(row, group);
}

std::string ResultsTable::tab_separated(const std::vector<std::size_t>& rows, std::size_t first_column,
                                        std::size_t end_column) const {
    std::string text;
    const auto add_line = [&](auto&& field) {
        // An empty column range still ends each line with CR LF.
        for (std::size_t column = first_column; column < end_column; ++column) {
            if (column != first_column) text += '\t';
            add_tsv_field(text, field(column));
        }
        text += "\r\n";
    };
    add_line([&](std::size_t column) { return heading(column); });
    for (const std::size_t row : rows) add_line([&](std::size_t column) { return cell(row, column); });
    return text;
}

std::vector<std::size_t> ResultsTable::all_rows() const { return row_range(0, rows_); }

std::vector<std::size_t> row_range(std::size_t first, std::size_t end) {
    // An end not after first gives no rows rather than a wrapped-around size.
    std::vector<std::size_t> rows(end > first ? end - first : 0);
    std::iota(rows.begin(), rows.end(), first);
    return rows;
}

void add_csv_field(std::string& line, std::string_view field) {
    // Only a comma, quote, CR or LF forces quotes, and a tab stays bare. Inside quotes each quote
    // is doubled, so Ann, "A" becomes "Ann, ""A""".
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        line += field;
        return;
    }
    line += '"';
    for (const char c : field) {
        if (c == '"') line += '"';
        line += c;
    }
    line += '"';
}

bool write_results_csv(const std::filesystem::path& path, const ResultsTable& table,
                       const std::vector<std::size_t>& rows, std::string& err) {
    return platform::replace_file(path, table.csv(rows), platform::Whose::person, err);
}

}  // namespace results
