// The scores window's reader of the scorer's report: any bytes are read or refused with a sentence
// naming a line of the input (or the place after its last), the same from a file as from memory; a
// report it takes prints back to the same bytes with CR LF line ends, and goes into the CSV.

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>

#include "fitness_scores/report.h"
#include "fitness_scores/scores_csv.h"
#include "fuzz/input.h"

namespace {

// The line number that a refusal names.
std::size_t line_named(const std::string& err) {
    fuzz::check(err.rfind("line ", 0) == 0 && err.back() == '.');
    std::size_t number = 0;
    for (std::size_t at = 5; at < err.size() && err[at] >= '0' && err[at] <= '9'; ++at)
        number = number * 10 + static_cast<std::size_t>(err[at] - '0');
    return number;
}

std::string with_crlf(std::string_view text) {
    std::string converted;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\n' && (at == 0 || text[at - 1] != '\r')) converted += '\r';
        converted += text[at];
    }
    return converted;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fitness_scores::Report report;
    std::string err;
    const bool parsed = fitness_scores::parse_report(bytes, report, err);

    fuzz::write_scratch_file("output.txt", bytes);
    fitness_scores::Report from_file;
    std::string file_err;
    const std::filesystem::path file = fuzz::scratch_folder() / "output.txt";
    fuzz::check(fitness_scores::read_report(file, from_file, file_err) == parsed);

    if (!parsed) {
        const std::size_t lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) +
                                  (bytes.empty() || bytes.back() == '\n' ? 0 : 1);
        const std::size_t named = line_named(err);
        fuzz::check(named >= 1 && named <= lines + 1);
        fuzz::check(file_err ==
                    "The report \"" + file.string() + "\" is not as the scorer writes it: " + err);
        return 0;
    }
    fuzz::check(from_file == report);
    const std::string text = fitness_scores::report_text(report);
    fuzz::check(text == with_crlf(bytes));
    fitness_scores::Report again;
    fuzz::check(fitness_scores::parse_report(text, again, err) && again == report);

    fuzz::check(report.average.has_value() == (report.scored_count() > 0) ||
                (report.stop && report.stop->reason == "vemo: out of memory"));
    const std::string csv = fitness_scores::scores_csv(report, {});
    const std::size_t rows = static_cast<std::size_t>(std::count(csv.begin(), csv.end(), '\n'));
    fuzz::check(rows == 1 + report.persons.size() + (report.stop ? 1 : 0));
    return 0;
}
