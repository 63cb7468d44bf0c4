#include "platform/plain_file.h"

#include <algorithm>

namespace platform {

namespace {

std::string no_such_file(const std::filesystem::path& path) {
    return "Cannot read \"" + path.string() + "\": there is no such file.";
}

}  // namespace

bool read_small_file(const std::filesystem::path& path, std::size_t limit, std::optional<std::string>* bytes,
                     std::string& err) {
    bytes->reset();
    PlainFileReader file;
    if (!file.open(path, limit, err)) return false;
    if (!file.found()) return true;
    // Room for what the file holds now and one byte more, so that a large file is read in place,
    // not copied again and again as it grows, and its end is seen without growing; the reads still
    // decide what is taken.
    std::string read(static_cast<std::size_t>(std::min<std::uint64_t>(limit, file.size_when_opened())) + 1,
                     '\0');
    std::size_t used = 0;
    for (;;) {
        if (used == read.size()) read.resize(read.size() * 2);
        std::size_t got = 0;
        if (!file.read(read.data() + used, read.size() - used, got, err)) return false;
        if (got == 0) break;
        used += got;
    }
    read.resize(used);
    *bytes = std::move(read);
    return true;
}

bool read_existing_file(const std::filesystem::path& path, std::size_t limit, std::string& bytes,
                        std::string& err) {
    std::optional<std::string> read;
    if (!read_small_file(path, limit, &read, err)) return false;
    if (!read) {
        err = no_such_file(path);
        return false;
    }
    bytes = std::move(*read);
    return true;
}

bool PlainFileReader::open_existing(const std::filesystem::path& path, std::size_t limit, std::string& err) {
    if (!open(path, limit, err)) return false;
    if (found()) return true;
    err = no_such_file(path);
    return false;
}

}  // namespace platform
