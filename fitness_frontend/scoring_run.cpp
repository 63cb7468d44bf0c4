#include "fitness_frontend/scoring_run.h"

#include <utility>

#include "fitness_scores/files.h"

namespace vemo_gui {

bool ScoringRun::start(const RunRequest& request, Ended ended, std::string& err) {
    window_kit::RunPlan plan;
    plan.lock_file = run_lock_file_name;
    plan.write_files = [&request](std::string& failure) {
        return fitness_scores::write_batch_file(request.cap, {}, failure) &&
               fitness_scores::write_roster_file(request.roster, {}, failure) &&
               fitness_scores::free_report_name({}, failure);
    };
    const QString batch = QString::fromLatin1(fitness_scores::batch_file_name);
    plan.commands = {{batch, platform::WindowStyle::hidden, {}}};
    // The report reaches the user through the viewer that the batch file opens, and through the
    // scores window, which reads it once the run has ended well.
    auto told = [ended = std::move(ended)](bool ended_well, const window_kit::RunFailure& failure) {
        if (ended) ended(ended_well, failure.reason);
    };
    window_kit::RunFailure failure;
    if (run_.start(plan, std::move(told), failure)) return true;
    switch (failure.stop) {
        case window_kit::RunStop::folder_taken:
            // Another run in this folder would have its files written over while it reads them,
            // and its user would be shown this run's report, or an empty one.
            err =
                "A scoring run is still going on in this folder, from this window or another one, and it "
                "uses the same files. Please press the button again once its report has opened (on "
                "Windows, once the report's Notepad window has been closed).";
            break;
        case window_kit::RunStop::lock_failed:
            err = failure.reason.toStdString() + " No scoring run was started.";
            break;
        case window_kit::RunStop::file_not_written:
            err = failure.reason.toStdString();
            break;
        case window_kit::RunStop::command_not_started:
        case window_kit::RunStop::command_failed:
            err = QStringLiteral("Cannot start \"%1\": %2").arg(batch, failure.reason).toStdString();
            break;
    }
    return false;
}

}  // namespace vemo_gui
