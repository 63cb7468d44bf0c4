#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>

#include "platform/plain_file.h"

namespace platform {

namespace {

[[nodiscard]] bool refuse(const std::filesystem::path& path, const std::string& reason, std::string& err) {
    err = "Cannot read \"" + path.string() + "\": " + reason + ".";
    return false;
}

}  // namespace

struct PlainFileReader::File {
    std::FILE* stream;
    ~File() { std::fclose(stream); }
};

PlainFileReader::PlainFileReader() = default;
PlainFileReader::~PlainFileReader() = default;

bool PlainFileReader::open(const std::filesystem::path& path, std::size_t limit, std::string& err) {
    file_.reset();
    path_ = path;
    limit_ = limit;
    taken_ = 0;
    size_when_opened_ = 0;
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
    file_.reset(new File{in});
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error) size_when_opened_ = size;
    // Refused before a byte is read; a file that grows past the limit is refused by the reads.
    if (size_when_opened_ > limit) {
        file_.reset();
        return refuse(path, "larger than " + std::to_string(limit) + " bytes", err);
    }
    return true;
}

bool PlainFileReader::read(char* into, std::size_t room, std::size_t& got, std::string& err) {
    got = 0;
    if (!file_) return refuse(path_, "not open", err);
    // One byte beyond the limit is enough to know that the file is larger.
    room = std::min(room, limit_ + 1 - taken_);
    errno = 0;  // so that a failed read is not blamed on an earlier call's reason
    const std::size_t read = std::fread(into, 1, room, file_->stream);
    if (read < room && std::ferror(file_->stream))
        return refuse(path_, std::generic_category().message(errno != 0 ? errno : EIO), err);
    if (taken_ + read > limit_) return refuse(path_, "larger than " + std::to_string(limit_) + " bytes", err);
    taken_ += read;
    got = read;
    return true;
}

}  // namespace platform
