#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/file_replace.h"
#include "platform/plain_file.h"
#include "platform/viewer_copy.h"
#include "platform/viewer_lookup.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view folder_prefix = "calculator-suite-view-";

// How long a viewer started by the previous run may take to read its copy: that copy outlives the
// next run for this long. A desktop editor starts within seconds.
constexpr std::time_t viewer_start_seconds = 60;

// The unchanged copies of a working folder that is not run again are removed by any run after a
// day; until then they take room only until the system empties the folder.
constexpr std::time_t copy_lifetime_seconds = 24 * 60 * 60;

std::string reason(int error) { return std::generic_category().message(error); }

// Appended, not prefixed: GCC 12 takes a prefix for an overlapping copy when optimising, and warns.
std::string quoted(const fs::path& path) { return std::string(1, '"').append(path.string()).append(1, '"'); }

const char* kind_of(mode_t mode) {
    if (S_ISDIR(mode)) return "not a plain file but a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "not a plain file but a device";
    if (S_ISFIFO(mode)) return "not a plain file but a pipe";
    if (S_ISLNK(mode)) return "not a plain file but a symbolic link";
    return "not a plain file";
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

// True when `folder` is one of ours whose copy is as it was written: its record and one plain file
// beside it whose size and time are the record's. A file an editor saved beside it (a backup, a
// new name), or a copy saved into, makes it the person's.
bool unchanged_copy(const fs::path& folder, ViewerCopyRecord& record) {
    fs::path copy;
    struct stat status {};
    if (!read_copy_folder(folder, record, copy) || ::lstat(copy.c_str(), &status) != 0 ||
        !S_ISREG(status.st_mode))
        return false;
    return static_cast<std::uint64_t>(status.st_size) == record.size &&
           status.st_mtim.tv_sec == record.seconds && status.st_mtim.tv_nsec == record.nanoseconds;
}

// Our folders under `base`, by name, owned by this user, and no links.
bool is_copy_folder(const fs::path& folder) {
    struct stat status {};
    return folder.filename().string().starts_with(folder_prefix) && ::lstat(folder.c_str(), &status) == 0 &&
           S_ISDIR(status.st_mode) && status.st_uid == ::getuid();
}

// Removes the unchanged copies of `working_folder`'s earlier runs but the newest while a viewer
// may still be starting on it, and other folders' unchanged copies after a day. Best effort: what
// cannot be removed stays until the system empties the folder.
void remove_unchanged_copies(const fs::path& base, const std::string& working_folder) {
    const std::time_t now = std::time(nullptr);
    std::vector<std::pair<std::int64_t, fs::path>> same_folder;
    std::error_code error;
    for (fs::directory_iterator entry(base, error), end; !error && entry != end; entry.increment(error)) {
        ViewerCopyRecord record;
        if (!is_copy_folder(entry->path()) || !unchanged_copy(entry->path(), record)) continue;
        if (record.working_folder == working_folder)
            same_folder.emplace_back(record.seconds, entry->path());
        else if (now - record.seconds > copy_lifetime_seconds)
            fs::remove_all(entry->path(), error);
        error.clear();
    }
    std::sort(same_folder.begin(), same_folder.end(), std::greater<>());
    for (std::size_t i = 0; i < same_folder.size(); ++i) {
        if (i == 0 && now - same_folder[i].first < viewer_start_seconds) continue;
        fs::remove_all(same_folder[i].second, error);
    }
}

// Opens `file` for reading when it is a plain file under that very name, without waiting on a pipe.
int open_plain(const fs::path& file, std::string& err) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    const int open_error = errno;
    struct stat status {};
    std::string why;
    if (fd < 0)
        why = open_error == ELOOP && ::lstat(file.c_str(), &status) == 0 ? kind_of(status.st_mode)
                                                                         : reason(open_error);
    else if (::fstat(fd, &status) != 0)
        why = reason(errno);
    else if (!S_ISREG(status.st_mode))
        why = kind_of(status.st_mode);
    else if (const int flags = ::fcntl(fd, F_GETFL);
             flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        why = reason(errno);
    else
        return fd;
    if (fd >= 0) ::close(fd);
    err = "Cannot read " + quoted(file) + " to show it: " + why + ".";
    return -1;
}

// The disk as the copy sees it, keeping the reason of the last failure: a copy that fails for lack
// of room is told apart from one that fails otherwise.
class WatchedDisk final : public DiskCalls {
public:
    bool write(std::FILE* file, std::string_view bytes) override {
        return watch(DiskCalls::write(file, bytes));
    }
    bool sync(std::FILE* file) override { return watch(DiskCalls::sync(file)); }
    int error = 0;

private:
    bool watch(bool done) {
        if (!done) error = errno;
        return done;
    }
};

bool lacks_room(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

enum class Copied { yes, source_failed, copy_failed };

// Copies the open `source` whole to `target`; on failure, a sentence in `err`.
Copied copy_bytes(int source, const fs::path& file, const fs::path& target, WatchedDisk& disk,
                  std::string& err) {
    FileReplacement replacement(disk);
    if (!replacement.begin(target, Whose::suite, err)) return Copied::copy_failed;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(source, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            err = "Cannot read " + quoted(file) + " to show it: " + reason(errno) + ".";
            return Copied::source_failed;
        }
        if (got == 0) break;
        if (!replacement.write(std::string_view(buffer, static_cast<std::size_t>(got)), err))
            return Copied::copy_failed;
    }
    return replacement.commit(err) ? Copied::yes : Copied::copy_failed;
}

// Makes the copy of `file`, open as `source`, with its record, in a new folder under `base`.
Copied make_copy(int source, const fs::path& file, const fs::path& base, const std::string& working_folder,
                 WatchedDisk& disk, fs::path& copy, std::string& err) {
    std::string folder = (base / folder_prefix).string() + "XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr) {
        disk.error = errno;
        err = "Cannot make a folder in " + base.string() + ": " + reason(errno) + ".";
        return Copied::copy_failed;
    }
    const fs::path target = fs::path(folder) / file.filename();
    Copied copied = copy_bytes(source, file, target, disk, err);
    struct stat written {};
    if (copied == Copied::yes && ::lstat(target.c_str(), &written) != 0) {
        err = "Cannot read " + quoted(target) + ": " + reason(errno) + ".";
        copied = Copied::copy_failed;
    }
    if (copied == Copied::yes) {
        FileReplacement record(disk);
        if (!record.begin(fs::path(folder) / viewer_copy_record, Whose::suite, err) ||
            !record.write(
                viewer_copy_record_text({static_cast<std::uint64_t>(written.st_size), written.st_mtim.tv_sec,
                                         written.st_mtim.tv_nsec, working_folder}),
                err) ||
            !record.commit(err))
            copied = Copied::copy_failed;
    }
    if (copied != Copied::yes) {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        return copied;
    }
    copy = target;
    return Copied::yes;
}

