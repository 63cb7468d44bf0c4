// Whole runs on input that the card engine has to decide about: bad answers end with one line on
// the prompt stream and exit status 2; the other corners run to a defined end.

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "card_engine/engine.h"
#include "card_engine/tests/testing.h"
#include "test_support/system.h"

namespace mervak::tests {
namespace {

bool ends_with(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

struct BadInputCase {
    const char* name;
    std::string input;
    std::string prompts_end;  // the last bytes on the prompt stream, the message included
};

void PrintTo(const BadInputCase& bad, std::ostream* out) { *out << bad.name; }

class BadInput : public ::testing::TestWithParam<BadInputCase> {};

TEST_P(BadInput, EndsWithAMessageAndStatusTwoBeforeAnyReport) {
    const RunResult result = run_engine(GetParam().input);
    EXPECT_EQ(result.report, "");
    EXPECT_PRED2(ends_with, result.prompts, GetParam().prompts_end);
    EXPECT_EQ(result.status, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, BadInput,
    ::testing::Values(
        BadInputCase{"a_negative_number_of_cards", "-2\n",
                     "Number of cards:\nmervak: the answer \"-2\" to \"Number of cards:\" is negative\n"},
        BadInputCase{"no_input", "",
                     "Number of cards:\nmervak: no answer to \"Number of cards:\": the input ended\n"},
        BadInputCase{"the_input_ends_at_a_question", "1\r\nVisa\r\n18\r\n",
                     "Debt:\nmervak: no answer to \"Debt:\" for card 1: the input ended\n"},
        BadInputCase{"the_input_ends_after_a_help", "1 Visa 18 -1",
                     "begins\nDebt:\nmervak: no answer to \"Debt:\" for card 1: the input ended\n"},
        BadInputCase{"the_input_ends_at_a_name", "2 Visa 18 1000 5000",
                     "Card Name:\nmervak: no answer to \"Card Name:\" for card 2: the input ended\n"},
        BadInputCase{"the_input_ends_at_the_last_budget_question", "0 200 20",
                     "mervak: no answer to \"Amount for high bills distribution:\": the input ended\n"},
        BadInputCase{"a_number_of_cards_in_words", "two",
                     "mervak: the answer \"two\" to \"Number of cards:\" is not a number\n"},
        BadInputCase{"an_octal_number_of_cards_with_an_8", "08",
                     "mervak: the answer \"08\" to \"Number of cards:\" is not a number\n"},
        BadInputCase{"a_number_followed_by_letters", "1 Visa 18 12abc",
                     "mervak: the answer \"12abc\" to \"Debt:\" for card 1 is not a number\n"},
        BadInputCase{"infinity", "1 Visa inf",
                     "mervak: the answer \"inf\" to \"Interest:\" for card 1 is not a number\n"},
        BadInputCase{"not_a_number", "1 Visa 18 1000 nan",
                     "mervak: the answer \"nan\" to \"Limit (max Charge):\" for card 1 is not a number\n"},
        BadInputCase{"a_hexadecimal_floating_number", "0 0x1p3",
                     "mervak: the answer \"0x1p3\" to \"Amount to pay with per month:\" is not a number\n"},
        BadInputCase{"a_name_of_two_words", "1 Gold Card 18 1000 5000 200 20 30",
                     "mervak: the answer \"Card\" to \"Interest:\" for card 1 is not a number\n"},
        BadInputCase{
            "cents_above_32_bits", "1 Visa 18 21474836.48",
            "mervak: the answer \"21474836.48\" to \"Debt:\" for card 1 does not fit in 32-bit cents "
            "(-2147483648 to 2147483647)\n"},
        BadInputCase{
            "cents_below_32_bits", "0 -21474836.5",
            "mervak: the answer \"-21474836.5\" to \"Amount to pay with per month:\" does not fit in "
            "32-bit cents (-2147483648 to 2147483647)\n"},
        BadInputCase{"a_name_longer_than_4096_bytes", "1 " + std::string(4097, 'n') + " 12 100 0 200 0 0",
                     "mervak: the answer to \"Card Name:\" for card 1 is longer than 4096 bytes\n"},
        BadInputCase{"a_number_longer_than_4096_bytes", "0 " + std::string(5000, '1'),
                     "mervak: the answer to \"Amount to pay with per month:\" is longer than 4096 bytes\n"},
        // What /dev/zero gives: one endless word that is never a number.
        BadInputCase{"an_endless_word_of_nul_bytes", std::string(1 << 20, '\0'),
                     "mervak: the answer to \"Number of cards:\" is longer than 4096 bytes\n"},
        // The count reserves nothing: the input ends long before two billion cards.
        BadInputCase{"two_billion_cards_announced_and_one_given", "2000000000 Visa 18 1000 5000",
                     "mervak: no answer to \"Card Name:\" for card 2: the input ended\n"}),
    [](const ::testing::TestParamInfo<BadInputCase>& info) { return std::string(info.param.name); });

TEST(Decisions, NoCardsPrintOneBlockOfTotals) {
    const RunResult result = run_engine("0 200 20 30");
    EXPECT_EQ(result.report,
              std::string(report_header) +
                  "\n"
                  "\n"
                  "Total Interest:      0.00\tAccumulated Interest:     0.00\tAverage Interest:  0.00\n"
                  "Total Debt:            0.00\t       Total Gainway:    50.00\t\tSequence:1\n");
    EXPECT_EQ(result.status, 0);
}

TEST(Decisions, ANameOf4096BytesIsKeptWhole) {
    const std::string name(4096, 'n');
    const RunResult result = run_engine("1 " + name + " 12 100 0 200 0 0");
    EXPECT_NE(result.report.find("\n" + name + "\t   101.00\t     1.00\t(% 100.00):\t   101.00   \n"),
              std::string::npos)
        << result.report;
    EXPECT_EQ(result.status, 0);
}

// A card without interest: its share of a month without interest is 0 ÷ 0 and prints as 0.00,
// and it is reached with an interest weight of 0, so it receives the whole main pool.
TEST(Decisions, ACardWithoutInterestTakesTheMainPoolAndAZeroShare) {
    const RunResult result = run_engine("1 Free 0 100 0 50 0 0");
    EXPECT_EQ(result.report,
              std::string(report_header) +
                  "\n"
                  "\n"
                  "           Free\t   100.00\t     0.00\t(%  0.00):\t    50.00   \n"
                  "Total Interest:      0.00\tAccumulated Interest:     0.00\tAverage Interest:  0.00\n"
                  "Total Debt:          100.00\t       Total Gainway:    50.00\t\tSequence:1\n"
                  "\n"
                  "\n"
                  "           Free\t    50.00\t     0.00\t(%  0.00):\t    50.00   \n"
                  "Total Interest:      0.00\tAccumulated Interest:     0.00\tAverage Interest:  0.00\n"
                  "Total Debt:           50.00\t       Total Gainway:    50.00\t\tSequence:2\n");
    EXPECT_EQ(result.status, 0);
}

// 10.00 a month pays exactly the month's 10.00 of interest: the second month starts owing what
// the first did, so it says at once that the run never pays off.
TEST(Decisions, AMonthThatStartsWhereThePreviousStartedNeverPaysOff) {
    const RunResult result = run_engine("1 Visa 12 1000 0 10 0 0");
    EXPECT_EQ(result.report,
              std::string(report_header) +
                  "\n"
                  "\n"
                  "           Visa\t  1010.00\t    10.00\t(% 100.00):\t    10.00 HP\n"
                  "Total Interest:     10.00\tAccumulated Interest:    10.00\tAverage Interest:  11.88\n"
                  "Total Debt:         1010.00\t       Total Gainway:     0.00\t\tSequence:1\n"
                  "\n"
                  "\n"
                  "Sorry, but you will never pay it off at this rate. Interest   10.00\n");
    EXPECT_EQ(result.status, 1);
}

// 10.00 a month off 1000000.01 without interest: the debt shrinks every month, and after 100000
// months one cent is still owed.
TEST(Decisions, AfterOneHundredThousandMonthsTheRunNeverPaysOff) {
    const RunResult result = run_engine("1 Long 0 1000000.01 0 10 0 0");
    EXPECT_PRED2(ends_with, result.report,
                 "           Long\t    10.01\t     0.00\t(%  0.00):\t    10.00   \n"
                 "Total Interest:      0.00\tAccumulated Interest:     0.00\tAverage Interest:  0.00\n"
                 "Total Debt:           10.01\t       Total Gainway:    10.00\t\tSequence:100000\n"
                 "\n"
                 "\n"
                 "Sorry, but you will never pay it off at this rate. Interest    0.00\n");
    EXPECT_PRED2(ends_with, result.prompts,
                 "mervak: still not paid off after 100000 months (8333 years): taken as never paying off\n");
    EXPECT_EQ(result.status, 1);
}

// Interest lifts a debt of 21474836.47 past the 32-bit range, and two such cards owe more than
// it together: every figure prints whole.
TEST(Decisions, DebtsBeyond32BitsDoNotWrapAround) {
    const RunResult result = run_engine("2 A 24 21474836.475 0 B 24 21474836.475 0 21474836.475 0 0");
    const std::string first_block =
        std::string(report_header) +
        "\n"
        "\n"
        "              A\t 21904333.20\t 429496.73\t(% 50.00):\t 10737418.23 HP\n"
        "              B\t 21904333.20\t 429496.73\t(% 50.00):\t 10737418.24 HP\n"
        "Total Interest:  858993.46\tAccumulated Interest:  858993.46\tAverage Interest:  23.53\n"
        "Total Debt:     43808666.40\t       Total Gainway:  20615843.01\t\tSequence:1\n";
    EXPECT_EQ(result.report.substr(0, first_block.size()), first_block);
    EXPECT_EQ(result.status, 0);
}

struct EndlessPassesCase {
    const char* name;
    std::string input;
};

void PrintTo(const EndlessPassesCase& endless, std::ostream* out) { *out << endless.name; }

class EndlessPasses : public ::testing::TestWithParam<EndlessPassesCase> {};

// The bound is on passes times cards over the run, so a long card list reaches it in fewer passes
// and the run takes no longer than with two cards.
TEST_P(EndlessPasses, EndTheRunWithStatusTwoAtTheRunsBoundOfCardVisits) {
    const RunResult result = run_engine(GetParam().input);
    EXPECT_EQ(result.report, report_header);
    EXPECT_PRED2(ends_with, result.prompts,
                 "mervak: month 1: the passes do not come to an end (10000000 card visits, the most a run "
                 "may make)\n");
    EXPECT_EQ(result.status, 2);
}

std::string cards_repeated(int count, const std::string& card) {
    std::string cards;
    for (int i = 0; i < count; ++i) cards += card;
    return cards;
}

INSTANTIATE_TEST_SUITE_P(
    Decisions, EndlessPasses,
    ::testing::Values(
        // X's share is a millionth of the main pool and negative, since Y's negative debt makes the
        // interest weight negative; Y, last, is capped and gives everything back. The main pool
        // grows by a millionth each pass: the passes would go on for tens of millions before any
        // sum overflowed.
        EndlessPassesCase{"a_negative_debt", "2 X 12 1 0 Y 12 -1000000 0 20000 0 0"},
        // A's share truncates to nothing against B's huge interest weight, and B, negative, hands
        // back all it is given.
        EndlessPassesCase{"a_negative_rate", "2 A 1 1000000 0 B 1000000 -1000000 0 1000 0 0"},
        // The same after a hundred cards without interest, each walked in every pass.
        EndlessPassesCase{
            "a_negative_rate_after_a_hundred_cards",
            "102" + cards_repeated(100, " Zi 0 0.01 0") + " A 1 1000000 0 B 1000000 -1000000 0 1000 0 0"}),
    [](const ::testing::TestParamInfo<EndlessPassesCase>& info) { return std::string(info.param.name); });

// Counts what a run would write instead of keeping it.
class CountedLines final : public ReportLines {
public:
    void separator() override { ++separators; }
    void never_pays_off(Cents) override { ++never_pays_off_lines; }
    void card_line(const Card&, Cents) override { ++card_lines; }
    void totals(const Totals&) override { ++totals_blocks; }

    long separators = 0, never_pays_off_lines = 0, card_lines = 0, totals_blocks = 0;
};

// A hundred cards that would take 358 million months at 6.00 a month (646 MB of report before the
// month bound): the run ends with the last month that keeps the report within its bound.
TEST(Decisions, AReportThatWouldOutgrowItsBoundEndsBeforeTheMonthThatPassesIt) {
    CardList cards(100, Card{"Zero", false, false, 2147483600, 0, 0, 0, 0});
    CountedLines lines;
    RunUsage usage;
    const std::int64_t widest_month = 256 + 100 * (15 + 128);
    const std::int64_t months = report_cap / widest_month;
    try {
        run_months(cards, Budget{600, 0, 0}, lines, &usage);
        ADD_FAILURE() << "the run ended without reaching the bound";
    } catch (const RunError& error) {
        EXPECT_EQ(std::string(error.what()), "month " + std::to_string(months + 1) +
                                                 ": the report would grow beyond 67108864 bytes, the most a "
                                                 "run may write");
    }
    EXPECT_EQ(usage.months, months);
    EXPECT_EQ(usage.report_bytes, months * widest_month);
    EXPECT_EQ(lines.card_lines, months * 100);
    EXPECT_EQ(lines.totals_blocks, months);
    EXPECT_EQ(lines.separators, months);
    EXPECT_FALSE(usage.month_cap);
}

TEST(Decisions, AnAmountBeyond64BitsEndsTheRunWithStatusTwo) {
    const RunResult result = run_engine("1 Huge 1e30 1000 0 100 0 0");
    EXPECT_EQ(result.report, report_header);
    EXPECT_PRED2(ends_with, result.prompts,
                 "mervak: month 1: an amount grew beyond the 64-bit range of cents\n");
    EXPECT_EQ(result.status, 2);
}

// A full disk must not pass for a finished plan: the report is lost, and the status says so.
TEST(Decisions, AReportThatCannotBeWrittenEndsWithStatusThree) {
    std::FILE* full = test_support::open_full_disk();
    InputStream input("1 Visa 12 100 0 50 0 0");
    OutputStream prompts;
    const int status = run(input.file(), full, prompts.file());
    std::fclose(full);
    EXPECT_EQ(status, run_report_lost);
    const std::string said = prompts.bytes();
    EXPECT_NE(said.find("mervak: the report could not be written: "), std::string::npos) << said;
}

#ifdef __GLIBC__
// A prompt stream that keeps what it is given and, like many a C library call that succeeds,
// leaves errno changed behind it.
ssize_t keep_and_scribble(void* cookie, const char* bytes, std::size_t size) {
    static_cast<std::string*>(cookie)->append(bytes, size);
    errno = EILSEQ;
    return static_cast<ssize_t>(size);
}
#endif

// The report fails at its first write; the run then goes on and writes its message to the prompts,
// which changes errno. The reason given must be the failed write's own.
TEST(Decisions, AReportLostEarlyIsReportedWithTheReasonOfItsOwnWrite) {
#ifndef __GLIBC__
    GTEST_SKIP() << "needs a stream of the test's own (fopencookie)";
#else
    std::FILE* full = test_support::open_full_disk();
    std::setvbuf(full, nullptr, _IONBF, 0);  // every write reaches the full disk at once
    std::string said;
    std::FILE* prompts = fopencookie(&said, "w", {nullptr, keep_and_scribble, nullptr, nullptr});
    ASSERT_NE(prompts, nullptr);
    std::setvbuf(prompts, nullptr, _IONBF, 0);
    InputStream input("1 Huge 1e30 1000 0 100 0 0");  // ends in month 1 with a message
    const int status = run(input.file(), full, prompts);
    std::fclose(prompts);
    std::fclose(full);
    EXPECT_EQ(status, run_report_lost);
    EXPECT_PRED2(ends_with, said,
                 "mervak: month 1: an amount grew beyond the 64-bit range of cents\n"
                 "mervak: the report could not be written: " +
                     std::string(std::strerror(ENOSPC)) + "\n");
#endif
}

}  // namespace
}  // namespace mervak::tests
