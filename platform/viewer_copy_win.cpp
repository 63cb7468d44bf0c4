/*
 * Makes a copy of a report, on Windows, in a new randomly named folder under the temporary
 * directory, for a viewer to show instead of the report itself. copy_for_viewer reads the file
 * whole and removes earlier copy folders whose record still matches their copy. make_copy then
 * creates the folder, writes the copy, and writes a record of the copy's size, change time and
 * working folder. When no folder or copy can be made, the file itself is shown, and the notice
 * explains why.
 */
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <random>
#include <system_error>
#include <vector>

#include "platform/file_replace.h"
#include "platform/plain_file.h"
#include "platform/viewer_copy.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Every copy folder's name starts with this, and remove_unchanged_copies only considers entries
// under the base whose names do.
constexpr std::wstring_view folder_prefix = L"calculator-suite-view-";

// As off Windows: the newest copy of a working folder outlives the next run while a viewer may
// still be starting on it, and other folders' unchanged copies go after a day.
constexpr std::int64_t viewer_start_seconds = 60;
constexpr std::int64_t copy_lifetime_seconds = 24 * 60 * 60;

// The largest report a copy is made of; a larger one is shown itself.
constexpr std::size_t copy_size_limit = std::size_t{256} << 20;

// A file's time of last change in the record's two numbers (100-nanosecond ticks on Windows).
void split_time(fs::file_time_type time, std::int64_t& seconds, std::int64_t& nanoseconds) {
    // Nanoseconds since the clock's epoch are split into whole seconds plus the remainder, e.g.
    // 1,500,000,300 ns gives 1 and 500,000,300; duration_cast truncates toward zero, so a time
    // before the epoch gives a negative remainder.
    const auto since = std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch());
    seconds = std::chrono::duration_cast<std::chrono::seconds>(since).count();
    nanoseconds = (since - std::chrono::seconds(seconds)).count();
}

std::int64_t seconds_now() {
    std::int64_t seconds = 0;
    std::int64_t ignored = 0;
    // Only the seconds are kept; they are read on the file-time clock so they compare directly
    // with a record's seconds.
    split_time(fs::file_time_type::clock::now(), seconds, ignored);
    return seconds;
}

// True when `folder` holds its record and one plain file as written (see viewer_copy_posix.cpp).
bool unchanged_copy(const fs::path& folder, ViewerCopyRecord& record) {
    fs::path copy;
    std::error_code error;
    // read_copy_folder fills both the record and the copy's path; symlink_status does not follow
    // links, so a link or folder in the copy's place counts as changed.
    if (!read_copy_folder(folder, record, copy) || !fs::is_regular_file(fs::symlink_status(copy, error)))
        return false;
    const auto size = fs::file_size(copy, error);
    const auto time = fs::last_write_time(copy, error);
    if (error) return false;
    std::int64_t seconds = 0;
    std::int64_t nanoseconds = 0;
    split_time(time, seconds, nanoseconds);
    // Any difference in size or change time, down to the nanosecond, makes the copy count as
    // changed, and remove_unchanged_copies then leaves its folder alone.
    return size == record.size && seconds == record.seconds && nanoseconds == record.nanoseconds;
}

void remove_unchanged_copies(const fs::path& base, const std::string& working_folder) {
    const std::int64_t now = seconds_now();
    std::vector<std::pair<std::int64_t, fs::path>> same_folder;
    std::error_code error;
    // Iteration stops at the first error in opening or advancing, and the folders already gathered
    // are still handled below.
    for (fs::directory_iterator entry(base, error), end; !error && entry != end; entry.increment(error)) {
        ViewerCopyRecord record;
        std::error_code kind;
        // Only prefixed entries that are real folders (not links to one) with an unchanged copy
        // are candidates; everything else is skipped.
        if (!entry->path().filename().wstring().starts_with(folder_prefix) ||
            !fs::is_directory(fs::symlink_status(entry->path(), kind)) ||
            !unchanged_copy(entry->path(), record))
            continue;
        // Copies of this working folder are gathered so the newest can be weighed below. Copies of
        // other folders go once their recorded time is more than a day old, e.g. 90,000 seconds
        // ago against 86,400.
        if (record.working_folder == working_folder)
            same_folder.emplace_back(record.seconds, entry->path());
        else if (now - record.seconds > copy_lifetime_seconds)
            fs::remove_all(entry->path(), kind);
    }
    // Newest first by recorded seconds; ties are broken by path, since pairs compare both members.
    std::sort(same_folder.begin(), same_folder.end(), std::greater<>());
    for (std::size_t i = 0; i < same_folder.size(); ++i) {
        // Only the newest copy is spared, and only when it was recorded under 60 seconds ago. With
        // copies 30 and 500 seconds old, the first stays and the second goes; at 70 and 500 both
        // go.
        if (i == 0 && now - same_folder[i].first < viewer_start_seconds) continue;
        fs::remove_all(same_folder[i].second, error);
    }
}

