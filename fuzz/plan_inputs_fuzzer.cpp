// What a person types into the card window's boxes: the rules of what goes to the engine, the cents
// it makes of an amount, and the answer stream built from the boxes and taken apart again.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "card_plan/plan_inputs.h"
#include "fuzz/input.h"

namespace {

// One box's text: the rules hold between its kinds, and an amount that goes to the engine has cents
// that an answer written for them gives back.
void check_box(std::string_view text) {
    std::string err;
    const bool dollars = card_plan::goes_to_engine(text, card_plan::Entry::dollars, err);
    fuzz::check(dollars || !err.empty());
    const bool number = card_plan::goes_to_engine(text, card_plan::Entry::number, err);
    fuzz::check(!dollars || number);
    const auto cents = card_plan::engine_cents(text);
    fuzz::check(!dollars || cents.has_value());
    if (cents) {
        fuzz::check(*cents >= -card_plan::largest_cents - 1 && *cents <= card_plan::largest_cents);
        fuzz::check(card_plan::engine_cents(card_plan::cents_answer(*cents)) == cents);
    }
    (void)card_plan::goes_to_engine(text, card_plan::Entry::name, err);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    check_box(input);
    // The input cut at its zero bytes fills the boxes, row by row, then the budget; a box of one
    // line (as the window's are) keeps the stream's lines, and changing the monthly amount changes
    // that box alone.
    card_plan::PlanInputs inputs;
    std::array<std::string*, card_plan::card_row_count * 4 + 3> boxes{};
    std::size_t count = 0;
    for (card_plan::CardRow& row : inputs.rows)
        for (std::string* box : {&row.name, &row.rate, &row.debt, &row.limit}) boxes[count++] = box;
    for (std::string* box : {&inputs.payments, &inputs.high_priority, &inputs.high_debts})
        boxes[count++] = box;
    std::size_t box = 0;
    for (const char c : input) {
        if (c == '\0')
            box = (box + 1) % boxes.size();
        else if (c != '\n' && c != '\r')
            boxes[box]->push_back(c);
    }
    for (std::size_t row = 0; row < inputs.rows.size(); ++row) inputs.rows[row].ticked = (size >> row) & 1;
    std::string changed;
    std::string err;
    fuzz::check(card_plan::with_payment(card_plan::answer_stream(inputs), "123.45", changed, err));
    inputs.payments = "123.45";
    fuzz::check(changed == card_plan::answer_stream(inputs));
    return 0;
}
