#include "test_support/system.h"

#include <cstdio>
#include <stdexcept>

namespace test_support {

std::FILE* open_full_disk() {
    // The C runtime refuses every write to a stream opened for reading, as it would on a full disk.
    std::FILE* full = std::fopen("NUL", "rb");
    if (full == nullptr) throw std::runtime_error("cannot open NUL");
    return full;
}

bool is_superuser() { return false; }

void make_fifo(const std::filesystem::path& path) {
    throw std::runtime_error("Windows has no named pipes in the file system: " + path.string());
}

}  // namespace test_support
