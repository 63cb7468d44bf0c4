// The plan window's reader of the engine's report: any bytes are read or refused with a sentence
// naming the line, the same from a file cut into pieces of any size as from memory, a report read
// with line feeds reads the same with CR LF, and what it reads goes into the CSV, the table and
// the headline.

#include <filesystem>
#include <string>
#include <string_view>

#include "card_plan/plan_export.h"
#include "card_plan/plan_report.h"
#include "fuzz/input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view report(reinterpret_cast<const char*>(data), size);
    mervak_win::Plan plan;
    std::string err;
    const bool parsed = mervak_win::parse_report(report, plan, err);

    // The file's reading takes the same bytes piece by piece, the pieces' size chosen by the input.
    fuzz::write_scratch_file("out.txt", report);
    mervak_win::Plan from_file;
    std::string file_err;
    const std::filesystem::path file = fuzz::scratch_folder() / "out.txt";
    const bool read = mervak_win::read_report_in_pieces(file, 1 + size % 61, from_file, file_err);
    fuzz::check(read == parsed);
    if (read)
        fuzz::check(from_file == plan);
    else
        fuzz::check(file_err ==
                    "The report \"" + file.string() + "\" is not as the planner writes it: " + err);

    if (!parsed) {
        fuzz::check(err.rfind("line ", 0) == 0 && err.back() == '.');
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
    mervak_win::Plan converted;
    fuzz::check(mervak_win::parse_report(other, converted, err));
    fuzz::check(converted == plan);

    const std::string csv = mervak_win::plan_csv(plan);
    fuzz::check(csv.size() >= plan.lines.size());
    const platform::ResultsTable table = mervak_win::plan_table(plan);
    fuzz::check(!table.tab_separated(table.all_rows(), 0, table.column_count()).empty());
    mervak_win::PlanSummary summary;
    if (mervak_win::summarize(plan, summary, err))
        fuzz::check(!mervak_win::plan_headline(plan, summary).empty());
    return 0;
}
