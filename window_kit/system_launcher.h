#pragma once
// The platform's own way of starting the command lines that the front-ends give: the command
// interpreter on Windows; elsewhere our batch runner for ".bat" files and the desktop's text viewer
// for "notepad.exe FILE". Each run is watched from the event loop, so nothing here blocks the
// user-interface thread, and every started process is reaped when it ends.

#include <memory>

#include <QObject>

#include "window_kit/launcher.h"

namespace window_kit {

class SystemLauncher final : public Launcher {
public:
    SystemLauncher();
    ~SystemLauncher() override;
    SystemLauncher(const SystemLauncher&) = delete;
    SystemLauncher& operator=(const SystemLauncher&) = delete;

    /// Needs a running Qt event loop for `finished` to be called. A launcher destroyed while a
    /// run is under way leaves that run going and never calls its `finished`.
    [[nodiscard]] bool start(const QString& command_line, WindowStyle style, const platform::RunLock* lock,
                             const Finished& finished, QString& err) override;

private:
    // Context of every callback into this launcher: destroying it with the launcher disconnects
    // runs that are still under way from callers that may be gone.
    std::unique_ptr<QObject> callbacks_;
};

}  // namespace window_kit
