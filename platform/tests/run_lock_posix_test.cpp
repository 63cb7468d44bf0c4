// The folder's lock off Windows, where a program started by any thread of ours holds a copy of
// every descriptor of ours until it runs: a lock released meanwhile must still be free at once.

#include <sys/wait.h>
#include <unistd.h>

#include <future>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/run_lock.h"
#include "test_support/files.h"

namespace {

TEST(RunLock, IsFreeOnceReleasedWhileAnotherThreadStartsAProgram) {
    const test_support::ScratchDir dir;
    const auto lock_file = dir / "run.lock";
    platform::RunLock run;
    std::string err;
    ASSERT_TRUE(run.try_take(lock_file, err)) << err;

    std::promise<void> forked;
    std::thread starter([&forked] {
        const platform::ChildStart starting;
        const pid_t child = ::fork();
        if (child == 0) {
            // A start slowed down by a busy machine: the copy of the lock lives on for a while.
            ::usleep(300'000);
            ::_exit(0);
        }
        forked.set_value();
        // Stands for the start having run its program, which drops the close-on-exec copy.
        int status = 0;
        ::waitpid(child, &status, 0);
    });
    forked.get_future().wait();
    run.release();
    platform::RunLock next;
    EXPECT_TRUE(next.try_take(lock_file, err)) << err;
    starter.join();
}

}  // namespace
