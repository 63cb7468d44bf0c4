#pragma once
// Reading a small file that the programs keep between starts, such as a settings file. Whatever
// stands under its name is read only when it is a plain file: a pipe there would block the start
// until something wrote to it, and a device such as /dev/zero would never end.

#include <cstddef>
#include <filesystem>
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
bool read_small_file(const std::filesystem::path& path, std::size_t limit, std::optional<std::string>* bytes,
                     std::string& err);

}  // namespace platform
