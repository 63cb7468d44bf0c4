#include "test_support/system.h"

#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

namespace test_support {

std::FILE* open_full_disk() {
    std::FILE* full = std::fopen("/dev/full", "w");
    if (full == nullptr) throw std::runtime_error("cannot open /dev/full");
    return full;
}

bool is_superuser() { return geteuid() == 0; }

void make_fifo(const std::filesystem::path& path) {
    if (mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("cannot make the pipe " + path.string());
}

}  // namespace test_support
