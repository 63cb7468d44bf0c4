/*
 * Runs a plan's commands one after another under a run lock. start takes the lock, writes the
 * plan's files and starts the first command. Each command's end starts the next, and the last
 * one's end or any failure finishes the run: busy is cleared, the lock is released and the ended
 * callback is called once. The launcher's callbacks hold only a weak pointer to the shared state.
 */
#include "window_kit/folder_run.h"

#include <utility>

#include "platform/run_lock.h"

namespace window_kit {

struct FolderRun::State : std::enable_shared_from_this<State> {
    explicit State(Launcher& launcher) : launcher(launcher) {}

    Launcher& launcher;
    platform::RunLock lock;
    std::vector<RunCommand> commands;
    Ended ended;
    QString notices;  // of the commands that ended well, for the end of the run
    bool busy = false;

    // Starts command `index`; false, with why in `failure`, when it could not be started.
    bool start_command(std::size_t index, RunFailure& failure) {
        // Weak, so a command that ends after the FolderRun is destroyed finds no state and does
        // nothing.
        const std::weak_ptr<State> weak = shared_from_this();
        if (commands[index].before_start) commands[index].before_start();
        QString err;
        if (launcher.start(
                commands[index].line, commands[index].style, &lock,
                [weak, index](bool ended_well, const QString& reason) {
                    if (const auto state = weak.lock()) state->command_ended(index, ended_well, reason);
                },
                err))
            return true;
        failure = {RunStop::command_not_started, index, err};
        return false;
    }

    void command_ended(std::size_t index, bool ended_well, const QString& reason) {
        // One failure ends the whole run. Later commands never start, and the notices gathered so
        // far are dropped.
        if (!ended_well) return finish(false, {RunStop::command_failed, index, reason});
        // Notices are joined by new lines: "A" then "B" gives "A\nB".
        if (!reason.isEmpty()) notices += (notices.isEmpty() ? QString() : QStringLiteral("\n")) + reason;
        // After the last command the run ends well, and the gathered notices travel as the reason.
        if (index + 1 == commands.size()) {
            RunFailure told;
            told.reason = notices;
            return finish(true, told);
        }
        if (RunFailure failure; !start_command(index + 1, failure)) finish(false, failure);
    }

    void finish(bool ended_well, const RunFailure& failure) {
        // Cleared before the callback runs, so that the callback can start a new run.
        busy = false;
        lock.release();
        // Moved out first: the callback may start the next run, which sets a new one.
        const Ended callback = std::move(ended);
        ended = nullptr;
        if (callback) callback(ended_well, failure);
    }
};

FolderRun::FolderRun(Launcher& launcher) : state_(std::make_shared<State>(launcher)) {}

FolderRun::~FolderRun() = default;

bool FolderRun::busy() const { return state_->busy; }

bool FolderRun::start(const RunPlan& plan, Ended ended, RunFailure& failure) {
    State& state = *state_;
    if (state.busy) {
        failure = {RunStop::folder_taken, 0, QStringLiteral("This window's run is still going on.")};
        return false;
    }
    if (std::string err; !state.lock.try_take(plan.lock_file, err)) {
        // Another holder of the lock counts as the folder being taken; any other lock error is its
        // own kind of stop.
        failure = {state.lock.held_elsewhere() ? RunStop::folder_taken : RunStop::lock_failed, 0,
                   QString::fromStdString(err)};
        return false;
    }
    if (std::string err; plan.write_files && !plan.write_files(err)) {
        state.lock.release();
        failure = {RunStop::file_not_written, 0, QString::fromStdString(err)};
        return false;
    }
    if (plan.commands.empty()) {
        state.lock.release();
        // Called before start returns, and busy is never set.
        if (ended) ended(true, {});  // nothing to wait for: the run has ended with its files
        return true;
    }
    state.commands = plan.commands;
    state.ended = std::move(ended);
    state.notices.clear();
    state.busy = true;
    // A first command that cannot start undoes the run without calling ended; the caller learns of
    // it from the return value.
    if (!state.start_command(0, failure)) {
        state.busy = false;
        state.ended = nullptr;
        state.lock.release();
        return false;
    }
    return true;
}

}  // namespace window_kit
