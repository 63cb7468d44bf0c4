#pragma once
// The example that the engine, the pipeline and the window all use: rows 1 and 3 ticked, row 2
// holding texts that must not be sent.

#include "card_frontend/pipeline.h"

namespace mervak_win::tests {

inline card_plan::PlanInputs worked_example() {
    card_plan::PlanInputs input;
    input.rows[0] = {true, "Visa", "18", "1000", "5000"};
    input.rows[1] = {false, "Hidden", "99", "99", "99"};
    input.rows[2] = {true, "Store", "24", "300", "1000"};
    input.payments = "200";
    input.high_priority = "20";
    input.high_debts = "30";
    return input;
}

}  // namespace mervak_win::tests
