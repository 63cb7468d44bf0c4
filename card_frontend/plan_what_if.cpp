/*
 * Keeps the lines of text shown under a plan, the paying payment and the what-if, and the
 * what-if's debts for the chart. set_plan and set_extra cancel the questions they make stale,
 * clear the lines, ask again through PlanQuestions and emit changed; answered fills the lines in
 * when an answer comes back on this object's thread.
 */
#include "card_frontend/plan_what_if.h"

#include <utility>

namespace mervak_win {

namespace {

// what_if_debts returns a reference, so the empty case needs an object that outlives the call.
const std::vector<std::int64_t> no_debts;

QString text_of(const std::string& text) { return QString::fromStdString(text); }

QString extra_start(std::int64_t dollars) { return QStringLiteral("With $%1 more a month: ").arg(dollars); }

}  // namespace

PlanWhatIf::PlanWhatIf(RunMaker make_run, QObject* parent)
    : QObject(parent),
      questions_(std::move(make_run), [this](const PlanAnswer& answer) { answered(answer); }) {}

void PlanWhatIf::set_plan(const card_plan::RunOutcome& typed, std::optional<PlanSource> source) {
    questions_.cancel(PlanAnswer::Kind::paying_payment);
    questions_.cancel(PlanAnswer::Kind::what_if);
    typed_ = typed;
    source_ = std::move(source);
    // Empty without a source or when engine_cents gives nothing for its payments; either way no
    // question is asked.
    typed_cents_ = source_ ? card_plan::engine_cents(source_->inputs.payments) : std::nullopt;
    paying_line_.clear();
    paying_sentence_.clear();
    what_if_line_.clear();
    what_if_.reset();
    // The paying payment is asked only for a typed plan that neither pays off nor ended beyond the
    // limits.
    if (source_ && typed_cents_ && !typed_.pays_off() &&
        typed_.end != card_plan::RunOutcome::End::beyond_limits) {
        paying_line_ = QStringLiteral("Asking the planner which payment pays it off\u2026");
        questions_.ask_paying_payment(source_->answers, *typed_cents_, typed_.failing_interest);
    }
    ask_what_if();
    emit changed();
}

// Default outcome and no source: both questions cancelled, every line empty, nothing asked.
void PlanWhatIf::clear() { set_plan({}, std::nullopt); }

void PlanWhatIf::set_extra(std::int64_t dollars) {
    // The same amount keeps the what-if already asked or shown.
    if (dollars == extra_) return;
    extra_ = dollars;
    questions_.cancel(PlanAnswer::Kind::what_if);
    what_if_line_.clear();
    what_if_.reset();
    ask_what_if();
    emit changed();
}

void PlanWhatIf::ask_what_if() {
    // Nothing is asked for zero or fewer extra dollars.
    if (extra_ <= 0 || !source_ || !typed_cents_) return;
    what_if_line_ = extra_start(extra_) + QStringLiteral("asking the planner\u2026");
    questions_.ask_what_if(source_->answers, *typed_cents_, extra_);
}

QString PlanWhatIf::lines() const {
    QStringList lines;
    if (!paying_line_.isEmpty()) lines << paying_line_;
    if (!what_if_line_.isEmpty()) lines << what_if_line_;
    return lines.join(u'\n');
}

const std::vector<std::int64_t>& PlanWhatIf::what_if_debts() const {
    // Only a what-if that pays off gives its debts; otherwise the empty list, which the chart
    // draws as no totals.
    return what_if_ && what_if_->outcome.pays_off() ? what_if_->outcome.total_debts : no_debts;
}

bool PlanWhatIf::asking() const {
    return questions_.asking(PlanAnswer::Kind::paying_payment) ||
           questions_.asking(PlanAnswer::Kind::what_if);
}

void PlanWhatIf::answered(const PlanAnswer& answer) {
    if (answer.kind == PlanAnswer::Kind::paying_payment) {
        if (answer.answered) paying_sentence_ = card_plan::paying_payment_sentence(answer.paying);
        paying_line_ = answer.answered ? text_of(paying_sentence_)
                                       : QStringLiteral("The payment that pays it off could not be found: %1")
                                             .arg(text_of(answer.failure));
    } else if (answer.answered) {
        what_if_ = answer.what_if;
        what_if_line_ = text_of(card_plan::what_if_sentence(typed_, answer.what_if, run_month_));
    } else {
        // A failed answer leaves what_if_ empty, so the chart gets no what-if debts.
        what_if_line_ =
            extra_start(extra_) +
            QStringLiteral("no answer, as the planner's run failed: %1").arg(text_of(answer.failure));
    }
    emit changed();
}

}  // namespace mervak_win
