// The private runs off Windows: our batch runner from the suite's folder, in a process group of
// its own so that a cancelled run is stopped with the engine it started.

#include <signal.h>
#include <unistd.h>

#include <QFileInfo>
#include <QProcess>

#include "card_frontend/engine_run.h"
#include "platform/run_lock.h"

namespace mervak_win {

namespace {

// How often a waiting run looks at its cancel flag: short against a person's typing.
constexpr int watch_ms = 20;

const QString runner_prefix = QStringLiteral("runbat: ");

std::string runner_messages(QProcess& process) {
    QStringList messages;
    for (const QString& line : QString::fromLocal8Bit(process.readAllStandardError()).split(u'\n'))
        if (line.startsWith(runner_prefix)) messages << line.mid(runner_prefix.size()).trimmed();
    return messages.join(u' ').toStdString();
}

}  // namespace

bool run_private_batch(const std::filesystem::path& folder, const std::filesystem::path& suite_folder,
                       const std::atomic<bool>& cancelled, BatchEnd& end, std::string& err) {
    end = {};
    const QString runner = QString::fromStdU16String((suite_folder / "runbat").u16string());
    if (!QFileInfo(runner).isExecutable()) {
        err = "The batch runner " + runner.toStdString() + " is missing or cannot be run.";
        return false;
    }
    QProcess process;
    process.setProgram(runner);
    process.setArguments({QStringLiteral("run.bat")});
    process.setWorkingDirectory(QString::fromStdU16String(folder.u16string()));
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    {
        // Until the runner runs it holds copies of the window's descriptors, the lock of a run of
        // GO included: a GO clicked just as that run ends must find the folder free.
        const platform::ChildStart starting;
        process.start();
        if (!process.waitForStarted()) {
            err = "The batch runner could not be started: " + process.errorString().toStdString();
            return false;
        }
    }
    const auto group = static_cast<pid_t>(process.processId());
    while (!process.waitForFinished(watch_ms)) {
        if (process.state() == QProcess::NotRunning) break;
        if (cancelled.load()) {
            ::kill(-group, SIGKILL);
            process.waitForFinished(-1);
            end.cancelled = true;
            return true;
        }
    }
    if (process.exitStatus() == QProcess::CrashExit) {
        err = "The batch runner ended abnormally.";
        return false;
    }
    end.status = process.exitCode();
    end.messages = runner_messages(process);
    return true;
}

}  // namespace mervak_win
