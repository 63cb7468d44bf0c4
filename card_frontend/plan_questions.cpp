/*
 * Runs each plan question on a thread of its own and hands the answer back to this object's thread
 * through the event loop. Each kind keeps a counter in asked_; asking a new question bumps it,
 * cancels the older ones of that kind and numbers the new Question with it. The Question is shared
 * by the list and the thread's lambdas, so its cancelled flag stays valid after forget_ended drops
 * it from questions_. An answer reaches answered_ only while its number is the newest of its kind
 * and its flag is unset.
 */
#include "card_frontend/plan_questions.h"

#include <utility>

#include <QThread>

#include "card_frontend/engine_run.h"

namespace mervak_win {

struct PlanQuestions::Question {
    PlanAnswer::Kind kind = PlanAnswer::Kind::paying_payment;
    std::uint64_t number = 0;
    std::atomic<bool> cancelled{false};
    QThread* thread = nullptr;  // ours: deleted once ended
};

RunMaker engine_run_maker(std::filesystem::path suite_folder) {
    // Always answers true, leaving err untouched; the run shares its EngineRunner so the runner
    // lives as long as the run, and it holds `cancelled` by reference, so it must not outlive the
    // question's flag.
    return [suite_folder](const std::atomic<bool>& cancelled, card_plan::EngineRun& run, std::string&) {
        auto runner = std::make_shared<EngineRunner>(suite_folder);
        run = [runner, &cancelled](const std::string& answers, card_plan::RunOutcome& outcome,
                                   std::string& err) {
            return runner->run(answers, cancelled, outcome, err);
        };
        return true;
    };
}

PlanQuestions::PlanQuestions(RunMaker make_run, std::function<void(const PlanAnswer&)> answered,
                             QObject* parent)
    : QObject(parent), make_run_(std::move(make_run)), answered_(std::move(answered)) {}

PlanQuestions::~PlanQuestions() {
    // Every thread is told to stop before the first wait, so they wind down together rather than
    // one after another.
    for (const auto& question : questions_) question->cancelled = true;
    for (const auto& question : questions_) {
        question->thread->wait();
        delete question->thread;
    }
}

void PlanQuestions::ask_paying_payment(const std::string& answers, std::int64_t typed_cents,
                                       std::optional<std::int64_t> interest_cents) {
    ask(PlanAnswer::Kind::paying_payment,
        [answers, typed_cents, interest_cents](const card_plan::EngineRun& run, PlanAnswer& answer) {
            answer.answered = card_plan::find_paying_payment(answers, typed_cents, interest_cents, run,
                                                             answer.paying, answer.failure);
        });
}

void PlanQuestions::ask_what_if(const std::string& answers, std::int64_t typed_cents,
                                std::int64_t extra_dollars) {
    ask(PlanAnswer::Kind::what_if,
        [answers, typed_cents, extra_dollars](const card_plan::EngineRun& run, PlanAnswer& answer) {
            answer.answered = card_plan::run_what_if(answers, typed_cents, extra_dollars, run, answer.what_if,
                                                     answer.failure);
        });
}

void PlanQuestions::cancel(PlanAnswer::Kind kind) {
    // Bumping the counter makes any running question of this kind stale even when its answer is
    // already queued, since the queued call compares numbers: a question numbered 3 is dropped
    // once asked_ holds 4.
    ++asked_[static_cast<int>(kind)];
    for (const auto& question : questions_)
        if (question->kind == kind) question->cancelled = true;
    // Only finished threads are deleted; running ones stay listed until a later cancel, answer or
    // the destructor.
    forget_ended();
}

bool PlanQuestions::asking(PlanAnswer::Kind kind) const {
    // Answering sets the flag too, so only the newest question of the kind, still unanswered and
    // uncancelled, counts.
    for (const auto& question : questions_)
        if (question->kind == kind && question->number == asked_[static_cast<int>(kind)] &&
            !question->cancelled.load())
            return true;
    return false;
}

void PlanQuestions::ask(PlanAnswer::Kind kind,
                        std::function<void(const card_plan::EngineRun&, PlanAnswer&)> work) {
    // Cancelling first makes the new number one past the old; the first question of a kind gets 1.
    cancel(kind);
    auto question = std::make_shared<Question>();
    question->kind = kind;
    question->number = asked_[static_cast<int>(kind)];
    // The thread holds the question, so its flag outlives our list; the answer comes back through
    // the event loop, and is dropped there when a newer question has been asked meanwhile.
    question->thread = QThread::create([this, question, work = std::move(work)] {
        PlanAnswer answer;
        answer.kind = question->kind;
        card_plan::EngineRun run;
        // When no run can be made, the answer goes on unanswered, with make_run_'s reason in
        // failure.
        if (make_run_(question->cancelled, run, answer.failure)) work(run, answer);
        // A cancelled question posts nothing; its ended thread waits for a later forget_ended.
        if (question->cancelled.load()) return;
        QMetaObject::invokeMethod(
            this,
            [this, question, answer = std::move(answer)] {
                // Compared on this object's thread, where asked_ changes, so the number is
                // current.
                const bool newest = question->number == asked_[static_cast<int>(question->kind)];
                if (newest && !question->cancelled.load()) {
                    question->cancelled = true;  // answered: no longer asking
                    answered_(answer);
                }
                // The posting thread may not have ended yet and then stays listed until later.
                forget_ended();
            },
            Qt::QueuedConnection);
    });
    questions_.push_back(question);
    question->thread->start();
}

void PlanQuestions::forget_ended() {
    std::erase_if(questions_, [](const std::shared_ptr<Question>& question) {
        // A QThread must not be deleted while it runs.
        if (!question->thread->isFinished()) return false;
        delete question->thread;
        return true;
    });
}

}  // namespace mervak_win
