// pipeline_files KIND COUNT SEED FOLDER: writes COUNT case folders into FOLDER, each with the
// working files that a front-end writes for one run, made by the front-ends' own code from inputs
// that a person might type (and some that no program should choke on).
//   cards:   case folders "card_NNNN" with "temp.txt" and "temp.bat" (mervak_win's GO)
//   rosters: case folders "roster_NNNN" with "vemo.txt" and "vemo_val.bat" (vemo_gui's Command1)
// The same SEED gives the same files, so a difference found once can be found again.
// pipeline_files plan-csv REPORT CSV: writes the CSV that mervak_win's plan window saves for the
// report file REPORT, with the window's own code, for the check that the CSV saved under Windows
// is the same (scripts/windows_desktop_check.sh).
// pipeline_files scores-csv REPORT ROSTER CSV: the same for the CSV that vemo_gui's scores window
// saves for the report file REPORT of the roster file ROSTER (vemo.txt).

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <QString>

#include "card_frontend/pipeline.h"
#include "card_plan/plan_export.h"
#include "card_plan/plan_report.h"
#include "fitness_scores/files.h"
#include "fitness_scores/report.h"
#include "fitness_scores/roster_csv.h"
#include "fitness_scores/scores_csv.h"
#include "platform/plain_file.h"

