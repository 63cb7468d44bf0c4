#pragma once
// What a plan was computed from, as the window's boxes held it and as the engine read it: for the
// printed plan's list of inputs, and for saying why a plan pays negative amounts. No Qt.

#include <string>
#include <string_view>
#include <vector>

#include "card_plan/plan_report.h"

namespace card_plan {

/// One ticked card row, the texts as typed.
struct CardInputs {
    std::string name;
    std::string rate;
    std::string debt;
    std::string limit;
};

/// The ticked rows in row order and the three budget boxes, the texts as typed.
struct PlanInputs {
    std::vector<CardInputs> cards;
    std::string payment;
    std::string priority;
    std::string high_debts;
};

/// An amount as the plan used it: "$19.99" when the engine read what was typed, "$19.98 (typed
/// 19.99, planned with 19.98)" when its truncation to the cent changed it.
std::string amount_text(std::string_view typed);

/// The plan's inputs line by line: each card's name, rate, debt and limit, then the monthly payment
/// and the two kept amounts.
std::vector<std::string> input_lines(const PlanInputs& inputs);

/// Why the plan pays a card a negative amount, as a sentence for the top of the plan window:
/// the two kept amounts exceed the monthly payment, a debt is negative, or an amount is at the
/// engine's limit. Empty when no month pays a negative amount.
std::string negative_payment_reason(const Plan& plan, const PlanInputs& inputs);

}  // namespace card_plan
