// Starting commands on Windows through the command interpreter, as the desktop's shell does. The
// start itself is the toolkit-free command start; here the run is watched with an event notifier
// on its process handle, so the user-interface thread never waits for it. "notepad.exe FILE" is
// given a copy of FILE, as off Windows.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <QStringList>
#include <QTimer>
#include <QWinEventNotifier>

#include "platform/command_start.h"
#include "platform/run_lock.h"
#include "platform/viewer_copy.h"
#include "window_kit/system_launcher.h"

namespace window_kit {
namespace {

// How often a batch run is looked at for the viewer its last line starts.
constexpr int viewer_look_ms = 200;

const std::wstring viewer_program = L"notepad.exe";

// The file of a command line "notepad.exe FILE", or nothing for another command line.
std::optional<QString> viewer_file(const QString& command_line) {
    const QStringList words = command_line.split(u' ', Qt::SkipEmptyParts);
    if (words.size() != 2 ||
        words[0].compare(QString::fromStdWString(viewer_program), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return words[1];
}

// Tells `finished` once, from the event loop, whichever of the run's end and its viewer comes first.
struct Watch {
    std::shared_ptr<platform::CommandRun> run;
    Launcher::Finished finished;
    QString notice;  // for the person once the run has ended well
    bool told = false;

    void tell(bool ended_well, const QString& failure) {
        if (told) return;
        told = true;
        if (finished) finished(ended_well, ended_well && failure.isEmpty() ? notice : failure);
    }
};

// Watches the run from the event loop: its end, and, with `look_for_viewer`, the viewer that a batch
// file's last line starts. The report is whole by then (the lines before it end the run on a lost
// one), so the run counts as ended well from that moment, as off Windows, where the runner ends
// once the viewer has its copy; the interpreter itself waits for the viewer to be closed.
void watch_run(QObject* context, const std::shared_ptr<Watch>& watch, bool look_for_viewer) {
    // Not owned by the launcher: the notifier and the run go when the run ends, whether or not the
    // launcher still exists.
    auto* notifier = new QWinEventNotifier(watch->run->process_handle());
    if (look_for_viewer) {
        auto* look = new QTimer(notifier);
        QObject::connect(look, &QTimer::timeout, context, [watch, look] {
            if (!watch->run->started_program(viewer_program)) return;
            look->stop();
            watch->tell(true, {});
        });
        look->start(viewer_look_ms);
    }
    QObject::connect(notifier, &QWinEventNotifier::activated, context, [watch](Qt::HANDLE) {
        std::wstring failure;
        const bool ended_well = watch->run->ended_well(failure);
        watch->tell(ended_well, QString::fromStdWString(failure));
    });
    QObject::connect(notifier, &QWinEventNotifier::activated, notifier, [notifier](Qt::HANDLE) {
        notifier->setEnabled(false);
        notifier->deleteLater();
    });
}

}  // namespace

SystemLauncher::SystemLauncher() : callbacks_(std::make_unique<QObject>()) {}

SystemLauncher::~SystemLauncher() = default;

bool SystemLauncher::start(const QString& command_line, WindowStyle style, const platform::RunLock* lock,
                           const Finished& finished, QString& err) {
    // The viewer is given a copy of its file of its own (platform/viewer_copy.h), started in the
    // copy's folder with the same command line, and holds nothing of the run: the run has ended once
    // it has started, and notes saved in the copy are never written over by a later run.
    std::filesystem::path folder;
    QString notice;
    const auto file = viewer_file(command_line);
    if (file) {
        std::filesystem::path shown;
        std::string copy_notice;
        if (std::string failure;
            !platform::copy_for_viewer(file->toStdWString(), shown, copy_notice, failure)) {
            err = QString::fromStdString(failure);
            return false;
        }
        notice = QString::fromStdString(copy_notice);
        if (notice.isEmpty()) folder = shown.parent_path();
    }
    std::optional<platform::CommandRun> started;
    std::wstring failure;
    void* inherited = folder.empty() && lock != nullptr && lock->held()
                          ? reinterpret_cast<void*>(lock->handle_for_child())
                          : nullptr;
    if (!platform::start_command(command_line.toStdWString(), style, folder, inherited, started, failure)) {
        err = QString::fromStdWString(failure);
        return false;
    }
    auto watch = std::make_shared<Watch>(
        Watch{std::make_shared<platform::CommandRun>(std::move(*started)), finished, notice, false});
    if (!folder.empty()) {
        QMetaObject::invokeMethod(
            callbacks_.get(), [watch] { watch->tell(true, {}); }, Qt::QueuedConnection);
        return true;
    }
    // Without a copy the viewer is given the working file itself, and the run holds the folder until
    // it has been closed; the notice, told then, says so.
    watch_run(callbacks_.get(), watch, !file);
    return true;
}

}  // namespace window_kit
