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
#include "test_support/files.h"
#include "test_support/process.h"

namespace fitness_scores {
namespace {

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
    const std::string roster =
        "Ted 23 M 45 45 14 20\r\nRex 40 X 1 2 3 4\r\na,\"b\" 30 female 30 60 17 5\r\n=1+1 150 M 1 1 1 1\r\n";
    EXPECT_EQ(scores_csv(scored(roster), roster_persons(roster)),
              csv_header +
                  "Ted,23,M,45,66,45,53,14,20,84,203,\r\n"
                  "Rex,40,X,1,,2,,3,4,,,not scored: the sex must begin with M or F\r\n"
                  "\"a,\"\"b\"\"\",30,female,30,76,60,76,17,5,89,241,\r\n"
                  "'=1+1,150,M,1,,1,,1,1,,,not scored: the age must be from 0 to 99\r\n");
}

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
    const std::string roster = "Ted 23 M 45 45 14 20\r\nAnn 31 F 12x 1 1 1\r\n";
    const std::string csv = scores_csv(scored(roster), roster_persons(roster));
    EXPECT_EQ(csv, csv_header +
                       "Ted,23,M,45,66,45,53,14,20,84,203,\r\n"
                       ",,,,,,,,,,,\"Name:Ann, Pushups: \"\"12x\"\" is not a whole number from "
                       "-2147483648 to 2147483647, the roster is read no further\"\r\n");
    std::string reopened;
    std::string err;
    ASSERT_TRUE(parse_roster_csv(csv, reopened, err)) << err;
    EXPECT_EQ(reopened, "Ted 23 M 45 45 14 20\r\n");
}

TEST(ScoresCsv, WithoutTheRosterTakesTheReportsOwnResults) {
    // A person the roster does not match (another roster, or none) keeps the report's run time.
    const Report report = scored("Ted 23 M 45 45 14 20\r\nRex 40 X 1 2 3 4\r\n");
    const std::string expected = csv_header +
                                 "Ted,23,M,45,66,45,53,14,24,84,203,\r\n"
                                 "Rex,40,X,,,,,,,,,not scored: the sex must begin with M or F\r\n";
    EXPECT_EQ(scores_csv(report, {}), expected);
    EXPECT_EQ(scores_csv(report, roster_persons("Bo 23 M 45 45 14 20 Rex 41 X 1 2 3 4")), expected);
}

TEST(ScoresCsv, RosterPersonsAreReadAsTheScorerReadsThem) {
    const std::vector<RosterWords> persons =
        roster_persons("Ted\t23 M\r\n45 45\v14 20  Ann 31 F 20 40 quit 0 quit x");
    ASSERT_EQ(persons.size(), 2u);
    EXPECT_EQ(persons[1], (RosterWords{"Ann", "31", "F", "20", "40", "quit", "0"}));
    EXPECT_EQ(roster_persons("Ted 23 M 45").size(), 0u);
}

TEST(ScoresCsv, IsWrittenWholeOrNotAtAll) {
    const test_support::ScratchDir dir;
    const Report report = scored("Ted 23 M 45 45 14 20\r\n");
    std::string err;
    ASSERT_TRUE(write_scores_csv(dir / "scores.csv", report, {}, err)) << err;
    EXPECT_EQ(test_support::read_file(dir / "scores.csv"), scores_csv(report, {}));
    EXPECT_FALSE(write_scores_csv(dir / "missing" / "scores.csv", report, {}, err));
    EXPECT_NE(err.find("scores.csv"), std::string::npos) << err;
}

// The table's texts, row by row, as the window shows and copies them.
std::vector<std::string> rows_of(const Report& report) {
    std::vector<std::string> rows;
    for (std::size_t row = 0; row < scores_row_count(report); ++row) {
        std::string text;
        for (std::size_t column = 0; column < scores_column_count; ++column)
            text.append(column ? "|" : "").append(scores_cell(report, row, ScoresColumn(column)));
        rows.push_back(text);
    }
    return rows;
}

TEST(ScoresTable, ShowsThePersonsAsTheReportHasThem) {
    const Report report =
        scored("Ted 23 M 45 45 14 20\r\nAnn 30 F 30 60 17 5\r\nRex 40 X 1 2 3 4\r\nBo 35 M x\r\n");
    EXPECT_EQ(rows_of(report),
              (std::vector<std::string>{
                  "Ted|23|M|45|66|45|53|14:24|84|203|",
                  "Ann|30|F|30|76|60|76|17:6|89|241|",
                  "Rex|40|X||||||||not scored: the sex must begin with M or F",
                  "Bo||||||||||Pushups: \"x\" is not a whole number from -2147483648 to 2147483647, "
                  "the roster is read no further",
              }));
    EXPECT_EQ(scores_average_text(report), "Average of the 2 persons scored: 222.");
    EXPECT_EQ(scores_number(report, 1, ScoresColumn::run), 17 * 60 + 6);
    EXPECT_EQ(scores_number(report, 2, ScoresColumn::age), 40);
    EXPECT_EQ(scores_number(report, 2, ScoresColumn::total), std::nullopt);
    EXPECT_EQ(scores_number(report, 3, ScoresColumn::age), std::nullopt);
    EXPECT_EQ(scores_number(report, 0, ScoresColumn::name), std::nullopt);
}

TEST(ScoresTable, SaysWhyThereIsNoAverage) {
    EXPECT_EQ(scores_average_text(scored("Rex 40 X 1 2 3 4\r\n")),
              "Nobody was scored, so there is no average.");
    EXPECT_EQ(scores_average_text(scored("")), "Nobody was scored, so there is no average.");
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
