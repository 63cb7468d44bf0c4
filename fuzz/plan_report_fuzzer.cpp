// The plan window's reader of the engine's report: any bytes are read or refused with a sentence
// naming a line of the input, the same from a file cut into pieces of any size as from memory, a
// report read with line feeds reads the same with CR LF, and what it reads comes back out of its
// CSV figure by figure, out of the copied table row by row and in the headline.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "card_plan/plan_export.h"
#include "card_plan/plan_report.h"
#include "fuzz/input.h"

namespace {

using card_plan::Hundredths;

// The CSV's lines split into fields (RFC 4180), read here apart from the writer.
std::vector<std::vector<std::string>> csv_records(std::string_view csv) {
    std::vector<std::vector<std::string>> records(1, std::vector<std::string>(1));
    bool quoted = false;
    for (std::size_t at = 0; at < csv.size(); ++at) {
        const char c = csv[at];
        std::string& field = records.back().back();
        if (quoted) {
            if (c != '"') {
                field += c;
            } else if (at + 1 < csv.size() && csv[at + 1] == '"') {
                field += '"';
                ++at;
            } else {
                quoted = false;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            records.back().emplace_back();
        } else if (c == '\r' && at + 1 < csv.size() && csv[at + 1] == '\n') {
            records.emplace_back(1);
            ++at;
        } else {
            field += c;
        }
    }
    fuzz::check(!quoted && records.back() == std::vector<std::string>(1));
    records.pop_back();  // after the last line end
    return records;
}

// A figure as the report prints it, read here apart from the reader: "-12.30", "-0.00", "inf".
card_plan::Hundredths figure(const std::string& text) {
    if (text == "inf") return card_plan::Hundredths(0, card_plan::Hundredths::Kind::infinity);
    if (text == "-inf") return card_plan::Hundredths(0, card_plan::Hundredths::Kind::negative_infinity);
    if (text == "-0.00") return card_plan::Hundredths(0, card_plan::Hundredths::Kind::negative_zero);
    const bool negative = !text.empty() && text[0] == '-';
    const std::string digits = text.substr(negative ? 1 : 0);
    fuzz::check(digits.size() >= 4 && digits[digits.size() - 3] == '.');
    __int128 value = 0;
    for (const char c : digits) {
        if (c == '.') continue;
        fuzz::check(c >= '0' && c <= '9');
        value = value * 10 + (c - '0');
    }
    return card_plan::Hundredths(std::int64_t(negative ? -value : value),
                                 card_plan::Hundredths::Kind::finite);
}

// A refusal names a line of the input, counted as an editor does (the line after the last line
// end too), and is one sentence.
void check_refusal(std::string_view report, const std::string& err) {
    fuzz::check(err.rfind("line ", 0) == 0 && err.back() == '.');
    std::size_t digits = 5;
    std::uint64_t line = 0;
    while (digits < err.size() && err[digits] >= '0' && err[digits] <= '9' && digits < 25)
        line = line * 10 + std::uint64_t(err[digits++] - '0');
    fuzz::check(digits > 5 && err.compare(digits, 2, ": ") == 0);
    std::uint64_t lines = 1;
    for (const char c : report) lines += c == '\n';
    fuzz::check(line >= 1 && line <= lines);
}

// Every CSV line is one card's month, with the plan's own figures and markers.
void check_csv(const card_plan::Plan& plan) {
    auto records = csv_records(card_plan::plan_csv(plan));
    const std::size_t cards = plan.cards.size();
    // A plan that never pays off says so on a last line of its own, in the first of its fields.
    if (plan.never_pays_off) {
        fuzz::check(!records.empty() && records.back().size() == 8 &&
                    records.back()[0].starts_with("Sorry, but you will never pay it off at this rate.") &&
                    std::all_of(records.back().begin() + 1, records.back().end(),
                                [](const std::string& field) { return field.empty(); }));
        records.pop_back();
    }
    fuzz::check(records.size() == 1 + plan.month_count() * cards);
    fuzz::check(records[0] == std::vector<std::string>{"Month", "Card", "Debt", "Interest",
                                                       "Share of interest (%)", "Paying", "H", "P"});
    for (std::size_t at = 1; at < records.size(); ++at) {
        const std::vector<std::string>& fields = records[at];
        const std::size_t month = (at - 1) / cards, card = (at - 1) % cards;
        const card_plan::CardMonth& line = plan.line(month, card);
        fuzz::check(fields.size() == 8 && fields[0] == std::to_string(month + 1) &&
                    fields[1] == plan.cards[card]);
        fuzz::check(figure(fields[2]) == line.debt && figure(fields[3]) == line.interest &&
                    figure(fields[4]) == line.share && figure(fields[5]) == line.payment);
        fuzz::check(fields[6] == (line.high_debt ? "H" : "") && fields[7] == (line.priority ? "P" : ""));
    }
}

// The copied table: a line of headings and one per month, each with a field per column, its
// month first and its accumulated interest last.
void check_table(const card_plan::Plan& plan) {
    const results::ResultsTable table = card_plan::plan_table(plan);
    fuzz::check(table.column_count() == 3 + 2 * plan.cards.size());
    const std::string text = table.tab_separated(table.all_rows(), 0, table.column_count());
    std::size_t row = 0, start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2, ++row) {
        const std::string_view line = std::string_view(text).substr(start, end - start);
        fuzz::check(std::size_t(std::count(line.begin(), line.end(), '\t')) == table.column_count() - 1);
        if (row == 0) continue;
        fuzz::check(line.substr(0, line.find('\t')) == std::to_string(row));
        fuzz::check(figure(std::string(line.substr(line.rfind('\t') + 1))) ==
                    plan.months[row - 1].accumulated);
    }
    fuzz::check(start == text.size() && row == 1 + plan.month_count());
}

void check_headline(const card_plan::Plan& plan) {
    card_plan::PlanSummary summary;
    std::string err;
    if (!card_plan::summarize(plan, summary, err)) return;
    const std::string headline = card_plan::plan_headline(plan, summary);
    if (plan.never_pays_off) {
        fuzz::check(headline.find("The interest of month " + std::to_string(plan.month_count() + 1) +
                                  " is $" + plan.never_pays_off->text() + ".") != std::string::npos);
        return;
    }
    const std::size_t months = plan.month_count();
    fuzz::check(
        headline.rfind("Paid off in " + std::to_string(months) + (months == 1 ? " month." : " months."), 0) ==
        0);
    for (const std::string& card : plan.cards)
        fuzz::check(headline.find("\n" + card + ": ") != std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view report(reinterpret_cast<const char*>(data), size);
    card_plan::Plan plan;
    std::string err;
    const bool parsed = card_plan::parse_report(report, plan, err);

    // The file's reading takes the same bytes piece by piece, the pieces' size chosen by the input.
    fuzz::write_scratch_file("out.txt", report);
    card_plan::Plan from_file;
    std::string file_err;
    const std::filesystem::path file = fuzz::scratch_folder() / "out.txt";
    const bool read = card_plan::read_report_in_pieces(file, 1 + size % 61, from_file, file_err);
    fuzz::check(read == parsed);
    if (read)
        fuzz::check(from_file == plan);
    else
        fuzz::check(file_err ==
                    "The report \"" + file.string() + "\" is not as the planner writes it: " + err);

    if (!parsed) {
        check_refusal(report, err);
        return 0;
    }
    fuzz::check(plan.month_count() > 0 || plan.never_pays_off);
    fuzz::check(plan.lines.size() == plan.month_count() * plan.cards.size());

    // The same report with the other line ends.
    std::string other;
    const bool crlf = report.find("\r\n") != std::string_view::npos;
    for (const char c : report) {
        if (c == '\r' && crlf) continue;
        if (c == '\n' && !crlf) other += '\r';
        other += c;
    }
    card_plan::Plan converted;
    fuzz::check(card_plan::parse_report(other, converted, err));
    fuzz::check(converted == plan);

    check_csv(plan);
    check_table(plan);
    check_headline(plan);
    return 0;
}
