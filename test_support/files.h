#pragma once
// Whole-file reads and writes in binary mode, and scratch folders for tests that touch files.

#include <filesystem>
#include <string>
#include <string_view>

namespace test_support {

/// The file's bytes; throws std::runtime_error when it cannot be read.
std::string read_file(const std::filesystem::path& path);

/// Replaces the file with exactly `bytes`; throws std::runtime_error on failure.
void write_file(const std::filesystem::path& path, std::string_view bytes);

/// The nine permission bits as `ls -l` shows them ("rw-r-----"), so that a failed comparison of
/// two modes names the bits rather than printing the bytes of an enumeration.
std::string permissions_text(std::filesystem::perms mode);

/// A fresh folder under the system's temporary folder, removed with everything in it at
/// destruction. Its name holds a blank, so every test that uses it also proves that paths with
/// blanks work.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace test_support
