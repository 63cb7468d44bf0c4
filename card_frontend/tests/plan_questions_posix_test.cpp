// The plan window's questions on threads of their own, with the real batch runner and engine in a
// private folder: the answers, a newer question cancelling an older one, and failing runs.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <QDir>
#include <QFile>
#include <QTest>

#include "card_frontend/engine_run.h"
#include "card_frontend/plan_questions.h"
#include "card_frontend/plan_what_if.h"
#include "test_support/files.h"
#include "test_support/process.h"
#include "test_support/system.h"

using mervak_win::PlanAnswer;

namespace {

// Where the build puts the engine and the batch runner side by side.
std::filesystem::path suite_folder() { return std::filesystem::path(RUNBAT_PATH).parent_path(); }

std::string two_cards_paying(const std::string& payment) {
    return "2\r\nVisa\r\n18\r\n1000\r\n5000\r\nStore\r\n24\r\n300\r\n1000\r\n" + payment + "\r\n20\r\n30\r\n";
}

// The engine's own status for the two cards at `payment`, run here.
int engine_status(const std::string& payment) {
    return test_support::run_program(MERVAK_PATH, {}, two_cards_paying(payment)).status;
}

struct Answers {
    std::vector<PlanAnswer> given;
    std::function<void(const PlanAnswer&)> recorder() {
        return [this](const PlanAnswer& answer) { given.push_back(answer); };
    }
};

// A runner in a suite folder whose batch runner is a script saying `script`.
std::filesystem::path fake_suite(const test_support::ScratchDir& scratch, const std::string& script) {
    const auto folder = scratch.path() / "suite";
    std::filesystem::create_directories(folder);
    test_support::write_file(folder / "runbat", "#!/bin/sh\n" + script);
    std::filesystem::permissions(folder / "runbat", std::filesystem::perms::owner_all);
    return folder;
}

}  // namespace

