/*
 * Windows DiskFull: constructing one always throws, and available() returns false so callers skip.
 */
#include <stdexcept>

#include "test_support/disk_full.h"

namespace test_support {

DiskFull::DiskFull(std::size_t) { throw std::runtime_error("Windows has no file size limit"); }

DiskFull::~DiskFull() = default;

bool DiskFull::available() { return false; }

}  // namespace test_support
