// Starting commands on Windows through the command interpreter, as the desktop's shell does. The
// start itself is the toolkit-free command start; here the run is watched with an event notifier
// on its process handle, so the user-interface thread never waits for it.

#include "window_kit/system_launcher.h"

#include "platform/command_start.h"

#include <QWinEventNotifier>

#include <memory>
#include <string>
#include <utility>

namespace window_kit {

SystemLauncher::SystemLauncher() : callbacks_(std::make_unique<QObject>()) {}

SystemLauncher::~SystemLauncher() = default;

QString SystemLauncher::start(const QString& command_line, WindowStyle style, Finished finished) {
    platform::CommandStart start = platform::start_command(command_line.toStdWString(), style);
    if (!start.run)
        return QString::fromStdWString(start.failure);

    // Shared by both callbacks below and closed with the last of them, after the end was read.
    auto run = std::make_shared<platform::CommandRun>(std::move(*start.run));
    // Not owned by the launcher: the notifier and the run go when the run ends, whether or not
    // the launcher still exists.
    auto* notifier = new QWinEventNotifier(run->process_handle());
    QObject::connect(notifier, &QWinEventNotifier::activated, callbacks_.get(), [run, finished](Qt::HANDLE) {
        if (finished)
            finished(QString::fromStdWString(run->failure().value_or(std::wstring())));
    });
    QObject::connect(notifier, &QWinEventNotifier::activated, notifier, [notifier, run](Qt::HANDLE) {
        notifier->setEnabled(false);
        notifier->deleteLater();
    });
    return {};
}

}  // namespace window_kit
