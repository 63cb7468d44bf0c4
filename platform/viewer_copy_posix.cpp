#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include "platform/file_replace.h"
#include "platform/viewer_copy.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view folder_prefix = "calculator-suite-view-";

// A viewer may keep its copy open for a while after it started; a day is far beyond that.
constexpr auto copy_lifetime = std::chrono::hours(24);

std::string reason(int error) { return std::generic_category().message(error); }

void remove_old_copies(const fs::path& base) {
    std::error_code error;
    const auto now = fs::file_time_type::clock::now();
    for (const auto& entry : fs::directory_iterator(base, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(folder_prefix) || !entry.is_directory(error) || entry.is_symlink(error))
            continue;
        const auto written = fs::last_write_time(entry.path(), error);
        // Best effort: a copy left behind only takes room until the system empties the folder.
        if (!error && now - written > copy_lifetime) fs::remove_all(entry.path(), error);
    }
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

fs::path viewer_copy_base(const char* runtime_folder) {
    std::error_code error;
    if (runtime_folder != nullptr && runtime_folder[0] == '/' && fs::is_directory(runtime_folder, error))
        return runtime_folder;
    const fs::path temporary = fs::temp_directory_path(error);
    return error ? fs::path("/tmp") : temporary;
}

bool copy_for_viewer(const fs::path& file, fs::path& copy, std::string& err) {
    const fs::path base = viewer_copy_base(std::getenv("XDG_RUNTIME_DIR"));
    remove_old_copies(base);
    const Descriptor source(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (source.get() < 0) {
        err = "Cannot read \"" + file.string() + "\" to show it: " + reason(errno) + ".";
        return false;
    }
    std::string folder_name = (base / folder_prefix).string() + "XXXXXX";
    if (::mkdtemp(folder_name.data()) == nullptr) {
        err = "Cannot make a folder in " + base.string() + " for the copy of \"" + file.string() +
              "\" that the viewer shows: " + reason(errno) + ".";
        return false;
    }
    const fs::path target = fs::path(folder_name) / file.filename();
    FileReplacement replacement;
    std::string failure;
    bool copied = replacement.begin(target, failure);
    char buffer[1 << 16];
    while (copied) {
        const ssize_t got = ::read(source.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            failure = "Cannot read \"" + file.string() + "\" to show it: " + reason(errno) + ".";
            copied = false;
        } else if (got == 0) {
            copied = replacement.commit(failure);
            break;
        } else {
            copied = replacement.write(std::string_view(buffer, static_cast<std::size_t>(got)), failure);
        }
    }
    if (!copied) {
        std::error_code ignored;
        fs::remove_all(folder_name, ignored);
        err = failure;
        return false;
    }
    copy = target;
    return true;
}

}  // namespace platform
