#pragma once
// One run at a time in a working folder. The front-ends' runs share fixed file names there, so a
// second window's run in the same folder would write over the first one's files while they are in
// use. A run holds a lock on a small file beside its working files for as long as it goes on.
//
// The lock belongs to the run, not only to the window that started it: the window hands it down
// to the commands it starts (`handle_for_child`), and it is free again only once the window has
// released it and the last process that inherited it has ended. A window killed during its run
// thus leaves the folder taken until that run's programs are done, and no later run can mix its
// files with theirs. The system releases the lock when its last holder ends in any way, a kill
// included, so a lock is never left behind; the file itself stays, empty, and is harmless.
//
// POSIX: flock on a descriptor opened close-on-exec; the launcher clears close-on-exec in the one
// child that must inherit it. Windows: the file opened without sharing, so that any open handle to
// it, inherited ones included, keeps every other open out.

#include <filesystem>
#include <string>

namespace platform {

class RunLock {
public:
    RunLock() = default;
    ~RunLock() { release(); }
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;

    /// Takes the lock on `file` (created when missing) without waiting. False when another
    /// process or another RunLock holds it (`held_elsewhere()` then says so) or when the file
    /// cannot be created or locked; `err` receives a sentence naming the file and the reason.
    [[nodiscard]] bool try_take(const std::filesystem::path& file, std::string& err);

    /// After a failed `try_take`: whether the lock was held by another run.
    bool held_elsewhere() const { return held_elsewhere_; }

    bool held() const;

    /// Gives up this holder's share of the lock; processes that inherited it keep it until they end.
    /// Waits for the programs that other threads are starting meanwhile (ChildStart) to run.
    void release();

    /// While held: the descriptor (POSIX) or handle (Windows) that a started command inherits to
    /// hold the lock with this program, -1 otherwise.
    long long handle_for_child() const { return handle_; }

private:
    long long handle_ = -1;  // a descriptor, or a Windows handle
    bool held_elsewhere_ = false;
};

/// Held by a thread of this program from just before it starts a program until that program runs
/// (off Windows: until its exec has happened). Off Windows the new process holds a copy of every
/// descriptor of ours until then, a lock's close-on-exec one included, so a lock released by
/// another thread meanwhile would stay taken a moment longer, and a run started at once refused as
/// if another run held the folder. `RunLock::release` waits for the starts under way instead. On
/// Windows a started program inherits only the handles its start lists, so there is nothing to wait
/// for. Starts on the thread that releases the lock need none; that thread must never release a
/// lock while it holds one.
class ChildStart {
public:
    ChildStart();
    ~ChildStart();
    ChildStart(const ChildStart&) = delete;
    ChildStart& operator=(const ChildStart&) = delete;
};

}  // namespace platform
