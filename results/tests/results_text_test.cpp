// A table of results declared once: the shown columns that repeated columns make, the CSV with
// one line per row and group, the tab-separated copy, sorting, and a CSV written whole or not at
// all.

#include "results/results_text.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_support/files.h"

namespace results {
namespace {

struct Person {
    std::string name;
    int points;
};

// Two people, and per subject (the groups) a mark and a note that only the CSV holds.
struct Fixture {
    // Row 0's name holds a comma and quotes, row 1's a tab; rows 0 and 2 tie on 12 points, which
    // tests stable sorting.
    std::vector<Person> people{{"Ann, \"A\"", 12}, {"Bo\tB", 7}, {"Cy", 12}};
    // Indexed marks[row][group], where group 0 is Maths and 1 is Art.
    std::vector<std::vector<int>> marks{{1, 2}, {3, 4}, {5, 6}};

    ResultsTable table(bool with_groups = true) const {
        std::vector<ResultsColumn> columns{
            {.heading = "Name",
             .csv_name = "Name",
             .cell = [this](std::size_t row, std::size_t) { return people[row].name; },
             .alignment = CellAlignment::left},
            {.heading = "mark",
             .csv_name = "Mark",
             .cell = [this](std::size_t row, std::size_t group) { return std::to_string(marks[row][group]); },
             .per_group = true},
            {.heading = "note",
             .csv_name = "Note",
             .cell = [](std::size_t row,
                        std::size_t group) { return row == 0 && group == 1 ? "late\r\n" : ""; },
             .per_group = true,
             .shown = false},
            {.heading = "Points",
             .csv_name = "Points",
             .cell = [this](std::size_t row, std::size_t) { return std::to_string(people[row].points); },
             .before = [this](std::size_t a, std::size_t b,
                              std::size_t) { return people[a].points < people[b].points; }},
            {.heading = "Rank", .cell = [](std::size_t row, std::size_t) { return std::to_string(row + 1); }},
        };
        // Removing the two repeated columns leaves Name, Points and Rank, so Points is shown
        // column 1 and the CSV has no Subject column.
        if (!with_groups) columns.erase(columns.begin() + 1, columns.begin() + 3);
        return {people.size(), std::move(columns),
                with_groups ? std::vector<std::string>{"Maths", "Art"} : std::vector<std::string>{},
                "Subject"};
    }
};

TEST(ResultsTable, ShowsRepeatedColumnsOncePerGroupAndHidesTheCsvOnlyOnes) {
    const Fixture fixture;
    const ResultsTable table = fixture.table();
    std::vector<std::string> headings;
    for (std::size_t column = 0; column < table.column_count(); ++column)
        headings.push_back(table.heading(column));
    // Note is hidden, and Rank is shown though it has no CSV name, so five shown columns remain.
    EXPECT_EQ(headings, (std::vector<std::string>{"Name", "Maths mark", "Art mark", "Points", "Rank"}));
    // Shown column 2 is Art mark, and row 1's Art mark is 4.
    EXPECT_EQ(table.cell(1, 2), "4");
    EXPECT_EQ(table.place(2).group, 1u);
    EXPECT_EQ(table.alignment(0), CellAlignment::left);
    EXPECT_TRUE(table.sortable(3));
    EXPECT_FALSE(table.sortable(4));
}

TEST(ResultsTable, CsvHasALinePerRowAndGroupWithTheGroupsNameBeforeTheRepeatedColumns) {
    const Fixture fixture;
    // Rows 0 and 1 each get a Maths line and an Art line. Subject goes before Mark, the first
    // repeated CSV column, and Rank is left out. The tab needs no quotes, but the note's CR LF
    // does.
    EXPECT_EQ(fixture.table().csv(row_range(0, 2)),
              "Name,Subject,Mark,Note,Points\r\n"
              "\"Ann, \"\"A\"\"\",Maths,1,,12\r\n"
              "\"Ann, \"\"A\"\"\",Art,2,\"late\r\n\",12\r\n"
              "Bo\tB,Maths,3,,7\r\n"
              "Bo\tB,Art,4,,7\r\n");
    // Rows are written in the order given, 2 then 0.
    EXPECT_EQ(fixture.table(false).csv(std::vector<std::size_t>{2, 0}),
              "Name,Points\r\nCy,12\r\n\"Ann, \"\"A\"\"\",12\r\n");
    // No rows gives only the header line.
    EXPECT_EQ(fixture.table(false).csv({}), "Name,Points\r\n");
}

TEST(ResultsTable, TabSeparatedCopyHasTheHeadingsAndNoTabOrLineEndInsideACell) {
    const Fixture fixture;
    // Rows 1 and 2 in shown columns 0 to 2; the tab in Bo's name becomes a space.
    EXPECT_EQ(fixture.table().tab_separated(row_range(1, 3), 0, 3),
              "Name\tMaths mark\tArt mark\r\nBo B\t3\t4\r\nCy\t5\t6\r\n");
    // No rows gives only the headings of Points and Rank.
    EXPECT_EQ(fixture.table().tab_separated({}, 3, 5), "Points\tRank\r\n");
}

TEST(ResultsTable, SortsStablyEitherWayAndOnlyBySortableColumns) {
    const Fixture fixture;
    const ResultsTable table = fixture.table(false);
    // Points are 12, 7, 12. Ascending puts row 1 first, and in both directions the tie keeps row 0
    // before row 2.
    EXPECT_EQ(table.sorted_rows(1, true), (std::vector<std::size_t>{1, 0, 2}));
    EXPECT_EQ(table.sorted_rows(1, false), (std::vector<std::size_t>{0, 2, 1}));
    // Rank cannot be sorted, so the declared order comes back.
    EXPECT_EQ(table.sorted_rows(2, false), (std::vector<std::size_t>{0, 1, 2}));
}

TEST(ResultsTable, RowsWithNothingToSortByComeLastEitherWay) {
    // Points, of which the second and fourth row have none.
    const std::vector<int> points{5, -1, 3, -1, 9};
    const ResultsTable table(
        points.size(),
        {{.heading = "Points",
          .cell = [&](std::size_t row, std::size_t) { return std::to_string(points[row]); },
          .before = [&](std::size_t a, std::size_t b, std::size_t) { return points[a] < points[b]; },
          .sorts_last = [&](std::size_t row, std::size_t) { return points[row] < 0; }}});
    // Rows 1 and 3 have nothing to sort by and trail in declared order both ways; the others sort
    // 3, 5, 9 ascending and 9, 5, 3 descending.
    EXPECT_EQ(table.sorted_rows(0, true), (std::vector<std::size_t>{2, 0, 4, 1, 3}));
    EXPECT_EQ(table.sorted_rows(0, false), (std::vector<std::size_t>{4, 0, 2, 1, 3}));
}

TEST(ResultsTable, CsvTakesItsOwnCellWhereOneIsDeclared) {
    const ResultsTable table(
        2, {{.heading = "Name",
             .csv_name = "Name",
             .cell = [](std::size_t row, std::size_t) { return row ? "=1+1" : "Ann"; },
             .csv_cell = [](std::size_t row, std::size_t) { return row ? "'=1+1" : "Ann"; }}});
    // The screen's cell and the tab-separated copy use cell, and only the CSV takes csv_cell's
    // text.
    EXPECT_EQ(table.cell(1, 0), "=1+1");
    EXPECT_EQ(table.tab_separated(table.all_rows(), 0, 1), "Name\r\nAnn\r\n=1+1\r\n");
    EXPECT_EQ(table.csv(), "Name\r\nAnn\r\n'=1+1\r\n");
}

TEST(ResultsTable, CsvIsWrittenWholeAndAFailedWriteSaysWhich) {
    const Fixture fixture;
    const ResultsTable table = fixture.table(false);
    const test_support::ScratchDir folder;
    std::string err;
    ASSERT_TRUE(write_results_csv(folder / "people.csv", table, table.all_rows(), err)) << err;
    EXPECT_EQ(test_support::read_file(folder / "people.csv"), table.csv());
    // The write fails because the folder "none" does not exist, and err still names the file.
    EXPECT_FALSE(write_results_csv(folder / "none" / "people.csv", table, table.all_rows(), err));
    EXPECT_NE(err.find("people.csv"), std::string::npos) << err;
}

}  // namespace
}  // namespace results
