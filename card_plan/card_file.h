#pragma once
// The card window's boxes kept in a file: the six card rows and the three budget amounts saved as a
// CSV that a spreadsheet shows as a table of the cards and that reads back to the same texts; and a
// spreadsheet's own list of cards, read into the rows as the engine reads them. No Qt, so that it
// is tested and fuzzed alone.
//
// The file as it is saved:
//
//     Use,Name,Interest,Debt,Max charge
//     Yes,Visa,18,1000,5000
//     No,Credit Card,Interest,Debt,Max Chargability
//     ... (six card rows in all)
//
//     Budget,Amount
//     Payment per month,200
//     Amount for high priority,20
//     Amount for high debts,30

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "card_plan/plan_inputs.h"

namespace card_plan {

/// The window's rows.
inline constexpr std::size_t card_file_rows = 6;

/// The largest file read: a spreadsheet's list of a few cards with notes, many times over.
inline constexpr std::size_t card_file_size_limit = 1u << 20;

/// What a file holds for the window: rows 1 to N (the window clears and unticks the rows after
/// them) and the budget amounts it has (the window keeps the boxes of the others).
struct CardFile {
    std::vector<CardRow> rows;  // at most card_file_rows
    std::optional<std::string> payments;
    std::optional<std::string> high_priority;
    std::optional<std::string> high_debts;

    friend bool operator==(const CardFile&, const CardFile&) = default;
};

/// The file's bytes as saved (above): the header, a row per card with "Yes" or "No" and the
/// texts exactly as given, then the budget amounts it has under "Budget,Amount" after a blank
/// line. RFC 4180: CR LF line ends, a field with a separator, quote, line end or blank at either
/// end quoted, quotes doubled.
std::string card_file_csv(const CardFile& file);

/// Writes card_file_csv(file) to `path` whole or not at all (platform/file_replace.h).
[[nodiscard]] bool write_card_file(const std::filesystem::path& path, const CardFile& file, std::string& err);

/// Reads `bytes` into `file`: a saved file back to the same texts, or a spreadsheet's list of
/// cards.
///
/// The first row that is not blank is the header. It names the card's columns in any order, case
/// and blanks ignored: the name as Name, Card or Creditor; the rate as Interest, Interest rate,
/// Rate or APR; the debt as Debt or Balance; the limit as Max charge, Limit or Credit limit; other
/// columns are ignored. Fields are separated by commas, semicolons or tabs, whichever makes the
/// header name the most of them, quoted as RFC 4180 quotes them; UTF-8 with or without a
/// byte-order mark; CR LF or LF. A row whose first two fields are "Budget" and "Amount" begins
/// the budget: rows of "Payment per month", "Amount for high priority" or "Amount for high debts"
/// and the amount.
///
/// A header that names a Use column too is a saved file: each row's Use says whether it is ticked
/// (Yes or No; True, False, 1 and 0 as a spreadsheet may write them; empty is No) and every text
/// is taken as it stands. Otherwise each row with anything in the four columns is a card, ticked,
/// its texts as the engine reads them: the name one word, the rate without a percent sign
/// ("19.99%" gives "19.99"), amounts without a dollar sign or thousands' commas ("$1,500.00"
/// gives "1500.00") within the engine's 32-bit cents.
///
/// On a fault `file` is untouched and `err` says "line N, column "APR": what is wrong." (the
/// column as the file names it), or "line N: ..." for the header, the file's structure, or a
/// seventh card.
[[nodiscard]] bool parse_card_file(std::string_view bytes, CardFile& file, std::string& err);

/// Reads the file `path` (a plain file of at most card_file_size_limit bytes) as parse_card_file
/// does. On failure `err` names the file and the reason or the line.
[[nodiscard]] bool read_card_file(const std::filesystem::path& path, CardFile& file, std::string& err);

}  // namespace card_plan
