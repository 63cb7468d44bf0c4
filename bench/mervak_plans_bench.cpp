// How much of mervak's bounds real plans take: random card lists such as people have (1 to 20
// cards, yearly rates up to 30 %, debts up to 25,000 dollars, a monthly amount that pays them off
// within a lifetime, reserved parts or none) run through the months, and the most months, passes,
// card visits and report bytes any of them took, set against the caps.
//   cmake --build BUILD --target mervak_plans_bench && BUILD/bin/mervak_plans_bench [PLANS [SEED]]

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "card_engine/engine.h"
#include "card_engine/report.h"
#include "card_engine/simulation.h"

namespace {

// The report's lines are of no interest here, only how many months the run took.
class NoLines final : public mervak::ReportLines {
public:
    void separator() override {}
    void never_pays_off(mervak::Cents) override {}
    void card_line(const mervak::Card&, mervak::Cents) override {}
    void totals(const mervak::Totals&) override {}
};

struct Plan {
    mervak::CardList cards;
    mervak::Budget budget;
};

Plan random_plan(std::mt19937_64& random) {
    std::uniform_int_distribution<int> card_count(1, 20);
    std::uniform_real_distribution<double> rate(0.0, 30.0);
    std::uniform_int_distribution<mervak::Cents> debt(100 * 100, 25000 * 100);
    std::uniform_int_distribution<int> name_length(3, 24);
    std::uniform_real_distribution<double> margin(1.05, 4.0);
    std::uniform_int_distribution<int> reserved_kind(0, 2);
    std::uniform_real_distribution<double> reserved_part(0.0, 0.3);

    Plan plan;
    const int count = card_count(random);
    mervak::Cents interest = 0;
    mervak::Cents total = 0;
    for (int i = 0; i < count; ++i) {
        mervak::Card card;
        card.name = std::string(static_cast<std::size_t>(name_length(random)), static_cast<char>('a' + i));
        // Whole hundredths of a percent, as rates are printed on statements.
        card.rate = static_cast<double>(static_cast<int>(rate(random) * 100)) / 100;
        card.debt = debt(random);
        card.limit = card.debt * 2;
        interest += static_cast<mervak::Cents>(static_cast<double>(card.debt) * card.rate / 1200);
        total += card.debt;
        plan.cards.push_back(card);
    }
    // The first month's interest and something over: from barely (payoff after decades, or not
    // within a lifetime, and then the plan is left out) to a quick plan of a few years.
    const bool barely = random() % 2 == 0;
    const auto monthly = barely ? interest + total / 2000 + static_cast<mervak::Cents>(random() % 5000)
                                : static_cast<mervak::Cents>(
                                      static_cast<double>(std::max(interest, total / 100)) * margin(random));
    plan.budget.monthly = monthly;
    const int kind = reserved_kind(random);
    if (kind >= 1)
        plan.budget.priority =
            static_cast<mervak::Cents>(static_cast<double>(monthly) * reserved_part(random));
    if (kind == 2)
        plan.budget.high_debt =
            static_cast<mervak::Cents>(static_cast<double>(monthly) * reserved_part(random));
    return plan;
}

}  // namespace

int main(int argc, char** argv) {
    const long plans = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 100000;
    const unsigned long seed = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 13;
    std::mt19937_64 random(seed);

    long paid_within_a_lifetime = 0, longer = 0, never = 0, stopped = 0;
    mervak::RunUsage most;
    for (long i = 0; i < plans; ++i) {
        Plan plan = random_plan(random);
        NoLines lines;
        mervak::RunUsage usage;
        int status;
        try {
            status = mervak::run_months(plan.cards, plan.budget, lines, &usage);
        } catch (const mervak::RunError& error) {
            ++stopped;
            std::printf("stopped: %s\n", error.what());
            continue;
        }
        if (status != mervak::run_paid_off) {
            ++never;
            continue;
        }
        if (usage.months > 1200) {
            ++longer;
            continue;
        }
        ++paid_within_a_lifetime;
        most.months = std::max(most.months, usage.months);
        most.most_passes = std::max(most.most_passes, usage.most_passes);
        most.card_visits = std::max(most.card_visits, usage.card_visits);
        most.report_bytes = std::max(most.report_bytes, usage.report_bytes);
    }

    std::printf(
        "plans: %ld (seed %lu): %ld paid off within 1200 months, %ld later, %ld never, %ld stopped by a "
        "bound\n",
        plans, seed, paid_within_a_lifetime, longer, never, stopped);
    std::printf("most months:              %10d   cap %10d  (%.0fx)\n", most.months, mervak::month_limit,
                static_cast<double>(mervak::month_limit) / most.months);
    std::printf("most passes in one month: %10d\n", most.most_passes);
    std::printf("most card visits:         %10lld   cap %10lld  (%.0fx)\n",
                static_cast<long long>(most.card_visits), static_cast<long long>(mervak::card_visit_cap),
                static_cast<double>(mervak::card_visit_cap) / static_cast<double>(most.card_visits));
    std::printf("most report bytes:        %10lld   cap %10lld  (%.0fx)\n",
                static_cast<long long>(most.report_bytes), static_cast<long long>(mervak::report_cap),
                static_cast<double>(mervak::report_cap) / static_cast<double>(most.report_bytes));
    return 0;
}
