#include "card_engine/engine.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "card_engine/dialogue.h"
#include "card_engine/report.h"
#include "card_engine/simulation.h"

namespace mervak {

namespace {

// The simulation's RunError, with the month it happened in.
RunError in_month(int month, const RunError& error) {
    return RunError("month " + std::to_string(month) + ": " + error.what());
}

// What report_cap counts for one month of `cards`: the widest its separator, card lines and totals
// can print. Names never change, so this holds for every month of a run.
std::int64_t widest_month(const CardList& cards) {
    std::int64_t bytes = 256;
    for (const Card& card : cards) {
        bytes += std::max<std::int64_t>(15, static_cast<std::int64_t>(card.name.size())) + 128;
    }
    return bytes;
}

}  // namespace

int run_months(CardList& cards, const Budget& budget, ReportLines& report, RunUsage* usage) {
    RunUsage own_usage;
    RunUsage& used = usage != nullptr ? *usage : own_usage;
    used = RunUsage{};
    const std::int64_t month_bytes = widest_month(cards);
    Cents accumulated_interest = 0;
    int sequence = 0;
    bool debts_changed = true;
    try {
        for (;;) {
            if (!debts_changed || sequence == month_limit) {
                // The debts stand where they stood a month ago, so every further month would be the
                // same; or the run is too long to be meant. Either way it does not pay off.
                used.month_cap = debts_changed;
                const Month month = open_month(cards);
                report.separator();
                report.never_pays_off(month.interest);
                return run_never_pays_off;
            }
            const Month month = simulate_month(cards, budget, card_visit_cap - used.card_visits);
            used.card_visits += month.passes * pass_cost(cards);
            used.most_passes = std::max(used.most_passes, month.passes);
            const bool covered = covers_interest(budget, month);
            if (covered &&
                __builtin_add_overflow(accumulated_interest, month.interest, &accumulated_interest)) {
                throw RunError("the accumulated interest grew beyond the 64-bit range of cents");
            }
            if (covered && used.report_bytes + month_bytes > report_cap) {
                throw RunError("the report would grow beyond " + std::to_string(report_cap) +
                               " bytes, the most a run may write");
            }
            report.separator();
            if (!covered) {
                report.never_pays_off(month.interest);
                return run_never_pays_off;
            }
            used.report_bytes += month_bytes;
            for (const Card& card : cards) report.card_line(card, month.interest);
            debts_changed = settle_month(cards);
            ++sequence;
            used.months = sequence;
            report.totals(Totals{month.interest, accumulated_interest, month.total_debt,
                                 gainway(budget, month), sequence});
            if (month.remaining_debt == 0) return run_paid_off;
        }
    } catch (const RunError& error) {
        throw in_month(sequence + 1, error);
    }
}

int run_months(CardList& cards, const Budget& budget, std::FILE* report, RunUsage* usage) {
    ReportWriter writer(report);
    return run_months(cards, budget, writer, usage);
}

int run(std::FILE* in, std::FILE* report, std::FILE* prompts) {
    int status = run_bad;
    // One writer for the whole report, so that the reason of a write that fails is taken at that
    // write: by the end of the run, errno may come from any later call.
    ReportWriter writer(report);
    try {
        Answers answers = run_dialogue(in, prompts);
        writer.header();
        RunUsage usage;
        status = run_months(answers.cards, answers.budget, writer, &usage);
        writer.flush();
        if (usage.month_cap) {
            std::fprintf(prompts,
                         "mervak: still not paid off after %d months (%d years): taken as never paying off\n",
                         month_limit, month_limit / 12);
        }
    } catch (const RunError& error) {
        writer.flush();
        std::fprintf(prompts, "mervak: %s\n", error.what());
    }
    writer.flush();
    int write_error = writer.write_error();
    errno = 0;
    if (std::fflush(report) != 0 && write_error == 0) write_error = errno != 0 ? errno : EIO;
    // An error flag without a failed call of ours: the stream came so, and why is not known.
    if (std::ferror(report) && write_error == 0) write_error = EIO;
    if (write_error != 0) {
        std::fprintf(prompts, "mervak: the report could not be written: %s\n", std::strerror(write_error));
        return run_report_lost;
    }
    return status;
}

}  // namespace mervak
