#include "card_frontend/pipeline.h"

#include <utility>

#include "platform/file_replace.h"

namespace mervak_win {

namespace {

const QString batch_file_name = QStringLiteral("temp.bat");
const QString viewer_command = QStringLiteral("notepad.exe out.txt");

struct BoxText {
    const char* label;    // how the window's user knows the box
    const char* expects;  // what it should hold, in the user's words
    bool money;           // dollars that the engine turns into 32-bit cents
};

BoxText box_text(Box box) {
    switch (box) {
        case Box::name:
            return {"card name", "the card's name as one word without spaces, for example Visa", false};
        case Box::rate:
            return {"interest rate", "the yearly interest rate in percent as a number, for example 9.2",
                    false};
        case Box::debt:
            return {"debt", "the amount owed in dollars as a number, for example 1500.00", true};
        case Box::limit:
            return {"charge limit",
                    "the most you can charge to the card in dollars as a number, for example 5000", true};
        case Box::payments:
            return {"Payment Per Month",
                    "the amount you pay each month in dollars as a number, for example 200", true};
        case Box::high_priority:
            return {
                "Amount for High Priority",
                "the part of the monthly payment kept for high-priority cards, in dollars, for example 20",
                true};
        case Box::high_debts:
            return {"Amount for High Debts",
                    "the part of the monthly payment kept for high debts, in dollars, for example 30", true};
    }
    return {"", "", false};
}

QString box_name(BoxRef where) {
    const BoxText text = box_text(where.box);
    if (where.row == 0) return QStringLiteral("The box \"%1\"").arg(QLatin1String(text.label));
    return QStringLiteral("Row %1, %2").arg(where.row).arg(QLatin1String(text.label));
}

card_plan::Entry entry_of(Box box) {
    if (box == Box::name) return card_plan::Entry::name;
    return box_text(box).money ? card_plan::Entry::dollars : card_plan::Entry::number;
}

std::optional<InputProblem> check_box(BoxRef where, const std::string& text) {
    std::string wrong;
    if (card_plan::goes_to_engine(text, entry_of(where.box), wrong)) return std::nullopt;
    return InputProblem{where, QStringLiteral("%1 %2. Please type %3.")
                                   .arg(box_name(where), QString::fromUtf8(wrong),
                                        QLatin1String(box_text(where.box).expects))};
}

// What the user is told when a run stops, by where it stopped.
QString failure_message(const window_kit::RunFailure& failure) {
    using window_kit::RunStop;
    switch (failure.stop) {
        case RunStop::folder_taken:
            // A run in this folder, from this window or another one, would have its files written
            // over while it reads them, and each window could show the other's plan.
            return QStringLiteral(
                "The payoff planner is still running in this folder, from this window or another one, and "
                "both runs would use the same files. Please click GO again once its report has opened (on "
                "Windows, once the report's Notepad window has been closed).");
        case RunStop::lock_failed:
        case RunStop::file_not_written:
            return failure.reason + QStringLiteral("\n\nNothing was run.");
        case RunStop::command_not_started:
            if (failure.command == 0)
                return QStringLiteral(
                           "The batch file \"%1\" that runs the payoff planner could not be started.\n\n%2")
                    .arg(batch_file_name, failure.reason);
            break;
        case RunStop::command_failed:
            // Status 3 or a death of the engine or the converter lands here too: the report is cut
            // or empty and is not shown as the plan.
            if (failure.command == 0)
                return QStringLiteral(
                           "Running the payoff planner through \"%1\" failed, so there is no new report to "
                           "show.\n\n%2")
                    .arg(batch_file_name, failure.reason);
            break;
    }
    // The viewer, which may also fail after it has started (no application for text files, say):
    // the user would otherwise click GO and see nothing at all.
    return QStringLiteral(
               "The report \"out.txt\" is ready, but the text viewer could not be opened to show it.\n\n%1")
        .arg(failure.reason);
}

FailedStep failed_step(const window_kit::RunFailure& failure) {
    using window_kit::RunStop;
    if (failure.stop == RunStop::command_failed || failure.stop == RunStop::command_not_started)
        if (failure.command > 0) return FailedStep::viewer;
    return failure.stop == RunStop::command_failed ? FailedStep::batch : FailedStep::start;
}

}  // namespace

std::optional<InputProblem> find_input_problem(const card_plan::PlanInputs& inputs) {
    for (int row = 1; row <= card_row_count; ++row) {
        const card_plan::CardRow& card = inputs.rows[static_cast<std::size_t>(row - 1)];
        if (!card.ticked) continue;
        const std::pair<Box, const std::string*> boxes[] = {{Box::name, &card.name},
                                                            {Box::rate, &card.rate},
                                                            {Box::debt, &card.debt},
                                                            {Box::limit, &card.limit}};
        for (const auto& [box, text] : boxes)
            if (auto problem = check_box({row, box}, *text)) return problem;
    }
    // In the window's tab order: Payments, High_debts, High_priority.
    const std::pair<Box, const std::string*> budget[] = {{Box::payments, &inputs.payments},
                                                         {Box::high_debts, &inputs.high_debts},
                                                         {Box::high_priority, &inputs.high_priority}};
    for (const auto& [box, text] : budget)
        if (auto problem = check_box({0, box}, *text)) return problem;
    return std::nullopt;
}

std::string batch_file() {
    // The command interpreter goes on after any status; these lines stop it where the report is
    // lost. A program that dies on Windows ends with a status such as 0xC0000005, which the
    // interpreter reads as a number below 0.
    const std::string stop_on_lost_output = "if errorlevel 3 exit /b 3\r\nif not errorlevel 0 exit /b 3\r\n";
    return "mervak.exe <temp.txt >temp2.txt\r\n" + stop_on_lost_output + "u2d.exe <temp2.txt >out.txt\r\n" +
           stop_on_lost_output;
}

bool write_whole_file(const std::filesystem::path& path, const std::string& bytes, std::string& err) {
    return platform::replace_file(path, bytes, platform::Whose::suite, err);
}

RunPipeline::RunPipeline(window_kit::Launcher& launcher, RunReporter& reporter)
    : reporter_(reporter), run_(launcher) {}

bool RunPipeline::busy() const { return run_.busy(); }

void RunPipeline::run(const card_plan::PlanInputs& inputs) {
    if (auto problem = find_input_problem(inputs)) {
        reporter_.report_input_problem(*problem);
        return;
    }
    window_kit::RunPlan plan;
    plan.lock_file = run_lock_file_name;
    plan.write_files = [answers = card_plan::answer_stream(inputs)](std::string& err) {
        // The batch file's redirections write the report files through their names; on Windows
        // (the command interpreter's) a link there would have them written elsewhere.
        return write_whole_file("temp.txt", answers, err) &&
               write_whole_file("temp.bat", batch_file(), err) &&
               platform::remove_shared_name("temp2.txt", err) && platform::remove_shared_name("out.txt", err);
    };
    // The reporter outlives the run's callbacks: the FolderRun, a member, never calls them once gone.
    RunReporter& reporter = reporter_;
    // The report is complete once the batch run has ended well, and no other run can rewrite it
    // while this one holds the folder: the moment to read it for the plan window.
    plan.commands = {
        {batch_file_name, platform::WindowStyle::minimized, {}},
        {viewer_command, platform::WindowStyle::normal, [&reporter] { reporter.report_ready(); }}};
    window_kit::RunFailure failure;
    if (!run_.start(
            plan,
            [&reporter](bool ended_well, const window_kit::RunFailure& why) {
                if (!ended_well)
                    reporter.report_run_failure(failure_message(why), failed_step(why));
                else if (!why.reason.isEmpty())
                    reporter.report_notice(why.reason);
            },
            failure))
        reporter.report_run_failure(failure_message(failure), failed_step(failure));
}

}  // namespace mervak_win
