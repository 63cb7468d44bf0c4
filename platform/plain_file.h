#pragma once
// Reading a file that the programs keep between starts, such as a settings file or a report.
// Whatever stands under its name is read only when it is a plain file: a pipe there would block
// the start until something wrote to it, and a device such as /dev/zero would never end.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace platform {

/// Reads the whole of `path` into `*bytes` when it is a plain file (or a link to one) of at most
/// `limit` bytes, and returns true. Nothing under that name (or a link to nothing) is the normal
/// first start: true, with `*bytes` left empty (nullopt).
///
/// Anything else is refused without blocking and without reading more than `limit` + 1 bytes: a
/// folder, device, pipe or socket, a loop of links, a larger file, or one that cannot be opened
/// or read. Then it returns false with one sentence in `err` naming the file and the reason:
/// "Cannot read "PATH": not a plain file but a pipe."
[[nodiscard]] bool read_small_file(const std::filesystem::path& path, std::size_t limit,
                                   std::optional<std::string>* bytes, std::string& err);

/// The same for a file that must be there (a report just written, a file the person chose): nothing
/// under the name is refused too, with "Cannot read "PATH": there is no such file."
[[nodiscard]] bool read_existing_file(const std::filesystem::path& path, std::size_t limit,
                                      std::string& bytes, std::string& err);

/// The same reading piece by piece, for a file that is taken apart as it is read (a long report)
/// rather than held whole beside what is made of it. It refuses what read_small_file refuses,
/// with the same sentences.
class PlainFileReader {
public:
    PlainFileReader();
    ~PlainFileReader();
    PlainFileReader(const PlainFileReader&) = delete;
    PlainFileReader& operator=(const PlainFileReader&) = delete;

    /// Opens `path` for reading when it is a plain file. True with found() false when nothing is
    /// under the name.
    [[nodiscard]] bool open(const std::filesystem::path& path, std::size_t limit, std::string& err);
    /// Opens `path` as open() does, but refuses it as read_existing_file does when nothing is there.
    [[nodiscard]] bool open_existing(const std::filesystem::path& path, std::size_t limit, std::string& err);
    bool found() const { return file_ != nullptr; }
    /// The file's size when it was opened: room to make, while the reads decide what is taken.
    std::uint64_t size_when_opened() const { return size_when_opened_; }
    /// Reads at most `room` bytes into `into`; `got` is 0 at the end of the file. A file that
    /// turns out larger than the limit is refused.
    [[nodiscard]] bool read(char* into, std::size_t room, std::size_t& got, std::string& err);

private:
    struct File;  // the system's handle
    std::unique_ptr<File> file_;
    std::filesystem::path path_;
    std::size_t limit_ = 0;
    std::size_t taken_ = 0;
    std::uint64_t size_when_opened_ = 0;
};

}  // namespace platform
