#include "platform/file_replace.h"

#include <algorithm>
#include <cerrno>
#include <random>
#include <system_error>

namespace platform {
namespace {

std::string reason_of(int error) {
    return error != 0 ? std::generic_category().message(error) : std::string("unknown error");
}

// Appended rather than built with a leading "\"" + ..., which GCC 12 misreads as an overlapping
// copy (-Wrestrict).
std::string quoted(const std::filesystem::path& path) {
    std::string text = "\"";
    text += path.string();
    text += '"';
    return text;
}

// What stands under a name that the writer will not take the place of, in the reader's words.
std::string kind_of(std::filesystem::file_type type) {
    switch (type) {
        case std::filesystem::file_type::fifo:
            return "not a plain file but a pipe";
        case std::filesystem::file_type::block:
        case std::filesystem::file_type::character:
            return "not a plain file but a device";
        case std::filesystem::file_type::socket:
            return "not a plain file but a socket";
        default:
            return "not a plain file";
    }
}

// The name of a new file beside `target`: the target's name, ".new-" and nine digits at most.
constexpr std::string_view new_file_mark = ".new-";

bool is_new_file_of(const std::string& name, const std::string& target_name) {
    if (name.size() <= target_name.size() + new_file_mark.size() || !name.starts_with(target_name))
        return false;
    const std::string_view rest = std::string_view(name).substr(target_name.size());
    if (!rest.starts_with(new_file_mark)) return false;
    const std::string_view digits = rest.substr(new_file_mark.size());
    return digits.size() <= 9 &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool DiskCalls::write(std::FILE* file, std::string_view bytes) {
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size()) return true;
    if (errno == 0) errno = EIO;
    return false;
}

bool DiskCalls::sync(std::FILE* file) { return file_replace_system::sync_stream(file); }

DiskCalls& system_disk() {
    static DiskCalls calls;
    return calls;
}

FileReplacement::~FileReplacement() { discard(); }

void FileReplacement::discard() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!new_file_.empty()) {
        std::error_code ignored;
        std::filesystem::remove(new_file_, ignored);
        new_file_.clear();
    }
}

bool FileReplacement::fail(const std::string& sentence, std::string& err) {
    discard();
    err = sentence;
    return false;
}

bool FileReplacement::follow_links(Whose whose, std::string& err) {
    target_ = name_;
    // The suite's own name is judged itself, not what it may lead to: a link (or a hard link's
    // second name) is replaced by a file of its own, and the file it led to stays as it was,
    // wherever that is. A person's link was made on purpose, and what it leads to gets the bytes.
    if (whose == Whose::suite) return true;
    std::string reason;
    if (file_replace_system::link_end(name_, target_, reason)) return true;
    return fail("Cannot write " + quoted(name_) + ": " + reason + ".", err);
}

bool FileReplacement::begin(const std::filesystem::path& target, Whose whose, std::string& err) {
    discard();
    name_ = target;
    if (!follow_links(whose, err)) return false;
    std::error_code error;
    const auto type = std::filesystem::symlink_status(target_, error).type();
    // Renaming over a pipe or a device would not write to it but take its place.
    if (!error && type != std::filesystem::file_type::not_found &&
        type != std::filesystem::file_type::regular && type != std::filesystem::file_type::directory &&
        type != std::filesystem::file_type::symlink)
        return fail("Cannot write " + quoted(name_) + ": " + kind_of(type) + ".", err);
    // The rename needs only the folder's permission, so the file's own mark is looked at: the
    // person protected it, and only they take the protection off.
    if (whose == Whose::person && type == std::filesystem::file_type::regular &&
        file_replace_system::is_read_only(target_))
        return fail("Cannot replace " + quoted(name_) +
                        (target_ == name_ ? std::string(": the file is read-only.")
                                          : ": the file it leads to, " + quoted(target_) + ", is read-only."),
                    err);

    sweep_abandoned();

    // A random name, created exclusively: an existing file or link of that name is never opened,
    // and two writers of one target never share a new file.
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path name = target_;
        name += std::string(new_file_mark) + std::to_string(random() % 1000000000u);
        errno = 0;
        if (std::FILE* created = file_replace_system::create_held_file(name)) {
            file_ = created;
            new_file_ = name;
            if (type == std::filesystem::file_type::regular)
                file_replace_system::keep_permissions(file_, target_);
            return true;
        }
        if (errno != EEXIST) break;
    }
    const int failed = errno;
    return fail("Cannot create a new file beside " + quoted(target_) + ": " + reason_of(failed) + ".", err);
}

void FileReplacement::sweep_abandoned() const {
    // Only this target's leftovers: another target's belong to its own next write. Whatever cannot
    // be listed or removed is left; it harms nothing this write needs.
    const std::filesystem::path folder = target_.has_parent_path() ? target_.parent_path() : ".";
    const std::string target_name = target_.filename().string();
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (is_new_file_of(entry->path().filename().string(), target_name))
            file_replace_system::remove_if_abandoned(entry->path());
    }
}

bool FileReplacement::write(std::string_view bytes, std::string& err) {
    if (file_ == nullptr) return fail("Cannot write " + quoted(target_) + ": no new file is open.", err);
    if (!disk_.write(file_, bytes)) {
        const int failed = errno;
        return fail("Cannot write " + quoted(target_) + ": " + reason_of(failed) + ".", err);
    }
    return true;
}

bool FileReplacement::commit(std::string& err) {
    if (file_ == nullptr) return fail("Cannot write " + quoted(target_) + ": no new file is open.", err);
    // A full disk often shows only here, when the buffer and the system's cache are written out.
    if (!disk_.sync(file_)) {
        const int failed = errno;
        return fail("Cannot write " + quoted(target_) + ": " + reason_of(failed) + ".", err);
    }
    std::FILE* file = file_;
    file_ = nullptr;
    std::string failure;
    if (!file_replace_system::rename_over(file, new_file_, target_, failure)) return fail(failure, err);
    new_file_.clear();
    file_replace_system::sync_folder(target_.parent_path());
    return true;
}

bool replace_file(const std::filesystem::path& target, std::string_view bytes, Whose whose,
                  std::string& err) {
    FileReplacement replacement;
    return replacement.begin(target, whose, err) && replacement.write(bytes, err) && replacement.commit(err);
}

bool remove_shared_name(const std::filesystem::path& name, std::string& err) {
    std::error_code error;
    const auto type = std::filesystem::symlink_status(name, error).type();
    bool shared = type == std::filesystem::file_type::symlink;
    if (type == std::filesystem::file_type::regular) shared = file_replace_system::name_count(name) > 1;
    if (error || !shared) return true;  // nothing there, or nothing that can be known to be shared
    if (std::filesystem::remove(name, error)) return true;
    err = "Cannot remove the link " + quoted(name) + ": " + error.message() + ".";
    return false;
}

}  // namespace platform
