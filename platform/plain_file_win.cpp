#include <cerrno>
#include <cstdio>
#include <system_error>

#include "platform/plain_file.h"

namespace platform {

namespace {

bool refuse(const std::filesystem::path& path, const std::string& reason, std::string& err) {
    err = "Cannot read \"" + path.string() + "\": " + reason + ".";
    return false;
}

}  // namespace

bool read_small_file(const std::filesystem::path& path, std::size_t limit, std::optional<std::string>* bytes,
                     std::string& err) {
    bytes->reset();
    // Windows has no pipes or devices among a folder's files, so judging the type before opening
    // cannot block; the links it has are followed by the status as by the opening.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) return true;
    if (error) return refuse(path, error.message(), err);
    if (std::filesystem::is_directory(status)) return refuse(path, "not a plain file but a folder", err);
    if (!std::filesystem::is_regular_file(status)) return refuse(path, "not a plain file", err);

    // The wide name reaches every file name, whatever the code page.
    std::FILE* in = ::_wfopen(path.c_str(), L"rb");
    if (in == nullptr) return refuse(path, std::generic_category().message(errno), err);
    std::string read;
    char buffer[4096];
    std::size_t got = 0;
    errno = 0;  // so that a failed read is not blamed on an earlier call's reason
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
        if (read.size() + got > limit) {
            std::fclose(in);
            return refuse(path, "larger than " + std::to_string(limit) + " bytes", err);
        }
        read.append(buffer, got);
    }
    const int read_error = std::ferror(in) ? (errno != 0 ? errno : EIO) : 0;
    std::fclose(in);
    if (read_error != 0) return refuse(path, std::generic_category().message(read_error), err);
    *bytes = std::move(read);
    return true;
}

}  // namespace platform
