#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "test_support/system.h"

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

void EnvironmentVariable::set(const std::string& value) { ::_putenv_s(name_.c_str(), value.c_str()); }

// An empty value removes the variable on Windows.
void EnvironmentVariable::unset() { ::_putenv_s(name_.c_str(), ""); }

}  // namespace test_support
