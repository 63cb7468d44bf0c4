// Starting commands on Windows through the command interpreter, as the desktop's shell does. The
// start itself is the toolkit-free command start; here the run is watched with an event notifier
// on its process handle, so the user-interface thread never waits for it.

#include <memory>
#include <string>
#include <utility>

#include <QWinEventNotifier>

#include "platform/command_start.h"
#include "platform/run_lock.h"
#include "window_kit/system_launcher.h"

namespace window_kit {

SystemLauncher::SystemLauncher() : callbacks_(std::make_unique<QObject>()) {}

SystemLauncher::~SystemLauncher() = default;

bool SystemLauncher::start(const QString& command_line, WindowStyle style, const platform::RunLock* lock,
                           const Finished& finished, QString& err) {
    std::optional<platform::CommandRun> started;
    std::wstring failure;
    void* inherited =
        lock != nullptr && lock->held() ? reinterpret_cast<void*>(lock->handle_for_child()) : nullptr;
    if (!platform::start_command(command_line.toStdWString(), style, {}, inherited, started, failure)) {
        err = QString::fromStdWString(failure);
        return false;
    }

    // Shared by both callbacks below and closed with the last of them, after the end was read.
    auto run = std::make_shared<platform::CommandRun>(std::move(*started));
    // Not owned by the launcher: the notifier and the run go when the run ends, whether or not
    // the launcher still exists.
    auto* notifier = new QWinEventNotifier(run->process_handle());
    QObject::connect(notifier, &QWinEventNotifier::activated, callbacks_.get(), [run, finished](Qt::HANDLE) {
        if (finished) {
            std::wstring failure;
            const bool ended_well = run->ended_well(failure);
            finished(ended_well, QString::fromStdWString(failure));
        }
    });
    QObject::connect(notifier, &QWinEventNotifier::activated, notifier, [notifier, run](Qt::HANDLE) {
        notifier->setEnabled(false);
        notifier->deleteLater();
    });
    return true;
}

}  // namespace window_kit
