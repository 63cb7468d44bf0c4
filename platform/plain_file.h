#pragma once
// Reading a small file that the programs keep between starts, such as a settings file. Whatever
// stands under its name is read only when it is a plain file: a pipe there would block the start
// until something wrote to it, and a device such as /dev/zero would never end.

#include <cstddef>
#include <filesystem>
#include <string>

namespace platform {

struct SmallFile {
    enum class Outcome {
        read,     // `bytes` holds the whole file
        missing,  // nothing of that name (or a link to nothing): the normal first start
        refused,  // something is there that is not read; `reason` says why
    };
    Outcome outcome = Outcome::missing;
    std::string bytes;
    std::string reason;  // a sentence part without a final stop, e.g. "not a plain file but a pipe"
};

/// Reads the whole of `path` when it is a plain file (or a link to one) of at most `limit` bytes.
/// Anything else is refused without blocking and without reading more than `limit` + 1 bytes: a
/// folder, device, pipe or socket, a loop of links, a larger file, or one that cannot be opened
/// or read.
SmallFile read_small_file(const std::filesystem::path& path, std::size_t limit);

/// The reason given for a file larger than `limit` bytes.
inline std::string larger_than(std::size_t limit) {
    return "larger than " + std::to_string(limit) + " bytes";
}

}  // namespace platform
