#pragma once
// What differs between the systems the tests run on, so that a test which needs a POSIX feature
// can say why it is skipped on Windows instead of failing to build there.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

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

/// Makes `folder` the process's current folder while it exists, and puts the earlier one back
/// however the test ends: later tests in the same process must not find themselves in a folder
/// that has been removed.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::filesystem::path& folder) : before_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~CurrentFolder() {
        std::error_code ignored;
        std::filesystem::current_path(before_, ignored);
    }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    std::filesystem::path before_;
};

/// Gives the environment variable `name` a value while it exists (`set`, `unset`), and puts back
/// what it was before, or removes it when it had none, however the test ends.
class EnvironmentVariable {
public:
    explicit EnvironmentVariable(std::string name) : name_(std::move(name)) {
        if (const char* value = std::getenv(name_.c_str())) before_ = value;
    }
    EnvironmentVariable(std::string name, const std::string& value) : EnvironmentVariable(std::move(name)) {
        set(value);
    }
    ~EnvironmentVariable() {
        if (before_)
            set(*before_);
        else
            unset();
    }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

    // Per system: the C library's calls differ.
    void set(const std::string& value);
    void unset();
    /// The value it had before this guard.
    const std::optional<std::string>& before() const { return before_; }

private:
    std::string name_;
    std::optional<std::string> before_;
};

}  // namespace test_support
