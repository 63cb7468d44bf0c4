#pragma once
// What it takes to pay a plan off, asked of the engine itself: the smallest whole-dollar monthly
// payment at which the engine pays a hopeless plan off, and what a few dollars more a month would
// save. Both are answered by real engine runs on the typed plan's answers with only the monthly
// amount changed, so the figures are the engine's own, with all its truncations and pools. How
// a run is made is the caller's (engine_run.h runs the real engine); no Qt here.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "card_plan/calendar_month.h"
#include "card_plan/plan_inputs.h"
#include "card_plan/plan_report.h"

namespace card_plan {

/// What one engine run came to.
struct RunOutcome {
    enum class End { paid_off, never_pays_off, beyond_limits };
    End end = End::never_pays_off;
    std::size_t months = 0;     // months reported in full
    std::int64_t interest = 0;  // hundredths: the interest of all those months
    std::string why;            // beyond_limits: the engine's own sentence, or ours
    /// never_pays_off: the interest (cents) of the month that the payments did not cover.
    std::optional<std::int64_t> failing_interest;
    /// Hundredths: each month's total debt as the report gives it (after the month's interest,
    /// before its payments), for drawing the plan beside another.
    std::vector<std::int64_t> total_debts;

    bool pays_off() const { return end == End::paid_off; }
};

/// The outcome of a plan read from the engine's report.
RunOutcome outcome_of(const Plan& plan);

/// One engine run on an answer stream: true with its outcome, or false with `err` when the run
/// failed (the engine could not be started, died, or its report could not be read) or was
/// cancelled.
using EngineRun = std::function<bool(const std::string& answers, RunOutcome& outcome, std::string& err)>;

/// The payment that pays the plan off.
struct PayingPayment {
    bool found = false;        // false: no payment within the engine's limits pays it off
    std::int64_t dollars = 0;  // X: pays off, while X − 1 does not (or is beyond the limits)
    RunOutcome outcome;        // the engine's run at X
    int runs = 0;              // engine runs the search took
};

/// Finds X on real runs: first the payment that covers `interest_cents`, the interest of the month
/// in which the typed plan failed (the typed payment, rounded down to whole dollars, when that is
/// not known), then in growing steps up or down and by bisection, up to the largest payment the
/// engine holds. Every step is a run, so X and X − 1 are both runs of the engine: X pays off and
/// X − 1 does not, even where odd budgets make paying off come and go as the payment grows. False,
/// with `err`, when a run failed.
[[nodiscard]] bool find_paying_payment(const std::string& answers, std::int64_t typed_cents,
                                       std::optional<std::int64_t> interest_cents, const EngineRun& run,
                                       PayingPayment& result, std::string& err);

/// The typed plan's run at `extra` whole dollars more a month.
struct WhatIf {
    std::int64_t extra_dollars = 0;
    RunOutcome outcome;
};

/// Runs the plan at the typed payment plus `extra_dollars`. A payment beyond the engine's
/// largest amount is no run but an outcome beyond the limits. False, with `err`, when the run
/// failed.
[[nodiscard]] bool run_what_if(const std::string& answers, std::int64_t typed_cents,
                               std::int64_t extra_dollars, const EngineRun& run, WhatIf& result,
                               std::string& err);

/// "It pays off from $X a month: in N months, with $I interest." ("with no interest" where it
/// costs none), or that no payment within the engine's limits does.
std::string paying_payment_sentence(const PayingPayment& payment);

/// "With $E more a month: paid off in M months, K months sooner; total interest $Y, $Z less.",
/// against the typed plan's `typed` outcome; "it costs no interest" instead of $0.00 of it, "no
/// less" where the interest is the same, and nothing of the difference where both cost none;
/// other words where the typed plan never pays off or the larger payment does not either. With
/// the month of the `run`, the month it is paid off in too: "paid off in M months, in June 2029,
/// K months sooner".
std::string what_if_sentence(const RunOutcome& typed, const WhatIf& what_if,
                             std::optional<CalendarMonth> run = {});

}  // namespace card_plan
