#pragma once
// A real full disk for the duration of a test, without a small file system (which needs the
// superuser to mount): the process's file size limit. Past it every write fails as on a full
// disk, with EFBIG instead of ENOSPC, after a partial write when one crosses the limit. The
// writers under test get the failure from the system, not from a fake.

#include <cstddef>

namespace test_support {

class DiskFull {
public:
    /// From now on no file of this process can grow beyond `bytes`.
    explicit DiskFull(std::size_t bytes);
    /// Lifts the limit again.
    ~DiskFull();
    DiskFull(const DiskFull&) = delete;
    DiskFull& operator=(const DiskFull&) = delete;

    /// False on Windows, which has no file size limit: the tests that need one are skipped there.
    static bool available();

private:
    unsigned long long saved_ = 0;
};

}  // namespace test_support
