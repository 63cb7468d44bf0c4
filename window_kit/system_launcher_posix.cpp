// Starting commands off Windows, where there is no command interpreter for our ".bat" files and no
// notepad: a ".bat" file runs through the suite's batch runner `runbat`, which lives beside the
// running program, and "notepad.exe FILE" opens a copy of FILE with the desktop's default
// application, both handed over as runbat hands them (platform/viewer_copy.h). Nothing else is
// started, so a command line can never reach a shell.
//
// Window styles have no visible effect here: the runner and the console programs it starts have no
// window of their own, and the viewer's window is placed by the desktop.

#include <fcntl.h>

#include <memory>
#include <string>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "platform/run_lock.h"
#include "platform/viewer_copy.h"
#include "window_kit/system_launcher.h"

namespace window_kit {
namespace {

// The runner starts its own messages with this; the programs it runs share its standard error
// (the card engine writes its questions there), and only the runner's lines say why a run failed.
const QString runner_prefix = QStringLiteral("runbat: ");

struct Plan {
    QString program;  // absolute path
    QStringList arguments;
    bool is_viewer = false;
    QString file;    // the batch file or the file to view, as the caller wrote it
    QString notice;  // for the person once the command has ended well
};

// Fills `plan` for a command line that can be run here; false, with why in `err`, when it cannot be.
// The viewer's copy of its file is made here, while the caller's run still holds the folder.
[[nodiscard]] bool make_plan(const QString& command_line, Plan& plan, QString& err) {
    const QStringList words = QProcess::splitCommand(command_line);
    if (words.size() == 1 && words[0].endsWith(QStringLiteral(".bat"), Qt::CaseInsensitive)) {
        plan.file = words[0];
        if (!QFileInfo(plan.file).isFile()) {
            err = QStringLiteral("The batch file \"%1\" does not exist in %2.")
                      .arg(plan.file, QDir::toNativeSeparators(QDir::currentPath()));
            return false;
        }
        plan.program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("runbat"));
        if (!QFileInfo(plan.program).isExecutable()) {
            err = QStringLiteral("The batch runner %1 is missing or cannot be run.")
                      .arg(QDir::toNativeSeparators(plan.program));
            return false;
        }
        plan.arguments = {plan.file};
        return true;
    }
    if (words.size() == 2 && words[0].compare(QStringLiteral("notepad.exe"), Qt::CaseInsensitive) == 0) {
        plan.file = words[1];
        plan.is_viewer = true;
        platform::ViewerHandOver hand_over;
        if (std::string reason; !platform::hand_to_viewer(plan.file.toStdString(), hand_over, reason)) {
            err = QStringLiteral("The text viewer cannot open \"%1\": %2")
                      .arg(plan.file, QString::fromStdString(reason));
            return false;
        }
        plan.program = QString::fromStdString(hand_over.viewer);
        // Without a copy the viewer is given the working file itself: the run holds the folder until
        // xdg-open has ended, and the notice, told when it has, says what the person can do.
        plan.notice = QString::fromStdString(hand_over.notice);
        // Absolute, so never taken for an option.
        plan.arguments = {QString::fromStdString(hand_over.shown.string())};
        return true;
    }
    err = QStringLiteral(
              "\"%1\" cannot be started here: only a batch file (NAME.bat) or "
              "\"notepad.exe FILE\" can be.")
              .arg(command_line);
    return false;
}

QString what(const Plan& plan) {
    return plan.is_viewer ? QStringLiteral("The text viewer (xdg-open)") : QStringLiteral("The batch runner");
}

// True for a run that ended well, with what the person should still be told, if anything, in
// `message`; otherwise false with the failure sentence in `message`.
bool describe_end(const Plan& plan, QProcess& process, int exit_code, QProcess::ExitStatus status,
                  QString& message) {
    const QString output = QString::fromLocal8Bit(process.readAllStandardError());
    if (status == QProcess::CrashExit) {
        message = QStringLiteral("%1 ended abnormally while running \"%2\".").arg(what(plan), plan.file);
        return false;
    }
    if (exit_code == 0) {
        // The runner's notes on a run that went through (a report shown without its copy).
        message = plan.notice;
        for (const QString& line : output.split(u'\n'))
            if (line.startsWith(runner_prefix))
                message += (message.isEmpty() ? QString() : QStringLiteral("\n")) +
                           line.mid(runner_prefix.size()).trimmed();
        return true;
    }
    if (plan.is_viewer) {  // its own complaint went to our standard error
        message = QStringLiteral("The text viewer could not open \"%1\": xdg-open ended with status %2.")
                      .arg(plan.file)
                      .arg(exit_code);
        return false;
    }
    QStringList messages;
    for (const QString& line : output.split(u'\n'))
        if (line.startsWith(runner_prefix)) messages << line.mid(runner_prefix.size()).trimmed();
    message = messages.isEmpty()
                  ? QStringLiteral("The batch runner ended with status %1 while running \"%2\".")
                        .arg(exit_code)
                        .arg(plan.file)
                  : messages.join(u'\n');
    return false;
}

// The child's program, arguments and standard streams, and the one descriptor it inherits.
void set_up(QProcess& process, const Plan& plan, WindowStyle style, const platform::RunLock* lock) {
    process.setProgram(plan.program);
    process.setArguments(plan.arguments);
    // The batch files redirect what the programs need; nothing may wait for a keyboard here.
    process.setStandardInputFile(QProcess::nullDevice());
    if (plan.is_viewer) {
        // xdg-open may hand the file to an application that lives on after xdg-open ends. A pipe
        // of ours as its standard error would close under it once the run is forgotten or this
        // program ends, and its next warning would kill it.
        process.setProcessChannelMode(QProcess::ForwardedChannels);
    } else if (style == WindowStyle::hidden) {
        // A hidden window is a console nobody sees: what the programs print there (the scorer's
        // prompts) must not end up in the terminal that started the window program.
        process.setStandardOutputFile(QProcess::nullDevice());
    } else {
        process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    }
    if (lock != nullptr && lock->held() && !plan.is_viewer) {
        // The one descriptor that this child inherits besides its standard ones: the run's lock,
        // which the batch runner hands on to the programs it runs and keeps from the viewer.
        const int fd = static_cast<int>(lock->handle_for_child());
        process.setChildProcessModifier([fd] { ::fcntl(fd, F_SETFD, 0); });
    }
}

}  // namespace