class PlanQuestionsTest : public QObject {
    Q_OBJECT

private slots:
    // The search through the real runner and engine names a payment that the engine pays off at
    // and not a dollar below; the working folder's files stay as they were, no new one appears.
    void the_paying_payment_comes_from_the_engine_in_a_private_folder() {
        test_support::ScratchDir scratch;
        test_support::write_file(scratch / "temp.txt", "the window's own answers\r\n");
        const test_support::CurrentFolder folder(scratch.path());
        Answers answers;
        mervak_win::PlanQuestions questions(mervak_win::engine_run_maker(suite_folder()), answers.recorder());
        questions.ask_paying_payment(two_cards_paying("10"), 1000, std::nullopt);
        QVERIFY(questions.asking(PlanAnswer::Kind::paying_payment));
        QTRY_COMPARE_WITH_TIMEOUT(answers.given.size(), 1u, 30000);
        const PlanAnswer& answer = answers.given[0];
        QVERIFY2(answer.answered, answer.failure.c_str());
        QVERIFY(answer.paying.found);
        QCOMPARE(engine_status(std::to_string(answer.paying.dollars)), 0);
        QCOMPARE(engine_status(std::to_string(answer.paying.dollars - 1)), 1);
        QVERIFY(!questions.asking(PlanAnswer::Kind::paying_payment));
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(scratch.path()))
            names.push_back(entry.path().filename().string());
        QCOMPARE(names, std::vector<std::string>{"temp.txt"});
        QCOMPARE(test_support::read_file(scratch / "temp.txt"), std::string("the window's own answers\r\n"));
    }

    // Two what-ifs asked one after the other: only the second is answered, with the engine's
    // months for its payment; asking a what-if leaves a search under way alone.
    void a_newer_question_cancels_the_older_one() {
        Answers answers;
        mervak_win::PlanQuestions questions(mervak_win::engine_run_maker(suite_folder()), answers.recorder());
        questions.ask_paying_payment(two_cards_paying("10"), 1000, std::nullopt);
        questions.ask_what_if(two_cards_paying("200"), 20000, 1);
        questions.ask_what_if(two_cards_paying("200"), 20000, 100);
        QTRY_COMPARE_WITH_TIMEOUT(answers.given.size(), 2u, 30000);
        QTest::qWait(200);  // nothing more comes
        QCOMPARE(answers.given.size(), 2u);
        int what_ifs = 0;
        for (const PlanAnswer& answer : answers.given) {
            QVERIFY2(answer.answered, answer.failure.c_str());
            if (answer.kind != PlanAnswer::Kind::what_if) continue;
            ++what_ifs;
            QCOMPARE(answer.what_if.extra_dollars, 100);
            const auto engine = test_support::run_program(MERVAK_PATH, {}, two_cards_paying("300"));
            QVERIFY(engine.out.find("Sequence:" + std::to_string(answer.what_if.outcome.months) + "\n") !=
                    std::string::npos);
        }
        QCOMPARE(what_ifs, 1);
    }

    // An older question's run is told to stop as soon as a newer one is asked, and its answer,
    // had it come, is dropped.
    void the_older_questions_run_stops() {
        std::atomic<int> stopped{0};
        const mervak_win::RunMaker waiting = [&stopped](const std::atomic<bool>& cancelled,
                                                        card_plan::EngineRun& run, std::string&) {
            run = [&stopped, &cancelled](const std::string& answers, card_plan::RunOutcome& outcome,
                                         std::string& err) {
                const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                while (answers.find("wait") != std::string::npos &&
                       std::chrono::steady_clock::now() < until) {
                    if (cancelled.load()) {
                        ++stopped;
                        err = "cancelled";
                        return false;
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
                outcome.end = card_plan::RunOutcome::End::paid_off;
                outcome.months = 3;
                return true;
            };
            return true;
        };
        Answers answers;
        mervak_win::PlanQuestions questions(waiting, answers.recorder());
        questions.ask_what_if("wait\n200\n0\n0\n", 20000, 5);
        questions.ask_what_if("0\n200\n0\n0\n", 20000, 6);
        QTRY_COMPARE_WITH_TIMEOUT(answers.given.size(), 1u, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(stopped.load(), 1, 10000);
        QTest::qWait(50);
        QCOMPARE(answers.given.size(), 1u);
        QCOMPARE(answers.given[0].what_if.extra_dollars, 6);
        QCOMPARE(answers.given[0].what_if.outcome.months, 3u);

        // A new plan cancels what is asked: nothing is answered.
        questions.ask_what_if("wait\n200\n0\n0\n", 20000, 7);
        questions.cancel(PlanAnswer::Kind::what_if);
        QTRY_COMPARE_WITH_TIMEOUT(stopped.load(), 2, 10000);
        QTest::qWait(50);
        QCOMPARE(answers.given.size(), 1u);
    }

    // A run that fails is an answer with its reason, for the headline.
    void a_failing_run_gives_its_reason() {
        test_support::ScratchDir scratch;
        const struct {
            std::string script;
            std::string reason;
        } cases[] = {
            {"echo 'runbat: run.bat line 1: mervak.exe could not write its output (status 3)' >&2\nexit 3\n",
             "The planner's run failed: run.bat line 1: mervak.exe could not write its output (status 3)"},
            {"exit 1\n", "The planner's run failed (status 1)."},
            {"kill -9 $$\n", "The batch runner ended abnormally."},
        };
        for (const auto& c : cases) {
            Answers answers;
            mervak_win::PlanQuestions questions(mervak_win::engine_run_maker(fake_suite(scratch, c.script)),
                                                answers.recorder());
            questions.ask_what_if(two_cards_paying("200"), 20000, 100);
            QTRY_COMPARE_WITH_TIMEOUT(answers.given.size(), 1u, 10000);
            QVERIFY(!answers.given[0].answered);
            QCOMPARE(answers.given[0].failure, c.reason);
        }
        Answers answers;
        mervak_win::PlanQuestions questions(mervak_win::engine_run_maker(scratch.path() / "nowhere"),
                                            answers.recorder());
        questions.ask_paying_payment(two_cards_paying("10"), 1000, 2100);
        QTRY_COMPARE_WITH_TIMEOUT(answers.given.size(), 1u, 10000);
        QVERIFY(!answers.given[0].answered);
        QVERIFY2(answers.given[0].failure.find("batch runner") != std::string::npos,
                 answers.given[0].failure.c_str());
    }

    // Amounts beyond the engine's bounds are an outcome of their own, with the engine's sentence.
    void a_run_beyond_the_engines_bounds_says_so() {
        std::atomic<bool> never{false};
        mervak_win::EngineRunner runner(suite_folder());
        card_plan::RunOutcome outcome;
        std::string err;
        // 2^31 cents of debt do not fit the engine's 32 bits.
        QVERIFY2(runner.run("1\nBig\n10\n21474836.48\n0\n100\n0\n0\n", never, outcome, err), err.c_str());
        QCOMPARE(outcome.end, card_plan::RunOutcome::End::beyond_limits);
        QVERIFY2(outcome.why.find("does not fit in 32-bit cents") != std::string::npos, outcome.why.c_str());
    }

    // The lines under the headline follow the plan and the extra amount: a plan that never pays
    // off names its payment, an extra amount gives the what-if and its total debts, and a new plan
    // drops what was said of the old one.
    void the_lines_follow_the_plan_and_the_extra_amount() {
        const std::atomic<bool> never{false};
        mervak_win::EngineRunner runner(suite_folder());
        card_plan::RunOutcome hopeless;
        card_plan::RunOutcome paid;
        std::string err;
        QVERIFY2(runner.run(two_cards_paying("10"), never, hopeless, err), err.c_str());
        QVERIFY2(runner.run(two_cards_paying("200"), never, paid, err), err.c_str());
        const card_plan::PlanInputs inputs{
            {{{true, "Visa", "18", "1000", "5000"}, {true, "Store", "24", "300", "1000"}}}, "10", "20", "30"};
        mervak_win::PlanWhatIf what_if(mervak_win::engine_run_maker(suite_folder()));
        what_if.set_plan(hopeless, mervak_win::PlanSource{two_cards_paying("10"), inputs});
        QVERIFY(what_if.asking());
        QTRY_VERIFY_WITH_TIMEOUT(!what_if.asking(), 30000);
        QVERIFY2(what_if.lines().startsWith("It pays off from $"), qPrintable(what_if.lines()));

        card_plan::PlanInputs typed = inputs;
        typed.payments = "200";
        what_if.set_plan(paid, mervak_win::PlanSource{two_cards_paying("200"), typed});
        QCOMPARE(what_if.lines(), QString());
        what_if.set_extra(100);
        QTRY_VERIFY_WITH_TIMEOUT(!what_if.asking(), 30000);
        QVERIFY2(what_if.lines().startsWith("With $100 more a month: paid off in 5 months, 2 months sooner;"),
                 qPrintable(what_if.lines()));
        QCOMPARE(what_if.what_if_debts().size(), 5u);
        QCOMPARE(what_if.what_if_debts()[0], paid.total_debts[0]);  // the same first month's debt

        what_if.clear();
        QCOMPARE(what_if.lines(), QString());
        QVERIFY(what_if.what_if_debts().empty());
    }
};

QTEST_GUILESS_MAIN(PlanQuestionsTest)
#include "plan_questions_posix_test.moc"
