#pragma once
// What a plan is computed from, as the window's boxes hold it, and the rules that hold between those
// boxes and the engine: which texts the engine reads as meant, the cents it makes of an amount, and
// the answer stream that carries the boxes to it, built and taken apart here alone. Also what the
// printed plan lists of its inputs and why a plan pays negative amounts. No Qt.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "card_plan/plan_report.h"

namespace card_plan {

inline constexpr int card_row_count = 6;

/// One card row of the window: its check box and the texts of its four boxes, as typed (UTF-8).
struct CardRow {
    bool ticked = false;
    std::string name;
    std::string rate;
    std::string debt;
    std::string limit;

    friend bool operator==(const CardRow&, const CardRow&) = default;
};

/// The window's six card rows and its three budget boxes, as typed.
struct PlanInputs {
    std::array<CardRow, card_row_count> rows;
    std::string payments;
    std::string high_priority;
    std::string high_debts;
};

/// The largest amount the engine holds is 21474836.47 dollars (2^31 − 1 cents); the largest
/// whole-dollar payment is this.
inline constexpr std::int64_t largest_whole_dollars = 21474836;
inline constexpr std::int64_t largest_cents = 2147483647;

/// What a box holds for the engine: a card's name (one word), a number, or dollars that the engine
/// turns into 32-bit cents.
enum class Entry { name, number, dollars };

/// Whether the typed `text` goes to the engine as meant; if not, false with what is wrong in `err`,
/// a phrase that follows the box's name ("is empty"). The engine skips blanks around an item, so
/// they are allowed.
[[nodiscard]] bool goes_to_engine(std::string_view text, Entry entry, std::string& err);

/// The cents that the engine makes of a typed amount: read as a decimal number, times 100 in
/// extended precision, truncated toward zero (19.99 gives 1998). Nothing when the text is no
/// number or the cents leave the engine's 32 bits.
std::optional<std::int64_t> engine_cents(std::string_view text);

/// An answer that the engine reads as exactly `cents`: whole dollars as they are ("250"), other
/// amounts with a third decimal 5 ("19.985"), which keeps the truncation from losing a cent to
/// the binary fraction (19.98 alone is read as 1997 cents).
std::string cents_answer(std::int64_t cents);

/// The answer stream, the bytes of "temp.txt": the count of ticked rows as one digit, the ticked
/// rows' four texts in row order, then the monthly, priority and high-debt amounts; one line
/// each, CR LF, texts as typed.
std::string answer_stream(const PlanInputs& inputs);

/// `answers`, an answer stream as answer_stream() writes it (one item per line, the last three the
/// monthly, priority and high-debt amounts), with the monthly amount replaced by `payment`.
/// False, with `err`, when the stream has fewer than three lines.
[[nodiscard]] bool with_payment(std::string_view answers, std::string_view payment, std::string& changed,
                                std::string& err);

/// An amount as the plan used it: "$19.99" when the engine read what was typed, "$19.98 (typed
/// 19.99, planned with 19.98)" when its truncation to the cent changed it.
std::string amount_text(std::string_view typed);

/// The plan's inputs line by line: each ticked card's name, rate, debt and limit, then the monthly
/// payment and the two kept amounts.
std::vector<std::string> input_lines(const PlanInputs& inputs);

/// Why the plan pays a card a negative amount, as a sentence for the top of the plan window:
/// the two kept amounts exceed the monthly payment, a debt is negative, or an amount is at the
/// engine's limit. Empty when no month pays a negative amount.
std::string negative_payment_reason(const Plan& plan, const PlanInputs& inputs);

}  // namespace card_plan
