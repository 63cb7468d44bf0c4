/*
 * Builds a Plan's month-by-month results table, its CSV export with a closing line for a plan that
 * never pays off, and a one-paragraph headline. Every cell is a lambda that keeps a shared pointer
 * to the plan and reads it when asked, through a member pointer to a field of a card's month or of
 * the month's totals. The `const Plan&` overloads make a pointer that does not own the plan, so
 * the plan must outlive any table made that way. When a run month is given, it turns plan month
 * numbers into calendar months through plan_month.
 */
#include "card_plan/plan_export.h"

#include <algorithm>

#include "platform/file_replace.h"

namespace card_plan {

namespace {

using results::ResultsColumn;

// A column of each card's figure of each month.
ResultsColumn card_column(const std::shared_ptr<const Plan>& plan, const char* heading, const char* csv_name,
                          const Hundredths CardMonth::*figure, bool shown) {
    // `figure` chooses which Hundredths of CardMonth this column shows; the lambda copies the
    // shared pointer, so an owning caller's plan stays alive as long as the table does.
    return {.heading = heading,
            .csv_name = csv_name,
            .cell = [plan, figure](std::size_t month,
                                   std::size_t card) { return (plan->line(month, card).*figure).text(); },
            .per_group = true,
            .shown = shown};
}

// A column of each card's marker: its letter or nothing.
ResultsColumn marker_column(const std::shared_ptr<const Plan>& plan, const char* letter,
                            bool CardMonth::*marker) {
    // `letter` is kept as a pointer and read whenever a cell is asked for, so it must last as long
    // as the table; every caller passes a literal.
    return {.heading = letter,
            .csv_name = letter,
            .cell =
                [plan, letter, marker](std::size_t month, std::size_t card) {
                    return std::string(plan->line(month, card).*marker ? letter : "");
                },
            .per_group = true,
            .shown = false};
}

// A column of the month's totals.
ResultsColumn month_column(const std::shared_ptr<const Plan>& plan, const char* heading,
                           const Hundredths MonthTotals::*figure) {
    // Ignores the card index and reads the month's totals from `plan->months`.
    return {.heading = heading, .cell = [plan, figure](std::size_t month, std::size_t) {
                return (plan->months[month].*figure).text();
            }};
}

// The report's own sentence and the interest of the month that the payments did not cover.
std::string never_pays_off_sentence(const Plan& plan) {
    // The month after the last one shown: a 36-month plan names the interest of month 37.
    return "Sorry, but you will never pay it off at this rate. The interest of month " +
           std::to_string(plan.month_count() + 1) + " is $" + plan.never_pays_off->text() + ".";
}

}  // namespace

// Row indexes start at 0 and are shown from 1. Example: with a run in July 2030, row 0 becomes
// plan_month(run, 1), which is August 2030.
results::ResultsTable plan_table(std::shared_ptr<const Plan> plan, std::optional<CalendarMonth> run) {
    std::vector<ResultsColumn> columns{
        {.heading = "Month",
         .csv_name = "Month",
         .cell = [](std::size_t month, std::size_t) { return std::to_string(month + 1); }},
    };
    if (run)
        columns.push_back(
            {.heading = "Calendar month",
             .csv_name = "Calendar month",
             .cell = [run = *run](std::size_t month,
                                  std::size_t) { return month_text(plan_month(run, month + 1)); },
             .shown = false});
    columns.insert(columns.end(), {
                                      card_column(plan, "debt", "Debt", &CardMonth::debt, true),
                                      card_column(plan, "interest", "Interest", &CardMonth::interest, false),
                                      card_column(plan, "share of interest (%)", "Share of interest (%)",
                                                  &CardMonth::share, false),
                                      card_column(plan, "paying", "Paying", &CardMonth::payment, true),
                                      marker_column(plan, "H", &CardMonth::high_debt),
                                      marker_column(plan, "P", &CardMonth::priority),
                                      month_column(plan, "Interest", &MonthTotals::interest),
                                      month_column(plan, "Accumulated interest", &MonthTotals::accumulated),
                                  });
    return {plan->month_count(), std::move(columns), plan->cards, "Card"};
}

results::ResultsTable plan_table(const Plan& plan, std::optional<CalendarMonth> run) {
    // Borrowed, not owned: an empty owner with the plan's address.
    return plan_table(std::shared_ptr<const Plan>(std::shared_ptr<const Plan>(), &plan), run);
}

std::string plan_csv(const Plan& plan, std::optional<CalendarMonth> run, std::string_view what_it_takes) {
    return plan_table(plan, run).csv() + never_pays_off_csv_line(plan, what_it_takes, run);
}

std::string never_pays_off_csv_line(const Plan& plan, std::string_view what_it_takes,
                                    std::optional<CalendarMonth> run) {
    // A plan that is paid off gets no extra line.
    if (!plan.never_pays_off) return {};
    std::string words = never_pays_off_sentence(plan);
    if (!what_it_takes.empty()) words.append(" ").append(what_it_takes);
    // As many fields as the header has, so that a reader that wants every line alike takes it.
    const std::string header = plan_table(plan, run).csv({});
    std::string line;
    results::add_csv_field(line, words);
    line.append(static_cast<std::size_t>(std::count(header.begin(), header.end(), ',')), ',');
    return line + "\r\n";
}

std::string plan_headline(const Plan& plan, const PlanSummary& summary, std::optional<CalendarMonth> run) {
    // ", in July 2030" after a month's number, with the run's month.
    const auto in_calendar = [run](std::size_t month) {
        // Month 0, meaning a card owed nothing, and a missing run month both add nothing.
        return run && month > 0 ? ", in " + month_text(plan_month(*run, month)) : std::string();
    };
    const auto months = [](std::size_t count) {
        return std::to_string(count) + (count == 1 ? " month" : " months");
    };
    if (plan.never_pays_off) return never_pays_off_sentence(plan);
    // A plan with no months reports 0.00 interest, since there is no last month to read the
    // running total from.
    std::string text = "Paid off in " + months(plan.month_count()) + in_calendar(plan.month_count()) +
                       ". Total interest paid: $" +
                       (plan.months.empty() ? std::string("0.00") : plan.months.back().accumulated.text()) +
                       ". Total paid: $" + hundredths_text(summary.total_paid) + ".";
    for (std::size_t card = 0; card < plan.cards.size(); ++card) {
        const std::optional<std::size_t>& month = summary.paid_off_in[card];
        text += "\n" + plan.cards[card] + ": ";
        // An empty month means the card still owed money at the end; 0 means it owed nothing from
        // the start.
        if (!month)
            text += "not paid off at the end.";
        else if (*month == 0)
            text += "owed nothing.";
        else
            text += "paid off in month " + std::to_string(*month) + in_calendar(*month) + ".";
    }
    return text;
}

bool write_plan_csv(const std::filesystem::path& path, const Plan& plan, std::string& err,
                    std::optional<CalendarMonth> run) {
    // Written whole or not at all, like the card file.
    return platform::replace_file(path, plan_csv(plan, run), platform::Whose::person, err);
}

}  // namespace card_plan