// A new folder of our own under `base`; false with why in `err`.
[[nodiscard]] bool make_folder(const fs::path& base, fs::path& folder, std::string& err) {
    std::random_device seed;
    std::mt19937_64 random(seed());
    // create_directory returns false without an error when the name already exists, so a collision
    // tries another number, up to 100 times; any real error ends the loop at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The name is the prefix followed by a number below 10^12.
        folder = base / (std::wstring(folder_prefix) + std::to_wstring(random() % 1000000000000ULL));
        std::error_code error;
        if (fs::create_directory(folder, error)) return true;
        if (error) {
            err = "Cannot make a folder in " + base.string() + ": " + error.message() + ".";
            return false;
        }
    }
    err = "Cannot make a folder of a new name in " + base.string() + ".";
    return false;
}

[[nodiscard]] bool make_copy(const fs::path& file, const std::string& bytes, const fs::path& base,
                             const std::string& working_folder, fs::path& copy, std::string& err) {
    fs::path folder;
    if (!make_folder(base, folder, err)) return false;
    const fs::path target = folder / file.filename();
    std::error_code error;
    // The copy is written before the record, so the record can hold the change time actually read
    // back from the written copy.
    bool made = replace_file(target, bytes, Whose::suite, err);
    if (made) {
        ViewerCopyRecord record{bytes.size(), 0, 0, working_folder};
        split_time(fs::last_write_time(target, error), record.seconds, record.nanoseconds);
        made = !error &&
               replace_file(folder / viewer_copy_record, viewer_copy_record_text(record), Whose::suite, err);
        // err describes the time read only when that read failed; a failed record write keeps
        // replace_file's own reason.
        if (error) err = "Cannot read the time of " + target.string() + ": " + error.message() + ".";
    }
    if (!made) {
        // A failed step removes the whole new folder, so no half-made copy remains under the base.
        fs::remove_all(folder, error);
        return false;
    }
    copy = target;
    return true;
}

std::string working_folder_of(const fs::path& file) {
    std::error_code error;
    // The file's parent folder, resolved through links as far as it exists; if resolving fails,
    // the absolute parent is used. Records compare this string to tell which copies belong to this
    // working folder.
    const fs::path folder = fs::absolute(file, error).parent_path();
    const fs::path canonical = fs::weakly_canonical(folder, error);
    return (error ? folder : canonical).string();
}

}  // namespace

// The argument is ignored here. An empty result means no temporary folder is known, and
// copy_for_viewer then shows the file itself.
fs::path viewer_copy_base(const char*) {
    std::error_code error;
    const fs::path temporary = fs::temp_directory_path(error);
    return error ? fs::path() : temporary;
}

bool copy_for_viewer(const fs::path& file, fs::path& shown, std::string& notice, std::string& err) {
    notice.clear();
    std::optional<std::string> bytes;
    if (!read_small_file(file, copy_size_limit, &bytes, err)) return false;
    // A successful read with no bytes is treated as a missing file and gets its own message.
    if (!bytes) {
        err = "Cannot read \"" + file.string() + "\" to show it: it does not exist.";
        return false;
    }
    const fs::path base = viewer_copy_base(nullptr);
    const std::string working_folder = working_folder_of(file);
    // This reason survives only when base is empty; otherwise make_copy overwrites it with its own
    // reason.
    std::string failure = "no temporary folder is known";
    if (!base.empty()) {
        // Old copies are cleared before the new one is made, so the new copy is never among those
        // removed.
        remove_unchanged_copies(base, working_folder);
        if (make_copy(file, *bytes, base, working_folder, shown, failure)) return true;
    }
    notice = "The copy of \"" + file.string() + "\" that Notepad shows cannot be made in " + base.string() +
             " (" + failure + "), so Notepad shows \"" + file.string() +
             "\" itself, which the next run in this folder writes over once Notepad has been closed.";
    std::error_code error;
    // The fallback still returns true and shows the file by its absolute path, or as given if that
    // fails; notice is the only sign of the fallback.
    shown = fs::absolute(file, error);
    if (error) shown = file;
    return true;
}

}  // namespace platform