// Whether `base` lacks room for `size` more bytes (or for one more file).
bool base_lacks_room(const fs::path& base, std::uint64_t size) {
    struct statvfs room {};
    if (::statvfs(base.c_str(), &room) != 0) return false;
    const std::uint64_t free_bytes = static_cast<std::uint64_t>(room.f_bavail) * room.f_frsize;
    return free_bytes < size + (std::uint64_t{1} << 16) || (room.f_files != 0 && room.f_favail == 0);
}

std::string fallback_notice(const fs::path& file, const fs::path& base, bool no_room,
                            const std::string& failure) {
    const std::string shown = quoted(file);
    const std::string itself = "so the viewer shows " + shown +
                               " itself, which the next run in this folder writes over while it is open.";
    if (!no_room)
        return "The copy of " + shown + " that the viewer shows cannot be made in " + base.string() + " (" +
               failure + "), " + itself;
    return "There is no room left in " + base.string() + " for the copy of " + shown +
           " that the viewer shows, " + itself +
           " To have each report copied again, free some room there: the copies of earlier reports are in " +
           "its " + std::string(folder_prefix) +
           "* folders (the ones you changed are kept until you remove them).";
}

std::string working_folder_of(const fs::path& file) {
    std::error_code error;
    const fs::path folder = fs::absolute(file, error).parent_path();
    const fs::path canonical = fs::weakly_canonical(folder, error);
    return (error ? folder : canonical).string();
}

}  // namespace

fs::path viewer_copy_base(const char* runtime_folder) {
    std::error_code error;
    if (runtime_folder != nullptr && runtime_folder[0] == '/' && fs::is_directory(runtime_folder, error))
        return runtime_folder;
    const fs::path temporary = fs::temp_directory_path(error);
    return error ? fs::path("/tmp") : temporary;
}

bool copy_for_viewer(const fs::path& file, fs::path& shown, std::string& notice, std::string& err) {
    notice.clear();
    const Descriptor source(open_plain(file, err));
    if (source.get() < 0) return false;
    const fs::path base = viewer_copy_base(std::getenv("XDG_RUNTIME_DIR"));
    const std::string working_folder = working_folder_of(file);
    // Before the new copy, so that the room of the old ones is there for it.
    remove_unchanged_copies(base, working_folder);
    WatchedDisk disk;
    std::string failure;
    switch (make_copy(source.get(), file, base, working_folder, disk, shown, failure)) {
        case Copied::yes:
            return true;
        case Copied::source_failed:
            err = failure;
            return false;
        case Copied::copy_failed:
            break;
    }
    // The report is still shown: the run holds the folder until the viewer has started, and the
    // person is told why the next run may change what the viewer shows.
    struct stat status {};
    const std::uint64_t size =
        ::fstat(source.get(), &status) == 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
    // A failure without its reason at hand (the new file could not be created) is judged by the
    // room left.
    const bool no_room = disk.error != 0 ? lacks_room(disk.error) : base_lacks_room(base, size);
    notice = fallback_notice(file, base, no_room, failure);
    std::error_code error;
    shown = fs::absolute(file, error);
    if (error) shown = file;
    return true;
}

bool hand_to_viewer(const fs::path& file, ViewerHandOver& hand_over, std::string& err) {
    hand_over = {};
    if (!find_viewer(hand_over.viewer, err)) return false;
    hand_over.viewer_found = true;
    return copy_for_viewer(file, hand_over.shown, hand_over.notice, err);
}

}  // namespace platform
