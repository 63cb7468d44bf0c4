#pragma once
// Replacing a file so that it is never seen empty or cut: the new bytes go to a new file beside the
// target, created exclusively under a name no other process picks, are written and flushed with
// every error checked, put on the disk (fsync), and only then renamed over the target. Whatever
// fails on the way, the new file is removed and the old one is left whole; a reader, a second
// window or a power loss sees the old bytes or the new ones.
//
// What a link or a read-only file under the name means depends on whose file it is (`Whose`). A
// file the suite makes for itself has its name replaced, never written through: a symbolic link
// there, or a hard link whose file has other names too, gives way to a file of its own, and the
// file it shared or led to stays as it was. A file the person chose or keeps is theirs, as an
// editor takes it: a symbolic link is followed to the file it leads to, which is replaced whole
// the same way (the new file beside it), so the link stays a link; and a read-only file is not
// replaced at all. A hard link's other names keep the old bytes either way, as a rename cannot
// reach them.
//
// A writer killed between creating its new file and the rename leaves that file behind. Each
// writer marks its new file as in use for as long as it needs it, and every replacement first
// removes the new files of its target that no live writer holds, so a leftover lasts only until
// the next write of the same target.
//
// Functions that can fail return false and put one sentence naming the file and the reason into
// `err`.

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

/// The calls through which a replacement reaches the disk. Tests derive from it to fail one of
/// them as a full disk would; everything else uses `system_disk()`.
class DiskCalls {
public:
    virtual ~DiskCalls() = default;
    /// Writes all of `bytes` to `file`; false with errno set when it cannot.
    virtual bool write(std::FILE* file, std::string_view bytes);
    /// Flushes `file`'s buffer and has the system put its bytes on the disk; false with errno set.
    virtual bool sync(std::FILE* file);
};

/// The system's own calls.
DiskCalls& system_disk();

/// Whose file a replaced name is, which decides what a link or a read-only file there means.
enum class Whose {
    /// A working file the suite makes for itself (a batch run's files): the name is replaced, a
    /// link there included, and write protection is the suite's own to override.
    suite,
    /// A file the person chose (a save) or keeps (a settings file): a symbolic link of theirs is
    /// written through to the file it leads to, and a read-only file is refused and left as it is.
    person,
};

/// One replacement, for writers that produce their bytes piece by piece (u2d converts a file of any
/// size). Destroying it before `commit` succeeded removes the new file and leaves the target as it
/// was.
class FileReplacement {
public:
    explicit FileReplacement(DiskCalls& disk = system_disk()) : disk_(disk) {}
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    /// Creates the new file beside `target`, or for a person's file beside the file that a link
    /// there leads to. Something there that is neither a plain file nor a link (a pipe, a device)
    /// is refused, as it is no file that the suite wrote; so is a person's read-only file; a
    /// folder there fails at the rename.
    [[nodiscard]] bool begin(const std::filesystem::path& target, Whose whose, std::string& err);
    /// Appends `bytes` to the new file.
    [[nodiscard]] bool write(std::string_view bytes, std::string& err);
    /// The new file, open for writing, for a writer that hands it on (the batch runner gives it to
    /// a program as its output); nullptr outside begin and commit. What is written through it
    /// before `commit` is what the target receives.
    std::FILE* stream() const { return file_; }
    /// Flushes, syncs and closes the new file and renames it over the target: the one moment
    /// the target changes.
    [[nodiscard]] bool commit(std::string& err);

private:
    [[nodiscard]] bool fail(const std::string& sentence, std::string& err);
    [[nodiscard]] bool follow_links(Whose whose, std::string& err);
    void discard();
    void sweep_abandoned() const;

    DiskCalls& disk_;
    std::filesystem::path name_;      // the name the caller gave, which the messages say
    std::filesystem::path target_;    // the name that is replaced: name_, or where its links lead
    std::filesystem::path new_file_;  // empty once renamed or removed
    std::FILE* file_ = nullptr;
};

/// Replaces `target` with `bytes` in binary mode, as described above for `whose` file it is.
[[nodiscard]] bool replace_file(const std::filesystem::path& target, std::string_view bytes, Whose whose,
                                std::string& err);

/// Removes `name` when it is a symbolic link (a reparse point on Windows) or a plain file with other
/// names too, and leaves anything else. For a working file that a writer other than ours writes
/// next, through the name (the command interpreter's redirection `>out.txt` opens and empties what
/// a link leads to, and a hard link's shared file): that writer then makes a file of its own. False,
/// with a sentence naming the file and the reason, when such a name cannot be removed.
[[nodiscard]] bool remove_shared_name(const std::filesystem::path& name, std::string& err);

// The steps that differ between systems, in file_replace_posix.cpp and file_replace_win.cpp.
namespace file_replace_system {
/// Flushes the stream and puts its bytes on the disk; false with errno set.
bool sync_stream(std::FILE* file);
/// Creates `name`, which must not exist yet, for writing in binary mode, marked as in use by this
/// writer until it is closed. nullptr with errno set when it cannot: EEXIST when something of that
/// name exists, or when a sweep took the file away before it was marked.
std::FILE* create_held_file(const std::filesystem::path& name);
/// Removes `name` when it is a plain file that no live writer holds; leaves it otherwise.
void remove_if_abandoned(const std::filesystem::path& name);
/// Gives the new file the old file's permissions (a rename would otherwise give it a new file's).
void keep_permissions(std::FILE* file, const std::filesystem::path& old_file);
/// Closes `file`, the synced new file `from`, and renames it over `to` in one step, in the order
/// that keeps the new file held for as long as the system lets it. False with one sentence naming
/// `to` and the reason in `err`; `file` is closed either way.
[[nodiscard]] bool rename_over(std::FILE* file, const std::filesystem::path& from,
                               const std::filesystem::path& to, std::string& err);
/// Puts the folder's entry for a renamed file on the disk, where the system lets us.
void sync_folder(const std::filesystem::path& folder);
/// How many names the plain file `name` has (its hard links); 0 when that cannot be found out.
unsigned long long name_count(const std::filesystem::path& name);
/// Where the symbolic link `name` finally leads, followed through every link on the way; the
/// name itself when it is no link, or on POSIX when a link on the way belongs to another user.
/// False, with the reason in `reason`, when the links loop or cannot be read.
[[nodiscard]] bool link_end(const std::filesystem::path& name, std::filesystem::path& end,
                            std::string& reason);
/// Whether the existing file `name` is marked read-only for this process: by its permissions on
/// POSIX (for the superuser, who may write anything, when no one may write it), by its attribute
/// on Windows. Judged from the marks, not from a write that fails.
bool is_read_only(const std::filesystem::path& name);
}  // namespace file_replace_system

}  // namespace platform
