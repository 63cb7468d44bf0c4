#pragma once
// One run of a front-end in its working folder, the same for every window: take the folder's lock,
// write the run's files, start its commands one after another, each once the one before has ended
// well, and release the lock when the last has ended. The front-ends' runs share fixed file names
// in the folder, so the lock covers all of it, the viewer's command included, which ends once the
// viewer has been given a copy that no run writes (platform/viewer_copy.h). The started commands inherit the
// lock (platform/run_lock.h), so a window that dies during its run leaves the folder taken until its run's
// programs have ended. No window here: tests drive it with a recording launcher.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QString>

#include "window_kit/launcher.h"

namespace window_kit {

struct RunCommand {
    QString line;
    WindowStyle style = WindowStyle::normal;
    /// Called just before the command starts, once the one before it has ended well, with the lock
    /// still held: what the earlier commands wrote is complete and no other run can change it.
    std::function<void()> before_start;
};

struct RunPlan {
    std::filesystem::path lock_file;  // beside the working files
    /// Writes the run's files, with the lock held; false, with a sentence in `err`, when one could
    /// not be written.
    std::function<bool(std::string& err)> write_files;
    std::vector<RunCommand> commands;  // in order; each starts once the one before ended well
};

/// Where a run stopped.
enum class RunStop {
    folder_taken,         // a run of this window or another holds the folder: nothing was written
    lock_failed,          // the lock file could not be opened or locked: nothing was written
    file_not_written,     // a file could not be written: nothing was started
    command_not_started,  // `command` could not be started
    command_failed,       // `command` ended badly, or the launcher lost track of it
};

struct RunFailure {
    RunStop stop = RunStop::folder_taken;
    std::size_t command = 0;  // the command's index, for the last two
    QString reason;           // the lock's, the writer's or the launcher's sentence
};

class FolderRun {
public:
    /// Called once for every run that `start` started, on the user-interface thread, when the
    /// last command has ended well (`ended_well`) or the run has stopped (`failure`). The lock
    /// is already released then. Never called after the FolderRun is gone. A run that ended well
    /// may still have notices of its commands for the person in `failure.reason` (see
    /// Launcher::Finished); empty otherwise.
    using Ended = std::function<void(bool ended_well, const RunFailure& failure)>;

    explicit FolderRun(Launcher& launcher);
    ~FolderRun();
    FolderRun(const FolderRun&) = delete;
    FolderRun& operator=(const FolderRun&) = delete;

    /// Takes the lock, writes the files and starts the first command, then returns at once: true
    /// when the run is under way; otherwise false, with where and why in `failure`, and the lock
    /// is free again. A run of this FolderRun that is still under way holds the folder too.
    bool start(const RunPlan& plan, Ended ended, RunFailure& failure);

    /// True from a successful `start` until its run has ended.
    bool busy() const;

private:
    struct State;
    // Shared with the launcher's callbacks, which hold it weakly: a run that ends after the
    // window has gone then does nothing, and the commands' inherited lock keeps the folder.
    std::shared_ptr<State> state_;
};

}  // namespace window_kit
