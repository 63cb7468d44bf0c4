// The card window's file: a saved window reads back to the same texts, and a spreadsheet's list of
// cards reads into rows as the engine reads them, or is refused naming the line and the column.

#include "card_plan/card_file.h"

#include <string>

#include <gtest/gtest.h>

#include "test_support/files.h"

namespace card_plan {
namespace {

// The window as it starts, with two cards typed over the defaults of rows 1 and 3.
CardFile typed_window() {
    // The rows below give each card as its use flag, name, interest, debt and limit, the same
    // order as the saved columns; rows 1, 3 and 5 keep the window's default placeholder texts, and
    // row 4 is entirely empty.
    CardFile file;
    file.rows = {{true, "Visa", "19.99", "1000", "5000"},
                 {false, "Credit Card", "Interest", "Debt", "Max Chargability"},
                 {true, "Store", "24", "300.5", "1,000"},
                 {false, "Credit Card", "Interest", "Debt", "Max Chargability"},
                 {false, "", "", "", ""},
                 {false, "Credit Card", "Interest", "Debt", "Max Chargability"}};
    file.payments = "200";
    file.high_priority = "20";
    // A budget box may hold any text, even a heading's own words, and the expected file shows it
    // saved exactly as typed.
    file.high_debts = "Amount for High Debts";
    return file;
}

TEST(CardFileTest, SavesTheWindowAsATableOfTheCardsAndTheBudget) {
    // Every line ends in CR LF, and the use flag is written as Yes or No. A blank line separates
    // the cards from a two-column budget table, and only "1,000" is quoted, because it is the one
    // field holding a comma.
    EXPECT_EQ(card_file_csv(typed_window()),
              "Use,Name,Interest,Debt,Max charge\r\n"
              "Yes,Visa,19.99,1000,5000\r\n"
              "No,Credit Card,Interest,Debt,Max Chargability\r\n"
              "Yes,Store,24,300.5,\"1,000\"\r\n"
              "No,Credit Card,Interest,Debt,Max Chargability\r\n"
              "No,,,,\r\n"
              "No,Credit Card,Interest,Debt,Max Chargability\r\n"
              "\r\n"
              "Budget,Amount\r\n"
              "Payment per month,200\r\n"
              "Amount for high priority,20\r\n"
              "Amount for high debts,Amount for High Debts\r\n");
}

TEST(CardFileTest, ASavedFileReadsBackToTheSameTexts) {
    CardFile odd = typed_window();
    // Whatever a box can hold: blanks at either end, separators, quotes, line ends, other scripts,
    // words that look like the file's own.
    odd.rows[0] = {true, " two words ", "\"18\"", "1;2\t3", "a\r\nb"};
    // Card fields spelled like the budget heading ("Budget", "Amount") or like a flag ("Yes"),
    // plus two-byte UTF-8 letters, must still read back as card fields of row 1.
    odd.rows[1] = {false, "Budget", "Amount", "Yes", "\xC3\xA9t\xC3\xA9"};
    // A row marked in use with every text empty must keep its flag, so the flag is saved on its
    // own and not inferred from the texts.
    odd.rows[4] = {true, "", "", "", ""};
    // An empty payment text is set, not absent, and the round trip must keep the two apart.
    odd.payments = "";
    odd.high_priority = " 20 ";
    odd.high_debts = "Payment per month";
    // One file with only a payment set, and one with the cards but every budget entry left at its
    // default, cover a budget with no cards of note and cards with no budget.
    CardFile budget_only;
    budget_only.payments = "1";
    CardFile no_budget;
    no_budget.rows = typed_window().rows;
    for (const CardFile& saved : {typed_window(), odd, budget_only, no_budget}) {
        CardFile read;
        // `read` starts with two rows, so the equality below shows that parsing replaces the rows
        // rather than keeping or appending to them.
        read.rows.resize(2);
        std::string err;
        ASSERT_TRUE(parse_card_file(card_file_csv(saved), read, err)) << err;
        EXPECT_EQ(read, saved) << card_file_csv(saved);
    }
}

TEST(CardFileTest, ReadsASpreadsheetsListOfCardsAsTheEngineReadsThem) {
    // Saved by a spreadsheet in a semicolon locale: a byte-order mark, CR LF, its own headings in
    // its own order, money and percentages as it formats them, notes and empty rows.
    const std::string list =
        "\xEF\xBB\xBF"
        "Balance;Notes;Creditor;APR;Minimum payment;Credit limit\r\n"
        "$2,140.18;paid on the 5th;Visa;19.99%;$35.00;\"$5,000.00\"\r\n"
        ";;;;;\r\n"
        "1500;\"two\r\nlines\";Store_card; 24 % ;25;1000\r\n"
        ";moved house in May;;;;\r\n"
        "\"($12.50)\";;Refund;0;;$0\r\n";
    // `high_priority` starts as "kept", yet the expected file leaves it at its default: a list
    // with no budget lines still resets the budget entries.
    CardFile file;
    file.high_priority = "kept";
    std::string err;
    ASSERT_TRUE(parse_card_file(list, file, err)) << err;
    // Only records with a card name become rows, always with the use flag set and their fields in
    // card order whatever the file's column order. The Notes column is dropped, as are rows that
    // are empty or hold only a note. "$", "%", thousands commas and blanks are stripped, and
    // "($12.50)" becomes "-12.50".
    CardFile expected;
    expected.rows = {{true, "Visa", "19.99", "2140.18", "5000.00"},
                     {true, "Store_card", "24", "1500", "1000"},
                     {true, "Refund", "0", "-12.50", "0"}};
    EXPECT_EQ(file, expected);
}

TEST(CardFileTest, TakesEverySpellingOfTheColumnsAndEverySeparator) {
    const struct {
        const char* csv;
        CardRow row;
    } cases[] = {
        {"Name,Interest,Debt,Max charge\n"
         "a,1,2,3\n",
         {true, "a", "1", "2", "3"}},
        {"CARD\tinterest RATE\tdebt\tLimit\n"
         "a\t1.5\t-$2\t3.\n",
         {true, "a", "1.5", "-2", "3."}},
        {"limit;rate;balance;card\n"
         "\"$1,234,567.89\";+2;$-0.5;b\n",
         {true, "b", "+2", "-0.5", "1234567.89"}},
        {"creditor,apr,balance,credit limit,name of bank\n"
         " c , .5% ,\" $ 7 \",21474836.47,x y\n",
         {true, "c", ".5", "7", "21474836.47"}},
    };
    // Each case holds one card and no budget lines, so all three budget entries must stay absent.
    // Signs and a trailing point ("+2", "3.") are kept as written, and 21474836.47 is accepted
    // because it is the planner's largest amount.
    for (const auto& c : cases) {
        CardFile file;
        std::string err;
        ASSERT_TRUE(parse_card_file(c.csv, file, err)) << c.csv << err;
        ASSERT_EQ(file.rows.size(), 1u) << c.csv;
        EXPECT_EQ(file.rows[0], c.row) << c.csv;
        EXPECT_FALSE(file.payments || file.high_priority || file.high_debts) << c.csv;
    }
}

// The budget heading matches whatever its letter case and may carry trailing empty fields. The
// amounts lose "$" and thousands commas like card money, and an entry the file does not name stays
// absent.
TEST(CardFileTest, ASpreadsheetsBudgetIsReadAsMoneyToo) {
    CardFile file;
    std::string err;
    ASSERT_TRUE(
        parse_card_file("Name,Rate,Debt,Limit\n"
                        "a,1,2,3\n"
                        "budget,AMOUNT,,\n"
                        "Payment per month,\"$1,200.00\"\n"
                        "Amount for High Debts,$30\n",
                        file, err))
        << err;
    EXPECT_EQ(file.payments, "1200.00");
    EXPECT_EQ(file.high_priority, std::nullopt);
    EXPECT_EQ(file.high_debts, "30");
}

TEST(CardFileTest, RefusesWhatIsNoListOfCardsNamingTheLineAndTheColumn) {
    const std::string header = "Creditor,Balance,APR,Credit limit\r\n";
    const std::string card = "Visa,100,5,200\r\n";
    const struct {
        std::string csv;
        const char* err;
    } cases[] = {
        {header + card + card + card + card + card + card + "\r\n" + card,
         "line 9: the file has more than 6 cards, and the window holds 6."},
        {"Creditor;Balance;Credit limit\n" + card,
         "line 1: the header row does not name the Interest (Interest, Interest rate, Rate or APR). It must "
         "name the card's name, interest rate, debt and limit, separated by commas, semicolons or tabs."},
        {"\n\n", "line 2: the file holds no header row naming the cards' columns."},
        {header + card + "Visa,\"1,50\",5,200\n",
         "line 3, column \"Balance\": \"1,50\" is not an amount of dollars, such as 1500.00 or $1,500.00."},
        {header + "Visa,\"$99,999,999.00\",5,200\n",
         "line 2, column \"Balance\": \"$99,999,999.00\" is more than the planner's largest amount, "
         "$21474836.47."},
        {header + "Visa,100,5 percent,200\n",
         "line 2, column \"APR\": \"5 percent\" is not an interest rate in percent, such as 19.99 or "
         "19.99%."},
        {header + "Visa,100,5,200,\"a note\non two lines\"\nChase Visa,100,5,\n",
         "line 4, column \"Creditor\": \"Chase Visa\" is more than one word, and the planner takes a card's "
         "name as one word."},
        {header + "Chase\xC2\xA0Visa,100,5,200\n",
         "line 2, column \"Creditor\": \"Chase\xC2\xA0Visa\" is more than one word, and the planner takes a "
         "card's name as one word."},
        {header + "Visa,100,5,\n", "line 2, column \"Credit limit\": the field is empty."},
        {header + "Caf\xE9,100,5,200\n",
         "line 2, column \"Creditor\": the field is not UTF-8 text; please save the file as CSV in UTF-8."},
        {header + "Visa,100,5,\"200\n", "line 2: a quoted field is not closed before the file ends."},
        {header + "Visa,100,5,\"200\"0\n", "line 2: a quoted field goes on after its closing quote."},
        {"Name,Name,Rate,Debt,Limit\n",
         "line 1: the header row names the column \"Name\" twice, as the column for the card's Name."},
        {header + "Budget,Amount\nPayment,200\n",
         "line 3, column \"Budget\": \"Payment\" is none of \"Payment per month\", \"Amount for high "
         "priority\" and \"Amount for high debts\"."},
        {header + "Budget,Amount\nPayment per month,200\nPayment per month,300\n",
         "line 4: the budget names \"Payment per month\" twice."},
        {header + "Budget,Amount\nPayment per month,lots\n",
         "line 3, column \"Amount\": \"lots\" is not an amount of dollars, such as 1500.00 or $1,500.00."},
        {"Use,Name,Interest,Debt,Max charge\nmaybe,a,b,c,d\n",
         "line 2, column \"Use\": \"maybe\" is neither Yes nor No."},
    };
    // Every refusal must also leave the file exactly as it was, budget entries included; the
    // initializer fills rows, payments, high_priority and high_debts in that order.
    for (const auto& c : cases) {
        CardFile file = {{{true, "kept", "1", "2", "3"}}, "4", std::nullopt, "5"};
        const CardFile before = file;
        std::string err;
        EXPECT_FALSE(parse_card_file(c.csv, file, err)) << c.csv;
        EXPECT_EQ(err, c.err) << c.csv;
        EXPECT_EQ(file, before) << c.csv;
    }
}

TEST(CardFileTest, ReadsAndWritesFilesWholeAndWithinTheirBound) {
    const test_support::ScratchDir folder;
    const auto path = folder.path() / "cards.csv";
    std::string err;
    ASSERT_TRUE(write_card_file(path, typed_window(), err)) << err;
    CardFile read;
    ASSERT_TRUE(read_card_file(path, read, err)) << err;
    EXPECT_EQ(read, typed_window());

    // One byte over card_file_size_limit, all line feeds, is refused. The message names the file,
    // and the previously read window stays untouched.
    test_support::write_file(path, std::string(card_file_size_limit + 1, '\n'));
    EXPECT_FALSE(read_card_file(path, read, err));
    EXPECT_NE(err.find("cards.csv"), std::string::npos) << err;
    EXPECT_EQ(read, typed_window());
    EXPECT_FALSE(read_card_file(folder.path() / "none.csv", read, err));
    EXPECT_EQ(err, "Cannot read \"" + (folder.path() / "none.csv").string() + "\": there is no such file.");
    test_support::write_file(path, "Name,Rate,Debt\n");
    EXPECT_FALSE(read_card_file(path, read, err));
    EXPECT_EQ(err.rfind("Cannot take the cards from \"" + path.string() + "\": line 1: ", 0), 0u) << err;
}

}  // namespace
}  // namespace card_plan
