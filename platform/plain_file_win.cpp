#include "platform/plain_file.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace platform {

namespace {

SmallFile refused(std::string reason) { return {SmallFile::Outcome::refused, {}, std::move(reason)}; }

}  // namespace

SmallFile read_small_file(const std::filesystem::path& path, std::size_t limit) {
    // Windows has no pipes or devices among a folder's files, so judging the type before opening
    // cannot block; the links it has are followed by the status as by the opening.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) return {};
    if (error) return refused(error.message());
    if (std::filesystem::is_directory(status)) return refused("not a plain file but a folder");
    if (!std::filesystem::is_regular_file(status)) return refused("not a plain file");

    // The wide name reaches every file name, whatever the code page.
    std::FILE* in = ::_wfopen(path.c_str(), L"rb");
    if (in == nullptr) return refused(std::generic_category().message(errno));
    SmallFile file{SmallFile::Outcome::read, {}, {}};
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
        if (file.bytes.size() + got > limit) {
            std::fclose(in);
            return refused(larger_than(limit));
        }
        file.bytes.append(buffer, got);
    }
    const int read_error = std::ferror(in) ? (errno != 0 ? errno : EIO) : 0;
    std::fclose(in);
    if (read_error != 0) return refused(std::generic_category().message(read_error));
    return file;
}

}  // namespace platform
