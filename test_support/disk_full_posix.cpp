#include <sys/resource.h>

#include <csignal>
#include <stdexcept>

#include "test_support/disk_full.h"

namespace test_support {

DiskFull::DiskFull(std::size_t bytes) {
    // The signal would end the test; ignored, the write fails with EFBIG instead.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("cannot read the file size limit");
    saved_ = limit.rlim_cur;
    limit.rlim_cur = bytes;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("cannot set the file size limit");
}

DiskFull::~DiskFull() {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(saved_);
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

bool DiskFull::available() { return true; }

}  // namespace test_support
