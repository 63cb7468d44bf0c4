/*
 * Writes and reads the small record kept beside each viewer copy, and reads a copy's folder back
 * as that record plus its one other entry, which the caller then compares with the record.
 */
#include "platform/viewer_copy.h"

#include <optional>
#include <sstream>
#include <system_error>

#include "platform/plain_file.h"

namespace platform {

std::string viewer_copy_record_text(const ViewerCopyRecord& record) {
    return std::to_string(record.size) + " " + std::to_string(record.seconds) + " " +
           std::to_string(record.nanoseconds) + "\n" + record.working_folder + "\n";
}

bool parse_viewer_copy_record(const std::string& text, ViewerCopyRecord& record) {
    std::istringstream in(text);
    if (!(in >> record.size >> record.seconds >> record.nanoseconds) || in.get() != '\n') return false;
    // Takes all the rest of the text, up to a NUL byte if one is present, so that trailing text or
    // a second line is still seen by the checks below.
    std::getline(in, record.working_folder, '\0');
    // At least one character and the closing line end: "1 2 3\n/a\n" gives "/a\n"; a NUL byte
    // leaves the stream short of its end and is refused.
    if (record.working_folder.size() < 2 || record.working_folder.back() != '\n' || !in.eof()) return false;
    record.working_folder.pop_back();
    return record.working_folder.find('\n') == std::string::npos;
}

bool read_copy_folder(const std::filesystem::path& folder, ViewerCopyRecord& record,
                      std::filesystem::path& copy) {
    std::optional<std::string> text;
    if (std::string ignored; !read_small_file(folder / viewer_copy_record, 1 << 16, &text, ignored) || !text)
        return false;
    if (!parse_viewer_copy_record(*text, record)) return false;
    std::error_code error;
    int others = 0;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->path().filename() == viewer_copy_record) continue;
        ++others;
        // Meaningful only when the count ends at one.
        copy = entry->path();
    }
    return !error && others == 1;
}

}  // namespace platform
