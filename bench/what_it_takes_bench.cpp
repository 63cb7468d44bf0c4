// What the plan window's questions to the engine take on the largest plans the engine accepts, with
// the real batch runner and engine in a private folder, asked from an event loop that keeps
// turning (a timer every 10 ms stands in for the window's redraws):
//   - the payment that pays off six cards at the engine's largest debt and 29.99 % a year, typed
//     at $100 a month (a bisection of real runs up to the largest payment the engine holds);
//   - one what-if of $1 more a month on that plan once it pays off, and on the longest report the
//     engine writes for six cards (60,241 months, 31 MB).
// Run from the build's bin folder (runbat and mervak must lie beside this program):
//   what_it_takes_bench [RUNS]

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include "card_frontend/engine_run.h"
#include "card_frontend/plan_questions.h"

namespace {

std::string six_largest_cards(const std::string& payment) {
    std::string answers = "6\r\n";
    for (int card = 1; card <= 6; ++card)
        answers += "Card" + std::to_string(card) + "\r\n29.99\r\n21474836.47\r\n21474836.47\r\n";
    return answers + payment + "\r\n0\r\n0\r\n";
}

const char longest_report_answers[] =
    "6\nA\n0\n60241\n0\nB\n0\n60241\n0\nC\n0\n60241\n0\nD\n0\n60241\n0\nE\n0\n60241\n0\nF\n0\n60241\n0\n"
    "6.01\n0\n0\n";

struct Timing {
    double ms = 0;
    int turns = 0;  // timer ticks that the event loop ran meanwhile
    mervak_win::PlanAnswer answer;
};

// Asks one question and turns the event loop until it is answered.
Timing time_question(const std::function<void(mervak_win::PlanQuestions&)>& ask) {
    Timing timing;
    bool done = false;
    mervak_win::PlanQuestions questions(
        mervak_win::engine_run_maker(QCoreApplication::applicationDirPath().toStdU16String()),
        [&](const mervak_win::PlanAnswer& answer) {
            timing.answer = answer;
            done = true;
        });
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [&] { ++timing.turns; });
    ticks.start(10);
    QElapsedTimer clock;
    clock.start();
    ask(questions);
    while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    timing.ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    if (!timing.answer.answered) {
        std::fprintf(stderr, "what_it_takes_bench: %s\n", timing.answer.failure.c_str());
        std::exit(1);
    }
    return timing;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void report(const char* what, const std::vector<Timing>& timings, double goal_ms, const std::string& detail) {
    std::vector<double> ms;
    for (const Timing& timing : timings) ms.push_back(timing.ms);
    std::printf("%-44s median %8.1f ms, slowest %8.1f ms (goal < %.0f ms), %d timer turns meanwhile; %s\n",
                what, median(ms), *std::max_element(ms.begin(), ms.end()), goal_ms, timings.back().turns,
                detail.c_str());
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    // The interest of the month that fails, which the window has from the typed plan's report.
    const std::atomic<bool> never{false};
    mervak_win::EngineRunner runner(QCoreApplication::applicationDirPath().toStdU16String());
    card_plan::RunOutcome typed;
    std::string err;
    if (!runner.run(six_largest_cards("100"), never, typed, err)) {
        std::fprintf(stderr, "what_it_takes_bench: %s\n", err.c_str());
        return 1;
    }
    std::vector<Timing> searches;
    for (int run = 0; run < runs; ++run)
        searches.push_back(time_question([&](mervak_win::PlanQuestions& questions) {
            questions.ask_paying_payment(six_largest_cards("100"), 10000, typed.failing_interest);
        }));
    const card_plan::PayingPayment& found = searches.back().answer.paying;
    report("payment that pays off (six largest cards)", searches, 500,
           std::to_string(found.runs) + " engine runs, " + card_plan::paying_payment_sentence(found));

    const std::string paying = std::to_string(found.dollars);
    std::vector<Timing> what_ifs;
    for (int run = 0; run < runs; ++run)
        what_ifs.push_back(time_question([&](mervak_win::PlanQuestions& questions) {
            questions.ask_what_if(six_largest_cards(paying), found.dollars * 100, 1);
        }));
    report("what-if +$1 (six largest cards)", what_ifs, 100,
           std::to_string(what_ifs.back().answer.what_if.outcome.months) + " months");

    std::vector<Timing> longest;
    for (int run = 0; run < runs; ++run)
        longest.push_back(time_question([](mervak_win::PlanQuestions& questions) {
            questions.ask_what_if(longest_report_answers, 601, 1);
        }));
    report("what-if +$1 (longest report)", longest, 100,
           std::to_string(longest.back().answer.what_if.outcome.months) + " months");
    return 0;
}
