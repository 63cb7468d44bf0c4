#pragma once
// One run at a time in a working folder. The front-ends' runs share fixed file names there, so a
// second window's run in the same folder would write over the first one's files while they are in
// use. A run holds a lock on a small file beside its working files for as long as it goes on. The
// system releases the lock when the holder ends in any way, a kill included, so a lock is never
// left behind; the file itself stays, empty, and is harmless.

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
    bool try_take(const std::filesystem::path& file, std::string* err);

    /// After a failed `try_take`: whether the lock was held by another run.
    bool held_elsewhere() const { return held_elsewhere_; }

    bool held() const;
    void release();

private:
    long long handle_ = -1;  // a descriptor, or a Windows handle
    bool held_elsewhere_ = false;
};

}  // namespace platform
