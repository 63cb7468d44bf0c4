// The scores' CSV from the real scorer's reports: its bytes, and the file opened again as the
// roster that was scored.

#include "fitness_scores/scores_csv.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fitness_scores/files.h"
#include "fitness_scores/roster_csv.h"
#include "fitness_scores/scores.h"
#include "results/results_text.h"
#include "test_support/files.h"
#include "test_support/process.h"

namespace fitness_scores {
namespace {

// Twelve columns: each result is followed by its points, the run is split into minutes and
// seconds, and Note says why a row was not scored.
const std::string csv_header =
    "Name,Age,Sex,Push-ups,Push-up points,Sit-ups,Sit-up points,Run minutes,Run seconds,Run "
    "points,Total,Note\r\n";

// The report of the roster box's text, scored as the window has it scored.
Report scored(const std::string& roster, bool cap = false) {
    const test_support::ScratchDir dir;
    std::string err;
    EXPECT_TRUE(write_roster_file(roster, dir.path(), err)) << err;
    std::vector<std::string> args{(dir / roster_file_name).string()};
    if (cap) args.emplace_back("max_100");
    const test_support::ProcessResult run = test_support::run_program(VEMO_PATH, args, {}, dir.path());
    Report report;
    EXPECT_TRUE(parse_report(run.err, report, err)) << err << run.err;
    return report;
}

TEST(ScoresCsv, HoldsTheRosterTheScorerReadAndItsPoints) {
    // Four persons: one scored, one with a sex the scorer refuses, one whose name holds a comma
    // and quotes, and one whose name starts with = and whose age is out of range.
    const std::string roster =
        "Ted 23 M 45 45 14 20\r\nRex 40 X 1 2 3 4\r\na,\"b\" 30 female 30 60 17 5\r\n=1+1 150 M 1 1 1 1\r\n";
    // Unscored rows keep their typed results but leave points and Total empty; the name with a
    // comma is quoted with its quotes doubled, and the leading = gets an apostrophe in front.
    EXPECT_EQ(scores_csv(scored(roster), roster_persons(roster)),
              csv_header +
                  "Ted,23,M,45,66,45,53,14,20,84,203,\r\n"
                  "Rex,40,X,1,,2,,3,4,,,not scored: the sex must begin with M or F\r\n"
                  "\"a,\"\"b\"\"\",30,female,30,76,60,76,17,5,89,241,\r\n"
                  "'=1+1,150,M,1,,1,,1,1,,,not scored: the age must be from 0 to 99\r\n");
}

// Each roster, scored with and without max_100, must come back unchanged when its CSV is read as a
// roster, so parse_roster_csv passes over the point columns and Note and takes off the
// apostrophes.
TEST(ScoresCsv, OpensAgainAsTheRosterThatWasScored) {
    const std::string rosters[] = {
        "Ted 23 M 45 45 14 20\r\nAnn 31 F 20 40 15 0\r\n",
        "Rex 40 X 1 2 3 4\r\n-Bo 150 m -5 2147483647 -2147483648 59\r\n'@x 0 F 0 0 0 0\r\n",
        "Max 28 M 80 90 12 0\r\n",
    };
    for (const std::string& roster : rosters) {
        for (const bool cap : {false, true}) {
            SCOPED_TRACE(roster);
            std::string reopened;
            std::string err;
            ASSERT_TRUE(
                parse_roster_csv(scores_csv(scored(roster, cap), roster_persons(roster)), reopened, err))
                << err;
            EXPECT_EQ(reopened, roster);
        }
    }
}

TEST(ScoresCsv, EndsWithWhereTheScorerStoppedWhichReopeningPassesOver) {
    // Ann's Pushups word 12x is not a whole number, so the scorer stops at her line.
    const std::string roster = "Ted 23 M 45 45 14 20\r\nAnn 31 F 12x 1 1 1\r\n";
    std::vector<std::size_t> lines;
    // roster_persons also fills lines, three entries for these two roster lines, and stop_text
    // uses them to say which line the scorer stopped at.
    const Scores scores{scored(roster), roster_persons(roster, &lines), lines, false};
    EXPECT_EQ(lines, (std::vector<std::size_t>{1, 2, 3}));
    const std::string stopped =
        "The scorer stopped reading the roster at line 2 (Ann): Pushups: \"12x\" is not a whole number from "
        "-2147483648 to 2147483647, the roster is read no further. It read 1 person before, and scored 1; "
        "the "
        "lines from there on were not scored.";
    EXPECT_EQ(stop_text(scores), stopped);
    // The stop sentence becomes the Note of a last row whose other cells are empty, with its
    // quotes doubled by CSV quoting.
    const std::string csv = scores_table(scores).csv();
    EXPECT_EQ(
        csv,
        csv_header +
            "Ted,23,M,45,66,45,53,14,20,84,203,\r\n"
            ",,,,,,,,,,,\"The scorer stopped reading the roster at line 2 (Ann): Pushups: \"\"12x\"\" is not "
            "a whole number from -2147483648 to 2147483647, the roster is read no further. It read 1 person "
            "before, and scored 1; the lines from there on were not scored.\"\r\n");
    // Without its lines, the same but where.
    EXPECT_EQ(scores_csv(scores.report, scores.roster).find("at line"), std::string::npos);
    // Read back as a roster, the stop row has neither a name nor results, so it is passed over and
    // only Ted remains.
    std::string reopened;
    std::string err;
    ASSERT_TRUE(parse_roster_csv(csv, reopened, err)) << err;
    EXPECT_EQ(reopened, "Ted 23 M 45 45 14 20\r\n");
}

TEST(ScoresCsv, WithoutTheRosterTakesTheReportsOwnResults) {
    // A person the roster does not match (another roster, or none) keeps the report's run time.
    const Report report = scored("Ted 23 M 45 45 14 20\r\nRex 40 X 1 2 3 4\r\n");
    // With no matching persons, Ted's run seconds are the report's 24 rather than the typed 20,
    // and Rex, who was not scored, shows no results at all.
    const std::string expected = csv_header +
                                 "Ted,23,M,45,66,45,53,14,24,84,203,\r\n"
                                 "Rex,40,X,,,,,,,,,not scored: the sex must begin with M or F\r\n";
    EXPECT_EQ(scores_csv(report, {}), expected);
    // Neither person matches, since Bo is not Ted and this Rex has another age, so the output is
    // the same as with no roster.
    EXPECT_EQ(scores_csv(report, roster_persons("Bo 23 M 45 45 14 20 Rex 41 X 1 2 3 4")), expected);
}

TEST(ScoresCsv, RosterPersonsAreReadAsTheScorerReadsThem) {
    // Words split at any whitespace, including tab, CR, LF and vertical tab, seven to a person;
    // quit inside a person's fields is kept, while quit where a name would start ends the reading,
    // so x is never read.
    const std::vector<RosterWords> persons =
        roster_persons("Ted\t23 M\r\n45 45\v14 20  Ann 31 F 20 40 quit 0 quit x");
    ASSERT_EQ(persons.size(), 2u);
    EXPECT_EQ(persons[1], (RosterWords{"Ann", "31", "F", "20", "40", "quit", "0"}));
    // Four words make no whole person, so none is returned.
    EXPECT_EQ(roster_persons("Ted 23 M 45").size(), 0u);
}

// A successful write holds exactly scores_csv's text, while writing into a folder that does not
// exist fails with an error that names the file.
TEST(ScoresCsv, IsWrittenWholeOrNotAtAll) {
    const test_support::ScratchDir dir;
    const Report report = scored("Ted 23 M 45 45 14 20\r\n");
    std::string err;
    ASSERT_TRUE(write_scores_csv(dir / "scores.csv", report, {}, err)) << err;
    EXPECT_EQ(test_support::read_file(dir / "scores.csv"), scores_csv(report, {}));
    EXPECT_FALSE(write_scores_csv(dir / "missing" / "scores.csv", report, {}, err));
    EXPECT_NE(err.find("scores.csv"), std::string::npos) << err;
}

// The shown table's texts, row by row, as the window shows and copies them.
std::vector<std::string> rows_of(const results::ResultsTable& table, const std::vector<std::size_t>& order) {
    std::vector<std::string> rows;
    for (const std::size_t row : order) {
        std::string text;
        for (std::size_t column = 0; column < table.column_count(); ++column)
            text.append(column ? "|" : "").append(table.cell(row, column));
        rows.push_back(text);
    }
    return rows;
}

TEST(ScoresTable, ShowsThePersonsWithTheirRunAsTyped) {
    const std::string roster =
        "Ted 23 M 45 45 14 20\r\nAnn 30 F 30 60 9 59\r\nRex 40 X 1 2 3 4\r\nBo 35 M x\r\n";
    // Bo's x as Pushups stops the scorer, so his row holds only his name and the stop reason in
    // Note.
    const Scores scores{scored(roster), roster_persons(roster), {}, false};
    const results::ResultsTable table = scores_table(scores);
    std::vector<std::string> headings;
    for (std::size_t column = 0; column < table.column_count(); ++column)
        headings.push_back(table.heading(column));
    EXPECT_EQ(headings,
              (std::vector<std::string>{"Name", "Age", "Sex", "Push-ups", "Push-up points", "Sit-ups",
                                        "Sit-up points", "Run time", "Run points", "Total", "Note"}));
    const std::string stopped =
        "Bo||||||||||Pushups: \"x\" is not a whole number from -2147483648 to 2147483647, the roster is read "
        "no further";
    EXPECT_EQ(rows_of(table, table.all_rows()),
              (std::vector<std::string>{
                  "Ted|23|M|45|66|45|53|14:20|84|203|",
                  "Ann|30|F|30|76|60|76|9:59|149|301|",
                  "Rex|40|X||||||||not scored: the sex must begin with M or F",
                  stopped,
              }));
    // Without the roster, the report's own time, in the same form.
    const Scores without_roster{scores.report, {}, {}, false};
    const results::ResultsTable alone = scores_table(without_roster);
    // Without the roster, Ted's run shows as the report's 14:24 and Ann's typed 9:59 as the
    // report's 10:00.
    EXPECT_EQ(alone.cell(0, 7), "14:24");
    EXPECT_EQ(alone.cell(1, 7), "10:00");
    // The average counts scored persons only, leaving out Rex and Bo: (203 + 301) / 2 = 252.
    EXPECT_EQ(scores_average_text(scores.report), "Average of the 2 persons scored: 252.");
}

TEST(ScoresTable, SortsByTheRealTimeWithTheUnscoredLastEitherWay) {
    // 9:59 typed is 10:00 in the report; 10:01 is 10:06. The typed order is the one sorted by.
    const std::string roster =
        "Ted 23 M 45 45 10 1\r\nRex 40 X 1 2 3 4\r\nAnn 30 F 30 60 9 59\r\n"
        "Kim 25 F 10 10 10 0\r\n";
    const Scores scores{scored(roster), roster_persons(roster), {}, false};
    const results::ResultsTable table = scores_table(scores);
    // Column 7 is Run time and column 9 is Total, as in the headings listed in the test above.
    const std::size_t run = 7;
    const std::size_t total = 9;
    // Ascending by typed time gives Ann 9:59, Kim 10:00, Ted 10:01 and then the unscored Rex;
    // descending gives Ted, Kim, Ann, with Rex still last.
    EXPECT_EQ(table.sorted_rows(run, true), (std::vector<std::size_t>{2, 3, 0, 1}));
    EXPECT_EQ(table.sorted_rows(run, false), (std::vector<std::size_t>{0, 3, 2, 1}));
    // Sorted by Total in either direction, the unscored Rex stays last.
    EXPECT_EQ(table.sorted_rows(total, false).back(), 1u);
    EXPECT_EQ(table.sorted_rows(total, true).back(), 1u);
}

TEST(ScoresTable, ANewColumnIsOneEntryShownCopiedAndWritten) {
    const std::string roster = "Ted 23 M 45 45 14 20\r\n";
    const Scores scores{scored(roster), roster_persons(roster), {}, false};
    const results::ResultsTable table = scores_table(scores);
    // The table is rebuilt from its own declared columns plus one more, and both the tab-separated
    // copy and the CSV pick up the new heading with nothing else changed.
    std::vector<results::ResultsColumn> columns;
    for (std::size_t column = 0; column < table.column_count(); ++column)
        columns.push_back(table.declared(column));
    // The cell function takes a row and a column, and this one gives the same text for every row.
    columns.push_back(
        {.heading = "Class", .csv_name = "Class", .cell = [](std::size_t, std::size_t) { return "7b"; }});
    const results::ResultsTable wider(table.row_count(), std::move(columns));
    EXPECT_EQ(wider.heading(wider.column_count() - 1), "Class");
    EXPECT_NE(wider.tab_separated(wider.all_rows(), 0, wider.column_count()).find("\tClass\r\n"),
              std::string::npos);
    EXPECT_NE(wider.csv().find(",Class\r\n"), std::string::npos);
}

TEST(ScoresTable, SaysWhyThereIsNoAverage) {
    // A roster whose only person is refused for his sex and an empty roster both leave nobody
    // scored.
    EXPECT_EQ(scores_average_text(scored("Rex 40 X 1 2 3 4\r\n")),
              "Nobody was scored, so there is no average.");
    EXPECT_EQ(scores_average_text(scored("")), "Nobody was scored, so there is no average.");
    // A report parsed straight from text: one scored line, then a line saying the scorer ran out
    // of memory, which marks the report as stopped before its average.
    Report report;
    std::string err;
    ASSERT_TRUE(
        parse_report("Name:Ted, Age:23 Sex:M, Pushups: 45 (66), Situps: 45 (53), Run: 14:24 (84) : "
                     "Total (203)\r\n\r\nvemo: out of memory\r\n",
                     report, err))
        << err;
    EXPECT_EQ(scores_average_text(report),
              "The scorer stopped before it wrote the average (see the last row).");
}

}  // namespace
}  // namespace fitness_scores
