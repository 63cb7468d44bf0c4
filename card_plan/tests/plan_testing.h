#pragma once
// What the plan tests share: real reports of the engine, and the same with the converter's line
// ends.

#include <ostream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "card_plan/plan_report.h"
#include "test_support/process.h"

namespace card_plan::tests {

/// The report that the real engine writes for `answers`, and its exit status.
inline test_support::ProcessResult engine_run(std::string_view answers) {
    return test_support::run_program(MERVAK_PATH, {}, answers);
}

/// `text` with every line feed made CR LF, as the front-end's converter makes it.
inline std::string with_crlf(std::string_view text) {
    std::string converted;
    for (const char c : text) {
        if (c == '\n') converted += '\r';
        converted += c;
    }
    return converted;
}

/// Visa at 18 % owing 1000.00 and Store at 24 % owing 300.00, 200.00 a month of which 20.00 for
/// priority cards and 30.00 for high debts: paid off in the seventh month.
inline constexpr char two_cards_answers[] = "2\nVisa\n18\n1000\n5000\nStore\n24\n300\n1000\n200\n20\n30\n";

}  // namespace card_plan::tests

namespace card_plan {

inline void PrintTo(const Hundredths& number, std::ostream* out) { *out << number.text(); }

inline void PrintTo(const Plan& plan, std::ostream* out) {
    *out << plan.cards.size() << " cards over " << plan.month_count() << " months";
    if (plan.never_pays_off) *out << ", then never pays off (interest " << plan.never_pays_off->text() << ")";
}

}  // namespace card_plan
