#pragma once
// What differs between the systems the tests run on, so that a test which needs a POSIX feature
// can say why it is skipped on Windows instead of failing to build there.

#include <cstdio>
#include <filesystem>

namespace test_support {

#ifdef _WIN32
inline constexpr bool on_windows = true;
#else
inline constexpr bool on_windows = false;
#endif

/// True when the tests run as the superuser, who may write where permissions say no. Always
/// false on Windows.
bool is_superuser();

/// A stream for writing whose writes all fail, as on a full disk: the device "/dev/full" on POSIX;
/// on Windows, which has no such device, a stream open for reading only. Close it with fclose.
std::FILE* open_full_disk();

/// Makes a named pipe (FIFO) at `path`; throws std::runtime_error on failure and on Windows,
/// which has none in the file system.
void make_fifo(const std::filesystem::path& path);

}  // namespace test_support
