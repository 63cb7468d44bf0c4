// What leaves the plan window as text: the CSV file byte for byte, written whole or not at all,
// and the table that is copied as tab-separated text.

#include "card_plan/plan_export.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "card_plan/tests/plan_testing.h"
#include "test_support/files.h"

namespace card_plan::tests {
namespace {

// EXPECT rather than ASSERT, so a failed parse still returns whatever `plan` holds and the calling
// test goes on to report its own mismatch.
Plan plan_of(std::string_view answers) {
    Plan plan;
    std::string err;
    EXPECT_TRUE(parse_report(engine_run(answers).out, plan, err)) << err;
    return plan;
}

// Names that need quoting in CSV, a share of 100 % and of 0 ÷ 0, both cards paid off in the
// second month.
constexpr char quoted_names_answers[] = "2\nVi,sa\n18\n1000\n0\nSay\"Store\"\n0\n50\n0\n600\n0\n0\n";

// Store has no interest, so Visa carries a 100.00 share and Store's 0 ÷ 0 share prints as 0.00.
// Month 2 traces as 1015.00 − 600.00 = 415.00, plus 415 × 18 % ÷ 12 = 6.225, rounded to 6.23, for
// a debt of 421.23.
TEST(PlanCsv, HoldsOneRowPerMonthAndCardWithTheReportsFigures) {
    const Plan plan = plan_of(quoted_names_answers);
    EXPECT_EQ(plan_csv(plan),
              "Month,Card,Debt,Interest,Share of interest (%),Paying,H,P\r\n"
              "1,\"Vi,sa\",1015.00,15.00,100.00,600.00,H,P\r\n"
              "1,\"Say\"\"Store\"\"\",50.00,0.00,0.00,0.00,,\r\n"
              "2,\"Vi,sa\",421.23,6.23,100.00,421.23,,P\r\n"
              "2,\"Say\"\"Store\"\"\",50.00,0.00,0.00,50.00,,\r\n");
}

// The two interests, -0.99 and 0.99, cancel to a zero month total, so each share is x ÷ 0 and
// prints as -inf or inf. The negative debt keeps its minus sign in the CSV.
TEST(PlanCsv, KeepsInfiniteAndNegativeFiguresAsTheReportPrintsThem) {
    const Plan plan = plan_of("2\nA\n12\n-100\n0\nB\n11.9\n100\n0\n0\n0\n0\n");
    EXPECT_EQ(plan_csv(plan),
              "Month,Card,Debt,Interest,Share of interest (%),Paying,H,P\r\n"
              "1,A,-100.99,-0.99,-inf,0.00,,\r\n"
              "1,B,100.99,0.99,inf,0.00,,\r\n");
}

// A plan that never pays off says so after its months, as the window does, in a line with the
// header's eight fields; what would pay it off follows where it is known, quoted for its commas.
TEST(PlanCsv, OfAPlanThatNeverPaysOffSaysSoAndWhatWouldPay) {
    const std::string header = "Month,Card,Debt,Interest,Share of interest (%),Paying,H,P\r\n";
    const struct {
        const char* name;
        const char* answers;
        const char* what_it_takes;
        std::string csv;
    } cases[] = {
        {"at_once", "1\nA\n30\n1000\n0\n5\n0\n0\n", "",
         header + "\"Sorry, but you will never pay it off at this rate. The interest of month 1 is "
                  "$25.00.\",,,,,,,\r\n"},
        {"after_a_month_and_what_pays", "1\nFlat\n0\n1000\n0\n5\n0\n0\n",
         "It pays off from $1000 a month: in 1 month, with no interest.",
         header +
             "1,Flat,1000.00,0.00,0.00,0.00,H,\r\n"
             "\"Sorry, but you will never pay it off at this rate. The interest of month 2 is $0.00. It pays "
             "off from $1000 a month: in 1 month, with no interest.\",,,,,,,\r\n"},
        {"paid_off", two_cards_answers, "ignored", ""},
    };
    // For a plan that ends with the never-pays-off line, that line follows the months as one
    // quoted field plus seven empty ones. Any text on what would pay it off is appended inside the
    // quotes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Plan plan = plan_of(c.answers);
        // A paid-off plan has no such line, and any `what_it_takes` text, here "ignored", leaves
        // the CSV the same as without it.
        if (!plan.never_pays_off) {
            EXPECT_EQ(never_pays_off_csv_line(plan, c.what_it_takes), "");
            EXPECT_EQ(plan_csv(plan, {}, c.what_it_takes), plan_csv(plan));
            continue;
        }
        EXPECT_EQ(plan_csv(plan, {}, c.what_it_takes), c.csv);
    }
}

TEST(PlanCsv, IsWrittenWholeAndAFailedWriteLeavesNoFile) {
    const Plan plan = plan_of(two_cards_answers);
    const test_support::ScratchDir folder;
    std::string err;
    ASSERT_TRUE(write_plan_csv(folder / "plan.csv", plan, err)) << err;
    EXPECT_EQ(test_support::read_file(folder / "plan.csv"), plan_csv(plan));

    // A path whose folder does not exist makes the write fail with the file named in the message.
    // The folder is not created, and the scratch folder still holds only the first plan.csv, so no
    // partial or side file is left.
    const std::filesystem::path nowhere = folder / "no such folder" / "plan.csv";
    EXPECT_FALSE(write_plan_csv(nowhere, plan, err));
    EXPECT_NE(err.find("plan.csv"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(nowhere.parent_path()));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

// A card owing nothing from the start reads "owed nothing". A kept negative debt, and a debt still
// owed when the run ends, both read "not paid off at the end". A never-pays-off plan's headline is
// only that sentence, with no sums or card lines.
TEST(PlanHeadline, SaysTheMonthsTheSumsAndEachCardsPayoffMonth) {
    const std::pair<const char*, const char*> cases[] = {
        {two_cards_answers,
         "Paid off in 7 months. Total interest paid: $84.38. Total paid: $1384.38.\n"
         "Visa: paid off in month 7.\nStore: paid off in month 7."},
        {"2\nNone\n0\n0\n0\nSoon\n0\n400\n0\n600\n0\n0\n",
         "Paid off in 1 month. Total interest paid: $0.00. Total paid: $400.00.\n"
         "None: owed nothing.\nSoon: paid off in month 1."},
        {"2\nA\n0\n-100\n0\nB\n0\n100\n0\n0\n0\n0\n",
         "Paid off in 1 month. Total interest paid: $0.00. Total paid: $0.00.\n"
         "A: not paid off at the end.\nB: not paid off at the end."},
        {"1\nA\n30\n1000\n0\n5\n0\n0\n",
         "Sorry, but you will never pay it off at this rate. The interest of month 1 is $25.00."},
        {"1\nFlat\n0\n1000\n0\n5\n0\n0\n",
         "Sorry, but you will never pay it off at this rate. The interest of month 2 is $0.00."},
    };
    for (const auto& [answers, headline] : cases) {
        SCOPED_TRACE(answers);
        const Plan plan = plan_of(answers);
        PlanSummary summary;
        std::string err;
        ASSERT_TRUE(summarize(plan, summary, err)) << err;
        EXPECT_EQ(plan_headline(plan, summary), headline);
    }
}

// Month n is n months after the run's month, so n = 0 is the run's month itself. December 2026
// plus 43 months is July 2030, and plus 240000 months (20000 years) is December 22026.
TEST(PlanMonth, CountsFromTheMonthAfterTheRun) {
    const struct {
        CalendarMonth run;
        std::size_t n;
        const char* text;
    } cases[] = {
        {{2026, 12}, 43, "July 2030"},    {{2026, 12}, 1, "January 2027"},
        {{2027, 1}, 11, "December 2027"}, {{2027, 1}, 12, "January 2028"},
        {{2026, 6}, 0, "June 2026"},      {{2026, 12}, 240000, "December 22026"},
    };
    for (const auto& c : cases) EXPECT_EQ(month_text(plan_month(c.run, c.n)), c.text) << c.n;
}

TEST(PlanHeadline, NamesTheCalendarMonthsWithTheRunsMonth) {
    const Plan plan = plan_of("2\nNone\n0\n0\n0\nSoon\n0\n400\n0\n600\n0\n0\n");
    PlanSummary summary;
    std::string err;
    ASSERT_TRUE(summarize(plan, summary, err)) << err;
    // Given a run month, each payoff month gains its calendar name. The never-pays-off headline
    // stays as it was, and the CSV gains a "Calendar month" column right after Month.
    EXPECT_EQ(plan_headline(plan, summary, CalendarMonth{2026, 12}),
              "Paid off in 1 month, in January 2027. Total interest paid: $0.00. Total paid: $400.00.\n"
              "None: owed nothing.\nSoon: paid off in month 1, in January 2027.");
    const Plan never = plan_of("1\nA\n30\n1000\n0\n5\n0\n0\n");
    ASSERT_TRUE(summarize(never, summary, err)) << err;
    EXPECT_EQ(plan_headline(never, summary, CalendarMonth{2026, 12}),
              "Sorry, but you will never pay it off at this rate. The interest of month 1 is $25.00.");
    const std::string first_rows =
        "Month,Calendar month,Card,Debt,Interest,Share of interest (%),Paying,H,P\r\n"
        "1,January 2027,Visa,1015.00,15.00,71.43,137.14,H,P\r\n";
    EXPECT_EQ(plan_csv(plan_of(two_cards_answers), CalendarMonth{2026, 12}).substr(0, first_rows.size()),
              first_rows);
}

TEST(PlanTable, HasARowPerMonthWithEachCardsDebtAndPaymentAndTheInterest) {
    const Plan plan = plan_of(two_cards_answers);
    // Two cards give Month, a debt and a paying column per card, then Interest and Accumulated
    // interest: 1 + 2 × 2 + 2 = 7 columns, and one row per month.
    const results::ResultsTable table = plan_table(plan);
    EXPECT_EQ(table.row_count(), 7u);
    ASSERT_EQ(table.column_count(), 7u);
    // The whole of the last month, and the first month's corner.
    EXPECT_EQ(table.tab_separated(results::row_range(6, 7), 0, 7),
              "Month\tVisa debt\tVisa paying\tStore debt\tStore paying\tInterest\tAccumulated interest\r\n"
              "7\t154.16\t154.16\t30.22\t30.22\t2.87\t84.38\r\n");
    EXPECT_EQ(table.tab_separated(results::row_range(0, 2), 0, 2),
              "Month\tVisa debt\r\n1\t1015.00\r\n2\t891.03\r\n");
}

}  // namespace
}  // namespace card_plan::tests
