// The report reader against the real engine: every report the engine writes is read, with line
// feeds and with CR LF, into figures that print back to the same bytes; anything else is refused
// with the line that is wrong.

#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "card_plan/tests/plan_testing.h"
#include "test_support/files.h"

namespace card_plan::tests {
namespace {

// The figure as the engine's "% W.02f" prints it: a blank in place of a plus sign, padded left.
std::string printed(const Hundredths& number, int width, bool blank = true) {
    std::string text = number.text();
    if (blank && text.front() != '-') text.insert(0, 1, ' ');
    char field[64];
    std::snprintf(field, sizeof field, "%*s", width, text.c_str());
    return field;
}

// The report that a plan was read from, written again from its figures with the engine's formats.
std::string report_of(const Plan& plan) {
    std::string report = "       CardName\t     Debt\t Interest\t(% of Int):\t   Paying HP\n";
    for (std::size_t month = 0; month < plan.month_count(); ++month) {
        report += "\n\n";
        for (std::size_t card = 0; card < plan.cards.size(); ++card) {
            const CardMonth& line = plan.line(month, card);
            const std::string& name = plan.cards[card];
            report += std::string(name.size() < 15 ? 15 - name.size() : 0, ' ') + name + "\t" +
                      printed(line.debt, 9) + "\t" + printed(line.interest, 9) + "\t(%" +
                      printed(line.share, 6) + "):\t" + printed(line.payment, 9) + " " +
                      (line.high_debt ? "H" : " ") + (line.priority ? "P" : " ") + "\n";
        }
        const MonthTotals& totals = plan.months[month];
        report += "Total Interest: " + printed(totals.interest, 9) +
                  "\tAccumulated Interest: " + printed(totals.accumulated, 8) +
                  "\tAverage Interest: " + printed(totals.average, 5) +
                  "\nTotal Debt: " + printed(totals.total_debt, 15) +
                  "\t       Total Gainway: " + printed(totals.gainway, 8) +
                  "\t\tSequence:" + std::to_string(month + 1) + "\n";
    }
    if (plan.never_pays_off)
        report += "\n\nSorry, but you will never pay it off at this rate. Interest " +
                  printed(*plan.never_pays_off, 7, false) + "\n";
    return report;
}

// Piece sizes that cut the report's lines everywhere: inside a figure, between CR and LF, and
// the size that read_report itself takes.
constexpr std::size_t piece_sizes[] = {1, 2, 7, 64, 256 << 10};

// The report as read back from a file, `piece_size` bytes at a time.
bool read_in_pieces(const std::string& report, std::size_t piece_size, Plan& plan, std::string& err) {
    const test_support::ScratchDir dir;
    const std::filesystem::path file = dir / "out.txt";
    test_support::write_file(file, report);
    return read_report_in_pieces(file, piece_size, plan, err);
}

struct EngineCase {
    const char* name;
    const char* answers;
    std::vector<std::string> cards;
    std::size_t months;
    bool never_pays_off;
};

void PrintTo(const EngineCase& c, std::ostream* out) { *out << c.name; }

class ReadsWhatTheEngineWrites : public ::testing::TestWithParam<EngineCase> {};

TEST_P(ReadsWhatTheEngineWrites, IntoFiguresThatPrintBackToTheSameBytes) {
    const EngineCase& c = GetParam();
    const auto run = engine_run(c.answers);
    ASSERT_EQ(run.status, c.never_pays_off ? 1 : 0) << run.err;

    Plan plan;
    std::string err;
    ASSERT_TRUE(parse_report(run.out, plan, err)) << err;
    EXPECT_EQ(plan.cards, c.cards);
    EXPECT_EQ(plan.month_count(), c.months);
    EXPECT_EQ(plan.never_pays_off.has_value(), c.never_pays_off);
    EXPECT_EQ(report_of(plan), run.out);

    Plan converted;
    ASSERT_TRUE(parse_report(with_crlf(run.out), converted, err)) << err;
    EXPECT_EQ(converted, plan);

    // From the file the run wrote, however it is cut into pieces.
    for (const std::size_t piece_size : piece_sizes) {
        SCOPED_TRACE(piece_size);
        Plan from_file;
        ASSERT_TRUE(read_in_pieces(with_crlf(run.out), piece_size, from_file, err)) << err;
        EXPECT_EQ(from_file, plan);
    }

    // Whatever was paid is the debt of the start and every month's interest.
    PlanSummary summary;
    ASSERT_TRUE(summarize(plan, summary, err)) << err;
    if (!c.never_pays_off && plan.month_count() > 0) {
        const MonthTotals& first = plan.months.front();
        EXPECT_EQ(summary.total_paid,
                  first.total_debt.value() - first.interest.value() + plan.months.back().accumulated.value());
    }
}

const std::string long_name = "AVeryLongCardNameThatIsWiderThanItsColumnOfFifteen";

INSTANTIATE_TEST_SUITE_P(
    PlanReport, ReadsWhatTheEngineWrites,
    ::testing::Values(
        EngineCase{"two_cards", two_cards_answers, {"Visa", "Store"}, 7, false},
        EngineCase{"long_name",
                   "1\nAVeryLongCardNameThatIsWiderThanItsColumnOfFifteen\n12\n500\n0\n100\n0\n0\n",
                   {long_name},
                   6,
                   false},
        EngineCase{"largest_amounts",
                   "2\nBig\n29.99\n21474836.47\n0\nHuge\n0.5\n21474836.47\n0\n21474836.47\n10000\n10000\n",
                   {"Big", "Huge"},
                   3,
                   false},
        EngineCase{"names_with_quotes_and_commas",
                   "2\nVi,sa\n18\n100\n0\n\"Store\"\n0\n50\n0\n200\n0\n0\n",
                   {"Vi,sa", "\"Store\""},
                   1,
                   false},
        EngineCase{"nothing_owed_shares_are_0_by_0", "1\nZero\n0\n0\n0\n10\n0\n0\n", {"Zero"}, 1, false},
        EngineCase{"no_cards", "0\n10\n0\n0\n", {}, 1, false},
        EngineCase{"shares_of_no_interest_are_infinite",
                   "2\nA\n12\n-100\n0\nB\n11.9\n100\n0\n0\n0\n0\n",
                   {"A", "B"},
                   1,
                   false},
        EngineCase{"six_cards",
                   "6\nOne\n20\n900\n0\nTwo\n15\n2500\n0\nThree\n9.9\n400\n0\nFour\n0\n100\n0\nFive\n29\n"
                   "7000\n0\nSix\n12\n60\n0\n700\n40\n60\n",
                   {"One", "Two", "Three", "Four", "Five", "Six"},
                   20,
                   false},
        EngineCase{"never_pays_off_at_once", "1\nA\n30\n1000\n0\n5\n0\n0\n", {}, 0, true},
        EngineCase{"never_pays_off_after_a_month", "1\nFlat\n0\n1000\n0\n5\n0\n0\n", {"Flat"}, 1, true}),
    [](const ::testing::TestParamInfo<EngineCase>& info) { return std::string(info.param.name); });

// A real report changed in one place, and the sentence that refuses it.
struct Refusal {
    const char* name;
    std::function<std::string(std::string)> change;
    std::string err;
};

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The first `count` lines of `text`.
std::string first_lines(const std::string& text, int count) {
    std::size_t end = 0;
    for (int i = 0; i < count; ++i) end = text.find('\n', end) + 1;
    return text.substr(0, end);
}

// Changes of a real report in how its lines run and end, and the refusals they meet.
std::vector<Refusal> line_refusals() {
    return {
        {"empty", [](std::string) { return std::string(); },
         "line 1: the report is empty, so the planner wrote nothing."},
        {"header_only", [](std::string r) { return first_lines(r, 1); },
         "line 1: the report ends after its header, so the planner stopped before the first month."},
        {"another_header", [](std::string r) { return replaced(r, "Paying HP", "Paying PH"); },
         "line 1: this is not the header line that the planner's report begins with."},
        {"cut_in_a_line", [](std::string r) { return r.substr(0, r.find("Store") + 3); },
         "line 5: this line has no line end, so the report is cut short."},
        {"cut_after_a_month", [](std::string r) { return first_lines(r, 7); },
         "line 7: the report ends after month 1 with 1121.00 still owed, so the planner stopped before the "
         "plan "
         "was complete."},
        {"cut_after_a_separator", [](std::string r) { return first_lines(r, 9); },
         "line 10: the report ends here, in the middle of a month."},
        {"bare_line_feed_among_cr_lf",
         [](std::string r) { return replaced(with_crlf(r), "137.14 HP\r\n", "137.14 HP\n"); },
         "line 4: this line ends in a bare line feed, the lines before it in CR LF."},
        {"cr_lf_among_bare_line_feeds",
         [](std::string r) { return replaced(r, "137.14 HP\n", "137.14 HP\r\n"); },
         "line 4: this line ends in CR LF, the lines before it in a bare line feed."},
        {"missing_separator_line",
         [](std::string r) { return replaced(r, "Sequence:1\n\n", "Sequence:1\n"); },
         "line 9: an empty line should stand here, before the next month."},
    };
}

// Changes of a real report's card lines and totals, and the refusals they meet; `never` is a
// report that never pays off.
std::vector<Refusal> content_refusals(const std::string& never) {
    const std::string line_4 = "           Visa\t  1015.00\t    15.00\t(% 71.43):\t   137.14 HP\n";
    const std::string line_10 = "           Visa\t   891.03\t    13.17\t(% 73.04):\t   159.56 HP\n";
    const std::string line_11 = "          Store\t   248.00\t     4.86\t(% 26.96):\t    40.44   \n";
    return {
        {"debt_one_column_short", [=](std::string r) { return replaced(r, "\t  1015.00", "\t 1015.00"); },
         "line 4: the Debt column holds no amount."},
        {"leading_zero", [=](std::string r) { return replaced(r, "   306.00", "  0306.00"); },
         "line 5: the Debt column holds no amount."},
        {"infinite_debt", [=](std::string r) { return replaced(r, "  1015.00", "      inf"); },
         "line 4: the Debt column holds no amount."},
        {"one_decimal", [=](std::string r) { return replaced(r, "    15.00", "     15.0"); },
         "line 4: the Interest column holds no amount."},
        {"share_without_parentheses", [=](std::string r) { return replaced(r, "(% 71.43):", " % 71.43:"); },
         "line 4: the share of interest is not written as (% number):."},
        {"unknown_marker", [=](std::string r) { return replaced(r, "137.14 HP", "137.14 XP"); },
         "line 4: the markers are neither H and P nor blanks."},
        {"name_with_a_blank",
         [=](std::string r) { return replaced(r, "           Visa\t", "          Vi sa\t"); },
         "line 4: the card's name holds a blank."},
        {"name_not_aligned", [=](std::string r) { return replaced(r, "           Visa\t", "Visa\t"); },
         "line 4: the card's name is not right-aligned in 15 columns."},
        {"renamed_card",
         [=](std::string r) { return replaced(r, line_10, "           Vise" + line_10.substr(15)); },
         "line 10: card 1 has a name other than in the first month."},
        {"card_missing", [=](std::string r) { return replaced(r, line_11, ""); },
         "line 11: this month has fewer card lines than the first month."},
        {"card_added", [=](std::string r) { return replaced(r, line_11, line_11 + line_11); },
         "line 12: this month has more card lines than the first month."},
        {"five_columns_wanted",
         [=](std::string r) { return replaced(r, line_4, "           Visa\t  1015.00\n"); },
         "line 4: this is not a card line: it should have five columns separated by tabs."},
        {"totals_renamed", [=](std::string r) { return replaced(r, "Total Gainway:", "Total Gain:   "); },
         "line 7: this is not the second totals line (Total Debt, Total Gainway, Sequence)."},
        {"average_not_a_number",
         [=](std::string r) { return replaced(r, "Average Interest:  19.08", "Average Interest:   nan"); },
         "line 6: Average Interest is not a number."},
        {"sequence_skipped", [=](std::string r) { return replaced(r, "Sequence:2\n", "Sequence:3\n"); },
         "line 13: the Sequence should be 2, the number of this month."},
        {"goes_on_after_never_pays_off", [=](std::string) { return never + "\n"; },
         "line 10: the report goes on after the never-pays-off line, which ends it."},
        {"never_pays_off_unpadded",
         [=](std::string) { return replaced(never, "Interest    0.00", "Interest 0.00"); },
         "line 9: the never-pays-off line does not end in the month's interest as the planner prints it."},
    };
}

TEST(PlanReport, RefusesAnythingElseNamingTheLine) {
    const std::string report = engine_run(two_cards_answers).out;
    std::vector<Refusal> refusals = line_refusals();
    for (Refusal& refusal : content_refusals(engine_run("1\nFlat\n0\n1000\n0\n5\n0\n0\n").out))
        refusals.push_back(std::move(refusal));
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        Plan plan;
        std::string err;
        const std::string changed = refusal.change(report);
        EXPECT_FALSE(parse_report(changed, plan, err));
        EXPECT_EQ(err, refusal.err);
        // A file read in pieces is refused at the same line, named with the file.
        for (const std::size_t piece_size : {std::size_t{1}, std::size_t{5}}) {
            const test_support::ScratchDir dir;
            const std::filesystem::path file = dir / "out.txt";
            test_support::write_file(file, changed);
            EXPECT_FALSE(read_report_in_pieces(file, piece_size, plan, err));
            EXPECT_EQ(err,
                      "The report \"" + file.string() + "\" is not as the planner writes it: " + refusal.err);
        }
    }
}

TEST(PlanReport, RefusesAReportLargerThanTheEngineWrites) {
    const std::string report = engine_run(two_cards_answers).out;
    std::string large = report;
    large.resize(report_size_limit + 1, '\n');
    Plan plan;
    std::string err;
    EXPECT_FALSE(parse_report(large, plan, err));
    EXPECT_EQ(err, "the report is larger than 83886080 bytes, more than the planner writes.");

    // From a file, the bound is the reading's: a report that is whole by its lines and then goes
    // on is refused as too large, not as a bad line.
    const test_support::ScratchDir dir;
    const std::filesystem::path file = dir / "out.txt";
    test_support::write_file(file, large);
    EXPECT_FALSE(read_report(file, plan, err));
    EXPECT_EQ(err, "Cannot read \"" + file.string() + "\": larger than 83886080 bytes.");
}

// What stands under the report's name when there is no report to read.
TEST(PlanReport, ReadingNamesAMissingReportOrOneThatIsNoFile) {
    const test_support::ScratchDir dir;
    Plan plan;
    std::string err;
    EXPECT_FALSE(read_report(dir / "out.txt", plan, err));
    EXPECT_EQ(err, "Cannot read \"" + (dir / "out.txt").string() + "\": there is no such file.");
    std::filesystem::create_directory(dir / "out.txt");
    EXPECT_FALSE(read_report(dir / "out.txt", plan, err));
    EXPECT_EQ(err, "Cannot read \"" + (dir / "out.txt").string() + "\": not a plain file but a folder.");
}

// The engine's run that stops at its bound of months with amounts beyond the range of a double's
// cents (status 2) leaves a report that looks whole line by line; it is still no plan.
TEST(PlanReport, RefusesTheReportOfARunStoppedAtABound) {
    const auto run = engine_run("2\nA\n12\n-100\n0\nB\n12\n99\n0\n0\n0\n0\n");
    ASSERT_EQ(run.status, 2);
    Plan plan;
    std::string err;
    EXPECT_FALSE(parse_report(run.out, plan, err));
    EXPECT_NE(err.find("still owed, so the planner stopped before the plan was complete."), std::string::npos)
        << err;
}

TEST(PlanReport, SummaryGivesEachCardsPayoffMonth) {
    const auto cases = {
        std::pair{std::string(two_cards_answers), std::vector<std::optional<std::size_t>>{7, 7}},
        // Nothing owed from the start; a debt taken whole in the second month.
        std::pair{std::string("2\nNone\n0\n0\n0\nSoon\n0\n1000\n0\n600\n0\n0\n"),
                  std::vector<std::optional<std::size_t>>{0, 2}},
        // A negative debt that the engine keeps to the end.
        std::pair{std::string("2\nA\n0\n-100\n0\nB\n0\n100\n0\n0\n0\n0\n"),
                  std::vector<std::optional<std::size_t>>{std::nullopt, std::nullopt}},
        std::pair{std::string("1\nFlat\n0\n1000\n0\n5\n0\n0\n"),
                  std::vector<std::optional<std::size_t>>{std::nullopt}},
    };
    for (const auto& [answers, paid_off_in] : cases) {
        SCOPED_TRACE(answers);
        Plan plan;
        std::string err;
        ASSERT_TRUE(parse_report(engine_run(answers).out, plan, err)) << err;
        PlanSummary summary;
        ASSERT_TRUE(summarize(plan, summary, err)) << err;
        EXPECT_EQ(summary.paid_off_in, paid_off_in);
    }
}

TEST(PlanReport, HundredthsPrintAsDollarsWithTwoDecimals) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0.00"},
        {5, "0.05"},
        {-5, "-0.05"},
        {12345, "123.45"},
        {-100, "-1.00"},
        {std::numeric_limits<std::int64_t>::min(), "-92233720368547758.08"},
        {std::numeric_limits<std::int64_t>::max(), "92233720368547758.07"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(hundredths_text(value), text);
}

// Each kind of figure keeps its kind and text in its eight bytes, the extremes of the range
// included; the few values that stand for the other kinds are refused where a report holds them.
TEST(PlanReport, FiguresKeepTheirKindAndTextAtTheEndsOfTheRange) {
    using Kind = Hundredths::Kind;
    const std::tuple<Hundredths, Kind, std::int64_t, const char*> cases[] = {
        {{0, Kind::negative_zero}, Kind::negative_zero, 0, "-0.00"},
        {{0, Kind::infinity}, Kind::infinity, 0, "inf"},
        {{0, Kind::negative_infinity}, Kind::negative_infinity, 0, "-inf"},
        {{Hundredths::lowest, Kind::finite}, Kind::finite, Hundredths::lowest, "-92233720368547758.05"},
        {{std::numeric_limits<std::int64_t>::max(), Kind::finite},
         Kind::finite,
         std::numeric_limits<std::int64_t>::max(),
         "92233720368547758.07"},
        {{-1, Kind::finite}, Kind::finite, -1, "-0.01"}};
    for (const auto& [number, kind, value, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(number.kind(), kind);
        EXPECT_EQ(number.value(), value);
        EXPECT_EQ(number.text(), text);
    }
    EXPECT_NE(Hundredths(0, Kind::negative_zero), Hundredths(0, Kind::finite));

    // A report's Debt column at the lowest value kept, and one below it.
    const std::string report = engine_run(two_cards_answers).out;
    const std::string debt = "  1015.00";
    const auto with_debt = [&](const std::string& figure) {
        std::string changed = report;
        changed.replace(changed.find(debt), debt.size(), figure);
        return changed;
    };
    Plan plan;
    std::string err;
    ASSERT_TRUE(parse_report(with_debt("-92233720368547758.05"), plan, err)) << err;
    EXPECT_EQ(plan.line(0, 0).debt, Hundredths(Hundredths::lowest, Kind::finite));
    EXPECT_FALSE(parse_report(with_debt("-92233720368547758.06"), plan, err));
    EXPECT_EQ(err, "line 4: the Debt column holds no amount.");
}

}  // namespace
}  // namespace card_plan::tests
