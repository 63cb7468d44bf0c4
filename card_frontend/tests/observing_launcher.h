#pragma once
// The real launcher, noting when each command it started has ended, so that a test of a whole run
// ends only after every process the run caused.

#include <QString>
#include <QStringList>

#include "window_kit/system_launcher.h"

namespace mervak_win::tests {

class ObservingLauncher final : public window_kit::Launcher {
public:
    [[nodiscard]] bool start(const QString& command_line, platform::WindowStyle style,
                             const platform::RunLock* lock, const Finished& finished, QString& err) override {
        return real_.start(
            command_line, style, lock,
            [this, command_line, finished](bool ended_well, const QString& failure) {
                ended << command_line;
                if (finished) finished(ended_well, failure);
            },
            err);
    }

    QStringList ended;  // the command lines, in the order they ended

private:
    window_kit::SystemLauncher real_;
};

}  // namespace mervak_win::tests
