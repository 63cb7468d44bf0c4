#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <system_error>

#include "platform/run_lock.h"

namespace platform {

namespace {

// Held through each start of a program by another thread, so that a release can wait them out.
// One start at a time: starts are rare and short, and a plain mutex cannot keep a release waiting
// behind an endless overlap of starts.
std::mutex& starts() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

ChildStart::ChildStart() { starts().lock(); }

ChildStart::~ChildStart() { starts().unlock(); }

bool RunLock::try_take(const std::filesystem::path& file, std::string& err) {
    release();
    held_elsewhere_ = false;
    // flock belongs to the open file, not to the process, so two locks taken in one process
    // exclude each other as two processes do, and a child that inherits the descriptor holds the
    // same lock. Close-on-exec: only the child that the launcher picks inherits it.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
        const int error = errno;
        err = "Cannot open the lock file \"" + file.string() +
              "\": " + std::generic_category().message(error) + ".";
        return false;
    }
    int locked;
    do locked = ::flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const int error = errno;
        ::close(fd);
        held_elsewhere_ = error == EWOULDBLOCK;
        err = held_elsewhere_
                  ? "Another run holds the lock file \"" + file.string() + "\"."
                  : "Cannot lock \"" + file.string() + "\": " + std::generic_category().message(error) + ".";
        return false;
    }
    handle_ = fd;
    return true;
}

bool RunLock::held() const { return handle_ >= 0; }

void RunLock::release() {
    if (handle_ >= 0) {
        // Closing, not unlocking: LOCK_UN would free the lock for the children that share it too.
        ::close(static_cast<int>(handle_));
        handle_ = -1;
        // A program that another thread is starting may have copied the descriptor before the
        // close: the lock is free once that program runs, and its close-on-exec copy is gone.
        const std::lock_guard<std::mutex> wait(starts());
    }
}

}  // namespace platform
