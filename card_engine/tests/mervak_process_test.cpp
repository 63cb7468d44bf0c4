// The real mervak program, run with a given standard input: standard output, standard error and
// the exit status are compared byte for byte.

#include <string>

#include <gtest/gtest.h>

#include "card_engine/tests/testing.h"
#include "test_support/files.h"
#include "test_support/process.h"

namespace mervak::tests {
namespace {

// Path of the mervak executable, from the MERVAK_PATH macro; each test runs it as a separate
// process.
const char mervak_program[] = MERVAK_PATH;

// Everything a two-card run writes to standard error: the count question with its two hint lines,
// the four card questions once per card, then the three budget questions. The report goes to
// standard output, so the prompts never mix into it.
const std::string two_card_prompts =
    "Number of cards:\n"
    "Put -1 in most fields to get information on the field\n"
    "Suggested you run the program as mervak >out.txt\n"
    "Card Name:\n"
    "Interest:\n"
    "Debt:\n"
    "Limit (max Charge):\n"
    "Card Name:\n"
    "Interest:\n"
    "Debt:\n"
    "Limit (max Charge):\n"
    "Amount to pay with per month:\n"
    "Amount of pay that is Priority:\n"
    "Amount for high bills distribution:\n";

// Visa at 18 % owing 1000.00 and Store at 24 % owing 300.00, 200.00 a month of which 20.00 for
// priority cards and 30.00 for high debts: paid off in the seventh month.
TEST(MervakProgram, PaysOffTheBundledTwoCardExampleInSevenMonths) {
    // The bundled example file, from the directory the EXAMPLES_DIR macro names, becomes the
    // program's standard input.
    const std::string input = test_support::read_file(EXAMPLES_DIR "/two_cards.txt");
    // No arguments are passed; the result holds standard output, standard error and the exit
    // status.
    const auto result = test_support::run_program(mervak_program, {}, input);

    // Each month is two blank lines, one line per card and two totals lines. In month 1, Visa's
    // 1000.00 at 18 % gains 1000 × 18 ÷ 1200 = 15.00 and Store's 300.00 at 24 % gains 6.00. That
    // gives 21.00 of interest, Visa's share of 71.43 %, a debt of 1321.00, gainway 200.00 − 21.00
    // = 179.00 and an average of 21.00 × 1200 ÷ 1321.00 = 19.08. Month 2 starts from 1015.00 −
    // 137.14 = 877.86, which gains 13.17 to reach 891.03.
    EXPECT_EQ(result.out,
              std::string(report_header) +
                  "\n"
                  "\n"
                  "           Visa\t  1015.00\t    15.00\t(% 71.43):\t   137.14 HP\n"
                  "          Store\t   306.00\t     6.00\t(% 28.57):\t    62.86  P\n"
                  "Total Interest:     21.00\tAccumulated Interest:    21.00\tAverage Interest:  19.08\n"
                  "Total Debt:         1321.00\t       Total Gainway:   179.00\t\tSequence:1\n"
                  "\n"
                  "\n"
                  "           Visa\t   891.03\t    13.17\t(% 73.04):\t   159.56 HP\n"
                  "          Store\t   248.00\t     4.86\t(% 26.96):\t    40.44   \n"
                  "Total Interest:     18.03\tAccumulated Interest:    39.03\tAverage Interest:  19.00\n"
                  "Total Debt:         1139.03\t       Total Gainway:   181.97\t\tSequence:2\n"
                  "\n"
                  "\n"
                  "           Visa\t   742.44\t    10.97\t(% 72.55):\t   158.82 HP\n"
                  "          Store\t   211.71\t     4.15\t(% 27.45):\t    41.18   \n"
                  "Total Interest:     15.12\tAccumulated Interest:    54.15\tAverage Interest:  19.02\n"
                  "Total Debt:          954.15\t       Total Gainway:   184.88\t\tSequence:3\n"
                  "\n"
                  "\n"
                  "           Visa\t   592.37\t     8.75\t(% 71.96):\t   157.93 HP\n"
                  "          Store\t   173.94\t     3.41\t(% 28.04):\t    42.07   \n"
                  "Total Interest:     12.16\tAccumulated Interest:    66.31\tAverage Interest:  19.04\n"
                  "Total Debt:          766.31\t       Total Gainway:   187.84\t\tSequence:4\n"
                  "\n"
                  "\n"
                  "           Visa\t   440.96\t     6.52\t(% 71.18):\t   148.11  P\n"
                  "          Store\t   134.51\t     2.64\t(% 28.82):\t    51.89   \n"
                  "Total Interest:      9.16\tAccumulated Interest:    75.47\tAverage Interest:  19.10\n"
                  "Total Debt:          575.47\t       Total Gainway:   190.84\t\tSequence:5\n"
                  "\n"
                  "\n"
                  "           Visa\t   297.24\t     4.39\t(% 72.68):\t   145.36   \n"
                  "          Store\t    84.27\t     1.65\t(% 27.32):\t    54.64   \n"
                  "Total Interest:      6.04\tAccumulated Interest:    81.51\tAverage Interest:  19.00\n"
                  "Total Debt:          381.51\t       Total Gainway:   193.96\t\tSequence:6\n"
                  "\n"
                  "\n"
                  "           Visa\t   154.16\t     2.28\t(% 79.44):\t   154.16   \n"
                  "          Store\t    30.22\t     0.59\t(% 20.56):\t    30.22   \n"
                  "Total Interest:      2.87\tAccumulated Interest:    84.38\tAverage Interest:  18.68\n"
                  "Total Debt:          184.38\t       Total Gainway:   181.51\t\tSequence:7\n");
    // Status 0 marks a run that pays off. The seventh month pays each card's whole debt, 154.16
    // and 30.22, so its gainway is 184.38 − 2.87 = 181.51.
    EXPECT_EQ(result.err, two_card_prompts);
    EXPECT_EQ(result.status, 0);
}

// The sample behind the picture that explains the report: no reserved amounts, so no markers.
TEST(MervakProgram, ReportsTheUsBankAndVisaSampleOfTheExplanationPicture) {
    // Answers on CR LF lines: US_Bank owes 150.00 at 20 % and Visa 300.00 at 4.2 %, paying 100.00
    // a month with nothing for priority or high debts.
    const auto result = test_support::run_program(
        mervak_program, {},
        "2\r\nUS_Bank\r\n20\r\n150\r\n1000\r\nVisa\r\n4.2\r\n300\r\n1000\r\n100\r\n0\r\n0\r\n");

    // With nothing reserved, each payment is the card's share of the month's interest times
    // 100.00: 2.50 and 1.05 of 3.55 give 70.42 and 29.58. In month 3, US_Bank's 24.81 is paid in
    // full and the rest, 75.19, goes to Visa. A paid-off card stays listed at 0.00 and 0 %. Month
    // 5 pays Visa's last 57.84, so gainway is 57.84 − 0.20 = 57.64.
    EXPECT_EQ(result.out,
              std::string(report_header) +
                  "\n"
                  "\n"
                  "        US_Bank\t   152.50\t     2.50\t(% 70.42):\t    70.42   \n"
                  "           Visa\t   301.05\t     1.05\t(% 29.58):\t    29.58   \n"
                  "Total Interest:      3.55\tAccumulated Interest:     3.55\tAverage Interest:  9.39\n"
                  "Total Debt:          453.55\t       Total Gainway:    96.45\t\tSequence:1\n"
                  "\n"
                  "\n"
                  "        US_Bank\t    83.45\t     1.37\t(% 59.05):\t    59.05   \n"
                  "           Visa\t   272.42\t     0.95\t(% 40.95):\t    40.95   \n"
                  "Total Interest:      2.32\tAccumulated Interest:     5.87\tAverage Interest:  7.82\n"
                  "Total Debt:          355.87\t       Total Gainway:    97.68\t\tSequence:2\n"
                  "\n"
                  "\n"
                  "        US_Bank\t    24.81\t     0.41\t(% 33.61):\t    24.81   \n"
                  "           Visa\t   232.28\t     0.81\t(% 66.39):\t    75.19   \n"
                  "Total Interest:      1.22\tAccumulated Interest:     7.09\tAverage Interest:  5.69\n"
                  "Total Debt:          257.09\t       Total Gainway:    98.78\t\tSequence:3\n"
                  "\n"
                  "\n"
                  "        US_Bank\t     0.00\t     0.00\t(%  0.00):\t     0.00   \n"
                  "           Visa\t   157.64\t     0.55\t(% 100.00):\t   100.00   \n"
                  "Total Interest:      0.55\tAccumulated Interest:     7.64\tAverage Interest:  4.19\n"
                  "Total Debt:          157.64\t       Total Gainway:    99.45\t\tSequence:4\n"
                  "\n"
                  "\n"
                  "        US_Bank\t     0.00\t     0.00\t(%  0.00):\t     0.00   \n"
                  "           Visa\t    57.84\t     0.20\t(% 100.00):\t    57.84   \n"
                  "Total Interest:      0.20\tAccumulated Interest:     7.84\tAverage Interest:  4.15\n"
                  "Total Debt:           57.84\t       Total Gainway:    57.64\t\tSequence:5\n");
    // The prompts are the same as for the bundled example, since both runs answer for two cards.
    EXPECT_EQ(result.err, two_card_prompts);
    EXPECT_EQ(result.status, 0);
}

// The same input, run with and without the arguments 20 and 30, must give identical output,
// prompts and status.
TEST(MervakProgram, IgnoresItsArguments) {
    const std::string input = test_support::read_file(EXAMPLES_DIR "/two_cards.txt");
    const auto plain = test_support::run_program(mervak_program, {}, input);
    const auto with_arguments = test_support::run_program(mervak_program, {"20", "30"}, input);

    EXPECT_EQ(with_arguments.out, plain.out);
    EXPECT_EQ(with_arguments.err, plain.err);
    EXPECT_EQ(with_arguments.status, plain.status);
}

// Answers from a file keep every byte, and the report has line feeds only, on every system: in
// Windows' text mode the byte 0x1A would end the answers and each line would end in CR LF.
TEST(MervakProgram, ReadsAndWritesBytesUnchanged) {
    // One card whose name holds a 0x1A byte, owing 100.00 at 12 % with limit 0 and paying 50.00 a
    // month with nothing reserved. Every answer line ends in CR LF.
    const std::string answers =
        "1\r\nVi\x1a"
        "sa\r\n12\r\n100\r\n0\r\n50\r\n0\r\n0\r\n";
    const auto result = test_support::run_program(mervak_program, {}, answers);
    // The prompts are shown if the run does not end with 0.
    EXPECT_EQ(result.status, 0) << result.err;
    // The name reaches the report whole, with the 0x1A byte and what follows it.
    EXPECT_NE(result.out.find("Vi\x1a"
                              "sa"),
              std::string::npos)
        << result.out;
    // Neither stream holds a CR, though every answer line ended in one.
    EXPECT_EQ(result.out.find('\r'), std::string::npos);
    EXPECT_EQ(result.err.find('\r'), std::string::npos);
}

// 5.00 a month is no more than the pass threshold, so nothing is paid against 10.00 of interest.
TEST(MervakProgram, EndsWithStatusOneWhenItNeverPaysOff) {
    // Visa owes 1000.00 at 12 %, which is 10.00 of interest a month, against 5.00 to pay and
    // nothing reserved.
    const auto result = test_support::run_program(mervak_program, {}, "1 Visa 12 1000 0 5 0 0\n");

    // The report header, two blank lines and one line giving the month's interest are all it
    // writes; no card or totals lines come first.
    EXPECT_EQ(result.out, std::string(report_header) +
                              "\n"
                              "\n"
                              "Sorry, but you will never pay it off at this rate. Interest   10.00\n");
    // Status 1 marks a run that never pays off.
    EXPECT_EQ(result.status, 1);
}

TEST(MervakProgram, EndsWithStatusTwoAndOneLineOnBadInput) {
    // The debt answer 12abc is not a number.
    const auto result = test_support::run_program(mervak_program, {}, "1\nVisa\n18\n12abc\n");

    // A bad answer stops the run before the report starts, so standard output stays empty, without
    // even the header.
    EXPECT_EQ(result.out, "");
    // The prompts up to the failing question, then one line naming the program, the answer as
    // typed, the question and the card number. The limit question is never asked.
    EXPECT_EQ(result.err,
              "Number of cards:\n"
              "Put -1 in most fields to get information on the field\n"
              "Suggested you run the program as mervak >out.txt\n"
              "Card Name:\n"
              "Interest:\n"
              "Debt:\n"
              "mervak: the answer \"12abc\" to \"Debt:\" for card 1 is not a number\n");
    // Status 2 marks bad input, set apart from status 1 for never paying off.
    EXPECT_EQ(result.status, 2);
}

}  // namespace
}  // namespace mervak::tests
