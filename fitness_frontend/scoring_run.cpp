#include "fitness_frontend/scoring_run.h"

#include "fitness_frontend/files.h"
#include "platform/run_lock.h"

#include <memory>
#include <utility>

namespace vemo_gui {

bool start_scoring(const RunRequest& request, window_kit::Launcher& launcher,
                   window_kit::Launcher::Finished finished, std::string* err) {
    // Another run in this folder would have its files written over while it reads them, and its
    // user would be shown this run's report, or an empty one.
    auto lock = std::make_shared<platform::RunLock>();
    std::string lock_failure;
    if (!lock->try_take(run_lock_file_name, &lock_failure)) {
        if (err != nullptr)
            *err =
                lock->held_elsewhere()
                    ? "A scoring run is still going on in this folder, from this window or another one, and "
                      "it uses the same files. Please press the button again once its report has opened "
                      "(on Windows, once the report's Notepad window has been closed)."
                    : lock_failure + " No scoring run was started.";
        return false;
    }
    if (!write_batch_file(request.cap, {}, err) || !write_roster_file(request.roster, {}, err)) return false;
    // The report reaches the user through the viewer that the batch file opens; nothing comes
    // back here but whether the run could go through its lines. The lock goes with the callback:
    // released when the run has ended, or when the launcher forgets the run.
    const QString batch = QString::fromLatin1(batch_file_name);
    auto at_end = [lock, finished = std::move(finished)](const QString& failure) {
        lock->release();
        if (finished) finished(failure);
    };
    if (QString failed; !launcher.start(batch, platform::WindowStyle::hidden, std::move(at_end), &failed)) {
        if (err != nullptr) *err = QStringLiteral("Cannot start \"%1\": %2").arg(batch, failed).toStdString();
        return false;
    }
    return true;
}

}  // namespace vemo_gui
