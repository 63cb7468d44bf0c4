#pragma once
// What the plan window says beside the typed plan about what it takes: the payment that pays a
// hopeless plan off and the plan with an extra amount each month, asked of the engine as the plan
// and the extra amount change (plan_questions.h). Holds the lines to show and the what-if plan's
// total debt for the chart; the window only shows them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QObject>
#include <QString>

#include "card_frontend/plan_questions.h"
#include "card_plan/calendar_month.h"
#include "card_plan/plan_inputs.h"

namespace mervak_win {

/// What a plan was computed from: the answers that went to the engine and the boxes they came from.
struct PlanSource {
    std::string answers;  // the answer stream, as the run wrote it
    card_plan::PlanInputs inputs;
};

class PlanWhatIf final : public QObject {
    Q_OBJECT

public:
    explicit PlanWhatIf(RunMaker make_run, QObject* parent = nullptr);

    /// A new plan: whatever was asked about the last one is cancelled. With a source, a plan that
    /// never pays off asks for the payment that does, and an extra amount above 0 is asked again.
    void set_plan(const card_plan::RunOutcome& typed, std::optional<PlanSource> source);
    /// No plan: nothing is asked and nothing is said.
    void clear();
    /// The month of the plan's run, for the month the what-if plan is paid off in; none leaves it out.
    void set_run_month(std::optional<card_plan::CalendarMonth> run) { run_month_ = run; }
    /// The extra amount each month in whole dollars; 0 asks nothing.
    void set_extra(std::int64_t dollars);
    std::int64_t extra() const { return extra_; }

    /// The lines to add to the headline, each ending without a line end; empty when none.
    QString lines() const;
    /// The what-if plan's total debt month by month (hundredths), while one is shown.
    const std::vector<std::int64_t>& what_if_debts() const;
    /// True while a question waits for its answer.
    bool asking() const;
    /// The payment that pays the hopeless plan off, in words, once the engine has answered; empty
    /// before, and for a plan that pays off. For the saved files, which have no "asking" to say.
    const std::string& paying_sentence() const { return paying_sentence_; }

signals:
    /// The lines or the what-if plan have changed.
    void changed();

private:
    void answered(const PlanAnswer& answer);
    void ask_what_if();

    PlanQuestions questions_;
    std::optional<PlanSource> source_;
    card_plan::RunOutcome typed_;
    std::optional<std::int64_t> typed_cents_;
    std::int64_t extra_ = 0;
    QString paying_line_;
    std::string paying_sentence_;
    QString what_if_line_;
    std::optional<card_plan::WhatIf> what_if_;
    std::optional<card_plan::CalendarMonth> run_month_;
};

}  // namespace mervak_win
