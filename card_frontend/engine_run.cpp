/*
 * Runs the engine through a private batch file in a temporary folder and turns how it ended into a
 * plan outcome. The folder and its batch file are made at a runner's first run and then kept. Each
 * run rewrites answers.txt and waits in `run_private_batch`. It then reads report.txt when the
 * plan is paid off or never pays off, or takes the engine's refusal sentence from prompts.txt when
 * the run went beyond bounds. Any other end gives false with a sentence in `err`.
 */
#include "card_frontend/engine_run.h"

#include <fstream>
#include <iterator>
#include <utility>

#include <QDir>
#include <QTemporaryDir>

#include "platform/file_replace.h"

namespace mervak_win {

namespace {

constexpr char batch_name[] = "run.bat";
constexpr char answers_name[] = "answers.txt";
constexpr char report_name[] = "report.txt";
constexpr char prompts_name[] = "prompts.txt";

// The batch file's statuses (private_batch_file).
constexpr int status_paid_off = 0;
constexpr int status_never_pays_off = 11;
constexpr int status_beyond_bounds = 12;

// The engine's last "mervak: ..." line among its questions: why it refused a run. The prompts file
// holds only the questions of one plan, so it is small.
std::string engine_sentence(const std::filesystem::path& prompts) {
    std::ifstream in(prompts, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string prefix = "mervak: ";
    // `rfind` picks the last "mervak: " so that only the final refusal counts. Without one, a
    // general sentence stands in.
    const std::size_t at = text.rfind(prefix);
    if (at == std::string::npos) return "the planner stopped the run at its bounds";
    std::string sentence = text.substr(at + prefix.size());
    while (!sentence.empty() && (sentence.back() == '\n' || sentence.back() == '\r')) sentence.pop_back();
    return sentence;
}

std::filesystem::path path_of(const QTemporaryDir& folder) {
    // Built from UTF-16 so that characters in the temporary path survive the conversion.
    return std::filesystem::path(folder.path().toStdU16String());
}

[[nodiscard]] bool read_outcome(const std::filesystem::path& report, card_plan::RunOutcome& outcome,
                                std::string& err) {
    card_plan::Plan plan;
    if (!card_plan::read_report(report, plan, err)) {
        err = "The planner's report could not be read: " + err;
        return false;
    }
    outcome = card_plan::outcome_of(plan);
    return true;
}

}  // namespace

std::string private_batch_file() {
    // Statuses of their own, as the batch runner ends with 1 and 2 for its own failures.
    return "mervak.exe <answers.txt >report.txt 2>prompts.txt\r\n"
           "if not errorlevel 0 exit /b 3\r\n"
           "if errorlevel 3 exit /b 3\r\n"
           "if errorlevel 2 exit /b 12\r\n"
           "if errorlevel 1 exit /b 11\r\n";
}

EngineRunner::EngineRunner(std::filesystem::path suite_folder) : suite_folder_(std::move(suite_folder)) {}

EngineRunner::~EngineRunner() = default;

bool EngineRunner::run(const std::string& answers, const std::atomic<bool>& cancelled,
                       card_plan::RunOutcome& outcome, std::string& err) {
    if (!folder_) {
        // Made only readable by us where the system allows it, and removed with the runner.
        folder_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/mervak_win-XXXXXX"));
        if (!folder_->isValid()) {
            err = "No private folder could be made for the planner's run: " +
                  folder_->errorString().toStdString();
            // Dropping the invalid folder makes the next run try to create one again.
            folder_.reset();
            return false;
        }
        if (!platform::replace_file(path_of(*folder_) / batch_name, private_batch_file(),
                                    platform::Whose::suite, err))
            return false;
    }
    const std::filesystem::path folder = path_of(*folder_);
    // The answers are rewritten on every run, while the batch file is written only once, with the
    // folder.
    if (!platform::replace_file(folder / answers_name, answers, platform::Whose::suite, err)) return false;
    BatchEnd end;
    if (!run_private_batch(folder, suite_folder_, cancelled, end, err)) return false;
    // A cancelled end is checked before the status, because the status means nothing then.
    if (end.cancelled) {
        err = "The question was replaced by a newer one.";
        return false;
    }
    switch (end.status) {
        case status_paid_off:
        case status_never_pays_off:
            return read_outcome(folder / report_name, outcome, err);
        case status_beyond_bounds:
            // The outcome is reset first so that only `end` and `why` carry this run's result.
            outcome = {};
            outcome.end = card_plan::RunOutcome::End::beyond_limits;
            outcome.why = engine_sentence(folder / prompts_name);
            return true;
        default:
            break;
    }
    // Status 3 (report lost) and any unexpected status land here. The batch runner's own words are
    // preferred when it gave some.
    err = end.messages.empty() ? "The planner's run failed (status " + std::to_string(end.status) + ")."
                               : "The planner's run failed: " + end.messages;
    return false;
}

}  // namespace mervak_win