namespace {

using Random = std::mt19937;

int uniform(Random& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

bool chance(Random& random, int percent) { return uniform(random, 1, 100) <= percent; }

template <typename T>
const T& pick(Random& random, const std::vector<T>& items) {
    return items[static_cast<std::size_t>(uniform(random, 0, static_cast<int>(items.size()) - 1))];
}

// Dollars as a person types them: whole or with one or two decimals.
std::string dollars(Random& random, int low, int high) {
    std::string text = std::to_string(uniform(random, low, high));
    const int decimals = uniform(random, 0, 2);
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about "." + std::to_string(...).
    if (decimals > 0) text += '.';
    for (int i = 0; i < decimals; ++i) text += std::to_string(uniform(random, 0, 9));
    return text;
}

std::string rate(Random& random) {
    switch (uniform(random, 0, 5)) {
        case 0:
            return "0";
        case 1:
            return std::to_string(uniform(random, 1, 36));
        default:
            return std::to_string(uniform(random, 5, 29)) + "." + std::to_string(uniform(random, 0, 99));
    }
}

// Answers that the engine refuses, asks again for, or reads in its own way.
const std::vector<std::string> odd_answers = {"abc",         "-1",    "",   "1e30", "12x",  "-500",
                                              "99999999999", "0.005", "+7", ".5",   "1e-3", "-0"};

card_plan::PlanInputs card_input(Random& random, int kind) {
    static const std::vector<std::string> names = {"Visa",  "Store",    "Gas_Card", "US_Bank", "Amex",
                                                   "Card7", "Discover", "Ölkarte",  "X"};
    card_plan::PlanInputs input;
    const int ticked = uniform(random, 1, 6);
    std::vector<int> rows = {0, 1, 2, 3, 4, 5};
    std::shuffle(rows.begin(), rows.end(), random);
    int total_debt = 0;
    for (int i = 0; i < 6; ++i) {
        auto& row = input.rows[static_cast<std::size_t>(rows[static_cast<std::size_t>(i)])];
        row.ticked = i < ticked;
        const int debt = uniform(random, 0, 25000);
        total_debt += row.ticked ? debt : 0;
        row.name = pick(random, names);
        row.rate = rate(random);
        std::string debt_text = std::to_string(debt);
        if (chance(random, 50)) {
            debt_text += '.';
            debt_text += std::to_string(uniform(random, 10, 99));
        }
        row.debt = debt_text;
        row.limit = dollars(random, 0, 30000);
    }
    // From 3 % to 12 % of the debt a month pays off within a few years at ordinary rates; a few
    // dollars against thousands owed never does.
    const int monthly =
        kind == 1 ? uniform(random, 1, 40) : std::max(25, total_debt / 1000 * uniform(random, 30, 120));
    input.payments = std::to_string(monthly);
    input.high_priority = dollars(random, 0, monthly / 4);
    input.high_debts = dollars(random, 0, monthly / 4);
    if (kind == 2) {  // one odd answer somewhere
        const std::string odd = pick(random, odd_answers);
        auto& row = input.rows[static_cast<std::size_t>(rows[0])];
        switch (uniform(random, 0, 4)) {
            case 0:
                row.rate = odd;
                break;
            case 1:
                row.debt = odd;
                break;
            case 2:
                row.limit = odd;
                break;
            case 3:
                input.payments = odd;
                break;
            default:
                input.high_debts = odd;
                break;
        }
    }
    return input;
}

std::string roster_text(Random& random, int kind) {
    static const std::vector<std::string> names = {"Ted",     "Ann",         "Bo", "Quit",
                                                   "quitter", "Maria-Luisa", "Jo", "Zoë"};
    static const std::vector<std::string> sexes = {"M", "F", "m", "f", "Male", "X", "female"};
    std::string text;
    const int persons = uniform(random, 0, 12);
    for (int p = 0; p < persons; ++p) {
        std::vector<std::string> fields = {
            pick(random, names),
            std::to_string(chance(random, 10) ? uniform(random, -5, 130) : uniform(random, 17, 65)),
            pick(random, sexes),
            std::to_string(uniform(random, 0, 120)),
            std::to_string(uniform(random, 0, 120)),
            std::to_string(uniform(random, 7, 35)),
            std::to_string(chance(random, 10) ? uniform(random, 60, 200) : uniform(random, 0, 59)),
        };
        if (kind == 1 && p == persons - 1)  // a field that is not a number, or a roster cut short
            fields[static_cast<std::size_t>(uniform(random, 1, 6))] = pick(random, odd_answers);
        for (std::size_t f = 0; f < fields.size(); ++f)
            text += fields[f] + (f + 1 < fields.size() ? " " : "");
        text += chance(random, 80) ? "\r\n" : " ";
    }
    return text;
}

bool report(bool written, const std::string& failure) {
    if (written) return true;
    std::fprintf(stderr, "pipeline_files: %s\n", failure.c_str());
    return false;
}

// The month of today's date, as the plan window takes a run's month.
card_plan::CalendarMonth this_month() {
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    return {local->tm_year + 1900, local->tm_mon + 1};
}

// The plan window's CSV for a report file, run this month.
int plan_csv(const std::filesystem::path& report_path, const std::filesystem::path& csv_path) {
    card_plan::Plan plan;
    std::string failure;
    const bool ok = report(card_plan::read_report(report_path, plan, failure), failure) &&
                    report(card_plan::write_plan_csv(csv_path, plan, failure, this_month()), failure);
    return ok ? 0 : 1;
}

// The scores window's CSV for a report file and the roster file that was scored.
int scores_csv(const std::filesystem::path& report_path, const std::filesystem::path& roster_path,
               const std::filesystem::path& csv_path) {
    fitness_scores::Report scores;
    std::optional<std::string> roster;
    std::string failure;
    bool ok = report(fitness_scores::read_report(report_path, scores, failure), failure) &&
              report(platform::read_small_file(roster_path, fitness_scores::roster_csv_size_limit, &roster,
                                               failure),
                     failure);
    if (ok && !roster) ok = report(false, "there is no roster file " + roster_path.string());
    ok = ok && report(fitness_scores::write_scores_csv(csv_path, scores,
                                                       fitness_scores::roster_persons(*roster), failure),
                      failure);
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "plan-csv") return plan_csv(argv[2], argv[3]);
    if (argc == 5 && std::string(argv[1]) == "scores-csv") return scores_csv(argv[2], argv[3], argv[4]);
    if (argc != 5) {
        std::fputs(
            "usage: pipeline_files cards|rosters COUNT SEED FOLDER\n"
            "       pipeline_files plan-csv REPORT CSV\n"
            "       pipeline_files scores-csv REPORT ROSTER CSV\n",
            stderr);
        return 2;
    }
    const std::string kind = argv[1];
    const int count = std::atoi(argv[2]);
    Random random(static_cast<Random::result_type>(std::strtoul(argv[3], nullptr, 10)));
    const std::filesystem::path folder = argv[4];
    if ((kind != "cards" && kind != "rosters") || count <= 0) {
        std::fputs("pipeline_files: KIND is cards or rosters, COUNT a positive number\n", stderr);
        return 2;
    }
    for (int i = 1; i <= count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "%s_%04d", kind == "cards" ? "card" : "roster", i);
        const auto dir = folder / name;
        std::filesystem::create_directories(dir);
        // Every fourth case never pays off or has a bad field; every fourth has an odd answer.
        const int variant = i % 4 == 1 ? 1 : i % 4 == 2 ? 2 : 0;
        bool ok = true;
        if (kind == "cards") {
            const card_plan::PlanInputs input = card_input(random, variant);
            std::string failure;
            ok = report(
                     mervak_win::write_whole_file(dir / "temp.txt", card_plan::answer_stream(input), failure),
                     failure) &&
                 report(mervak_win::write_whole_file(dir / "temp.bat", mervak_win::batch_file(), failure),
                        failure);
        } else {
            std::string failure;
            ok = report(fitness_scores::write_roster_file(roster_text(random, variant), dir, failure),
                        failure) &&
                 report(fitness_scores::write_batch_file(chance(random, 50), dir, failure), failure);
        }
        if (!ok) return 1;
    }
    return 0;
}