SystemLauncher::SystemLauncher() : callbacks_(std::make_unique<QObject>()) {}

SystemLauncher::~SystemLauncher() = default;

bool SystemLauncher::start(const QString& command_line, WindowStyle style, const platform::RunLock* lock,
                           const Finished& finished, QString& err) {
    Plan plan;
    if (!make_plan(command_line, plan, err)) return false;

    // Not owned by the launcher: a run outlives a launcher destroyed meanwhile, and the process
    // object deletes itself once the child has ended and been reaped.
    auto* process = new QProcess;
    set_up(*process, plan, style, lock);
    process->start();
    if (process->state() == QProcess::NotRunning) {
        err = QStringLiteral("%1 could not be started: %2").arg(what(plan), process->errorString());
        delete process;
        return false;
    }

    // Whichever comes first of the run's end and a failure of its handling ends the run for the
    // caller, once: a window waiting for a run that nobody watches any more would wait forever.
    auto reported = std::make_shared<bool>(false);
    auto report = [reported, finished](bool ended_well, const QString& failure) {
        if (*reported) return;
        *reported = true;
        if (finished) finished(ended_well, failure);
    };
    // Connected after start(): a failure that start() reports at once is handled above; one
    // reported later from the event loop arrives here. A crash is followed by `finished`.
    QObject::connect(
        process, &QProcess::errorOccurred, callbacks_.get(),
        [plan, process, report](QProcess::ProcessError error) {
            if (error == QProcess::Crashed) return;
            report(false,
                   error == QProcess::FailedToStart
                       ? QStringLiteral("%1 could not be started: %2").arg(what(plan), process->errorString())
                       : QStringLiteral("%1 could not be watched while running \"%2\": %3")
                             .arg(what(plan), plan.file, process->errorString()));
        });
    QObject::connect(process, &QProcess::finished, callbacks_.get(),
                     [plan, process, report](int exit_code, QProcess::ExitStatus status) {
                         QString message;
                         const bool ended_well = describe_end(plan, *process, exit_code, status, message);
                         report(ended_well, message);
                     });
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    QObject::connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) process->deleteLater();
    });
    return true;
}

}  // namespace window_kit
