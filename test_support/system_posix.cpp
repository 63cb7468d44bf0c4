/*
 * The POSIX side of system.h, through the C library and the unistd and stat calls.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "test_support/system.h"

namespace test_support {

std::FILE* open_full_disk() {
    std::FILE* full = std::fopen("/dev/full", "w");
    if (full == nullptr) throw std::runtime_error("cannot open /dev/full");
    return full;
}

bool is_superuser() { return geteuid() == 0; }

void make_fifo(const std::filesystem::path& path) {
    // 0600 lets only the owner read and write; a path that already exists makes mkfifo fail, so it
    // throws.
    if (mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("cannot make the pipe " + path.string());
}

// The 1 overwrites a value already set.
void EnvironmentVariable::set(const std::string& value) { ::setenv(name_.c_str(), value.c_str(), 1); }

void EnvironmentVariable::unset() { ::unsetenv(name_.c_str()); }

}  // namespace test_support
