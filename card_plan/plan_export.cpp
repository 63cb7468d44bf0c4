#include "card_plan/plan_export.h"

#include "platform/file_replace.h"

namespace mervak_win {

namespace {

constexpr std::string_view csv_header = "Month,Card,Debt,Interest,Share of interest (%),Paying,H,P\r\n";

void add_csv_field(std::string& row, std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        row += field;
        return;
    }
    row += '"';
    for (const char c : field) {
        if (c == '"') row += '"';
        row += c;
    }
    row += '"';
}

}  // namespace

std::string plan_csv(const Plan& plan) {
    std::string csv(csv_header);
    // Card names are quoted (or not) once, rather than on each of their months.
    std::vector<std::string> names(plan.cards.size());
    for (std::size_t card = 0; card < plan.cards.size(); ++card) add_csv_field(names[card], plan.cards[card]);
    for (std::size_t month = 0; month < plan.month_count(); ++month) {
        const std::string month_text = std::to_string(month + 1);
        for (std::size_t card = 0; card < plan.cards.size(); ++card) {
            const CardMonth& line = plan.line(month, card);
            csv += month_text;
            csv += ',';
            csv += names[card];
            for (const Hundredths* figure : {&line.debt, &line.interest, &line.share, &line.payment}) {
                csv += ',';
                csv += figure->text();
            }
            csv += line.high_debt ? ",H" : ",";
            csv += line.priority ? ",P\r\n" : ",\r\n";
        }
    }
    return csv;
}

std::string plan_headline(const Plan& plan, const PlanSummary& summary) {
    const auto months = [](std::size_t count) {
        return std::to_string(count) + (count == 1 ? " month" : " months");
    };
    if (plan.never_pays_off)
        return "Sorry, but you will never pay it off at this rate. The interest of month " +
               std::to_string(plan.month_count() + 1) + " is $" + plan.never_pays_off->text() + ".";
    std::string text = "Paid off in " + months(plan.month_count()) + ". Total interest paid: $" +
                       (plan.months.empty() ? std::string("0.00") : plan.months.back().accumulated.text()) +
                       ". Total paid: $" + hundredths_text(summary.total_paid) + ".";
    for (std::size_t card = 0; card < plan.cards.size(); ++card) {
        const std::optional<std::size_t>& month = summary.paid_off_in[card];
        text += "\n" + plan.cards[card] + ": ";
        if (!month)
            text += "not paid off at the end.";
        else if (*month == 0)
            text += "owed nothing.";
        else
            text += "paid off in month " + std::to_string(*month) + ".";
    }
    return text;
}

bool write_plan_csv(const std::filesystem::path& path, const Plan& plan, std::string& err) {
    return platform::replace_file(path, plan_csv(plan), err);
}

std::string PlanTable::heading(std::size_t column) const {
    const std::size_t cards = plan_.cards.size();
    if (column == 0) return "Month";
    if (column <= 2 * cards) return plan_.cards[(column - 1) / 2] + (column % 2 == 1 ? " debt" : " paying");
    return column == 2 * cards + 1 ? "Interest" : "Accumulated interest";
}

std::string PlanTable::cell(std::size_t row, std::size_t column) const {
    const std::size_t cards = plan_.cards.size();
    if (column == 0) return std::to_string(row + 1);
    if (column <= 2 * cards) {
        const CardMonth& line = plan_.line(row, (column - 1) / 2);
        return (column % 2 == 1 ? line.debt : line.payment).text();
    }
    const MonthTotals& totals = plan_.months[row];
    return (column == 2 * cards + 1 ? totals.interest : totals.accumulated).text();
}

std::string PlanTable::tab_separated(std::size_t first_row, std::size_t end_row, std::size_t first_column,
                                     std::size_t end_column) const {
    std::string text;
    const auto add_row = [&](auto&& field) {
        for (std::size_t column = first_column; column < end_column; ++column) {
            if (column != first_column) text += '\t';
            text += field(column);
        }
        text += "\r\n";
    };
    add_row([&](std::size_t column) { return heading(column); });
    for (std::size_t row = first_row; row < end_row; ++row)
        add_row([&](std::size_t column) { return cell(row, column); });
    return text;
}

}  // namespace mervak_win
