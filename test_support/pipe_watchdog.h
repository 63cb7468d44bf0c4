#pragma once
// For tests that a named pipe never blocks the code under test (POSIX only): if the test has not
// finished within its time, the watchdog plays the pipe's other side to its end, so that a reader
// stuck in open() or read() comes back and the test fails instead of hanging.

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace test_support {

class PipeWatchdog {
public:
    /// Watches the pipe `path`. With `hold_writer`, it also opens the pipe's writing end now and
    /// keeps it open without writing, as a program that never writes would.
    PipeWatchdog(const std::filesystem::path& path, bool hold_writer,
                 std::chrono::seconds time = std::chrono::seconds(10))
        : path_(path),
          writer_(hold_writer ? ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC) : -1),
          thread_([this, time] { watch(time); }) {}
    ~PipeWatchdog() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        changed_.notify_all();
        thread_.join();
        if (writer_ >= 0) ::close(writer_);
    }
    PipeWatchdog(const PipeWatchdog&) = delete;
    PipeWatchdog& operator=(const PipeWatchdog&) = delete;

    bool holds_writer() const { return writer_ >= 0; }
    /// Whether the time ran out: the code under test was blocked by the pipe.
    bool fired() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return fired_;
    }

private:
    void watch(std::chrono::seconds time) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (changed_.wait_for(lock, time, [this] { return done_; })) return;
        fired_ = true;
        // A writer for a reader stuck in open(), a byte and then the end for one stuck in read().
        const int fd = ::open(path_.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            [[maybe_unused]] const auto written = ::write(fd, "x", 1);
            ::close(fd);
        }
        if (writer_ >= 0) {
            ::close(writer_);
            writer_ = -1;
        }
    }

    std::filesystem::path path_;
    int writer_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool done_ = false;
    bool fired_ = false;
    std::thread thread_;
};

}  // namespace test_support
