#pragma once
// The plan window's questions to the engine, each answered on a thread of its own so that the
// window keeps redrawing: which payment pays a hopeless plan off, and what the plan comes to with
// a few dollars more a month. A newer question of a kind cancels the older one of that kind, whose
// answer is then never given; a new plan cancels both kinds.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QObject>

#include "card_plan/what_it_takes.h"

class QThread;

namespace mervak_win {

/// Makes the engine runs of one question, which may use them from its own thread only; a run
/// returns false once `cancelled` is set. False, with `err`, when no run can be made.
using RunMaker =
    std::function<bool(const std::atomic<bool>& cancelled, card_plan::EngineRun& run, std::string& err)>;

/// Runs of the real engine in a private folder (engine_run.h), the suite's programs taken from
/// `suite_folder`.
RunMaker engine_run_maker(std::filesystem::path suite_folder);

/// The answer to one question: the payment or the what-if, or why there is none.
struct PlanAnswer {
    enum class Kind { paying_payment, what_if };
    Kind kind = Kind::paying_payment;
    bool answered = false;
    std::string failure;  // when not answered: why, as a sentence
    card_plan::PayingPayment paying;
    card_plan::WhatIf what_if;
};

class PlanQuestions final : public QObject {
    Q_OBJECT

public:
    /// `answered` is called on this object's thread with every answer that no newer question has
    /// replaced.
    PlanQuestions(RunMaker make_run, std::function<void(const PlanAnswer&)> answered,
                  QObject* parent = nullptr);
    /// Cancels what is asked and waits for the threads to stop.
    ~PlanQuestions() override;
    PlanQuestions(const PlanQuestions&) = delete;
    PlanQuestions& operator=(const PlanQuestions&) = delete;

    /// The smallest whole-dollar payment that pays the plan of `answers` off (what_it_takes.h);
    /// `interest_cents` is the interest of the month in which the typed plan failed, if known.
    void ask_paying_payment(const std::string& answers, std::int64_t typed_cents,
                            std::optional<std::int64_t> interest_cents);
    /// The plan of `answers` at `extra_dollars` more a month.
    void ask_what_if(const std::string& answers, std::int64_t typed_cents, std::int64_t extra_dollars);
    /// Cancels the question of this kind, if any: its answer is never given.
    void cancel(PlanAnswer::Kind kind);
    /// True while a question of this kind waits for its answer.
    bool asking(PlanAnswer::Kind kind) const;

private:
    struct Question;
    void ask(PlanAnswer::Kind kind, std::function<void(const card_plan::EngineRun&, PlanAnswer&)> work);
    void forget_ended();

    RunMaker make_run_;
    std::function<void(const PlanAnswer&)> answered_;
    std::vector<std::shared_ptr<Question>> questions_;  // every thread not yet ended, newest last
    std::uint64_t asked_[2] = {0, 0};                   // the newest question of each kind
};

}  // namespace mervak_win
