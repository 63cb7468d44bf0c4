#include "card_frontend/pipeline.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <QLocale>
#include <QRegularExpression>

#include "platform/file_replace.h"

namespace mervak_win {

namespace {

const QString batch_file_name = QStringLiteral("temp.bat");
const QString viewer_command = QStringLiteral("notepad.exe out.txt");

// A card name is one word of at most 1023 characters; the engine itself takes longer ones, up to its
// word limit, but the window keeps to what a name is.
constexpr int longest_name = 1023;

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

// The engine reads numbers in the standard formatted-input form; we accept its plain decimal
// spelling only (no hexadecimal, infinity or nan, which nobody means in a money box).
bool is_decimal_number(const QString& text) {
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
    return number.match(text).hasMatch();
}

// The white space that the engine skips between items. Other blanks (a no-break space pasted with
// a number, say) are part of the item for the engine and spoil it.
bool is_engine_blank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

QString without_engine_blanks_around(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && is_engine_blank(text[begin])) ++begin;
    while (end > begin && is_engine_blank(text[end - 1])) --end;
    return text.mid(begin, end - begin);
}

// Whether the box's text can go to the engine as meant; if not, false with what is wrong in `err`, a
// phrase that follows the box's name ("is empty"). The engine skips blanks around an item, so they
// are allowed.
[[nodiscard]] bool goes_to_engine(const QString& raw, Box box, QString& err) {
    const auto wrong = [&err](const char* what) {
        err = QString::fromLatin1(what);
        return false;
    };
    const QString text = without_engine_blanks_around(raw);
    if (box == Box::name) {
        if (text.isEmpty()) return wrong("is empty");
        if (text.contains(QRegularExpression(QStringLiteral(R"(\s)")))) return wrong("has a space in it");
        if (text.toUtf8().size() > longest_name) return wrong("is too long");
        return true;
    }
    if (text.isEmpty()) return wrong("is empty");
    if (!is_decimal_number(text)) return wrong("does not hold a number");
    // Read with a decimal point, as the engine reads it, and not in the desktop's locale that the
    // window program runs in, which may want a decimal comma. Beyond the range of a double this
    // gives infinity; below it zero, as the engine reads it.
    const double value = QLocale::c().toDouble(text);
    if (!std::isfinite(value)) return wrong("holds a number that is too large");
    // -1 makes the engine print help into a console window nobody reads and wait for another answer.
    if (value == -1.0) return wrong("holds -1, which is not allowed");
    // The engine turns dollars into cents in extended precision (long double here); cents beyond
    // 32 bits would wrap around in the engine.
    if (box_text(box).money) {
        const long double cents = std::trunc(static_cast<long double>(value) * 100.0L);
        if (cents > std::numeric_limits<std::int32_t>::max() ||
            cents < std::numeric_limits<std::int32_t>::min())
            return wrong("holds an amount that is too large (at most 21474836.47 dollars)");
    }
    return true;
}

std::optional<InputProblem> check_box(BoxRef where, const QString& text) {
    QString wrong;
    if (goes_to_engine(text, where.box, wrong)) return std::nullopt;
    return InputProblem{where, QStringLiteral("%1 %2. Please type %3.")
                                   .arg(box_name(where), wrong, QLatin1String(box_text(where.box).expects))};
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

void add_line(std::string& bytes, const QString& text) {
    bytes += text.toStdString();
    bytes += "\r\n";
}

}  // namespace

std::optional<InputProblem> find_input_problem(const RunInput& input) {
    for (int row = 1; row <= card_row_count; ++row) {
        const CardRow& card = input.rows[static_cast<std::size_t>(row - 1)];
        if (!card.ticked) continue;
        const std::pair<Box, const QString*> boxes[] = {{Box::name, &card.name},
                                                        {Box::rate, &card.rate},
                                                        {Box::debt, &card.debt},
                                                        {Box::limit, &card.limit}};
        for (const auto& [box, text] : boxes)
            if (auto problem = check_box({row, box}, *text)) return problem;
    }
    // In the window's tab order: Payments, High_debts, High_priority.
    const std::pair<Box, const QString*> budget[] = {{Box::payments, &input.payments},
                                                     {Box::high_debts, &input.high_debts},
                                                     {Box::high_priority, &input.high_priority}};
    for (const auto& [box, text] : budget)
        if (auto problem = check_box({0, box}, *text)) return problem;
    return std::nullopt;
}

std::string answer_stream(const RunInput& input) {
    std::string bytes;
    int ticked = 0;
    for (const CardRow& card : input.rows) ticked += card.ticked ? 1 : 0;
    add_line(bytes, QString::number(ticked));
    for (const CardRow& card : input.rows) {
        if (!card.ticked) continue;
        for (const QString* text : {&card.name, &card.rate, &card.debt, &card.limit}) add_line(bytes, *text);
    }
    // The engine asks for the priority amount before the high-debt amount.
    for (const QString* text : {&input.payments, &input.high_priority, &input.high_debts})
        add_line(bytes, *text);
    return bytes;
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

void RunPipeline::run(const RunInput& input) {
    if (auto problem = find_input_problem(input)) {
        reporter_.report_input_problem(*problem);
        return;
    }
    window_kit::RunPlan plan;
    plan.lock_file = run_lock_file_name;
    plan.write_files = [answers = answer_stream(input)](std::string& err) {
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
