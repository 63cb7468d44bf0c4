// The record beside a viewer's copy, read from the input: what is read is written and read back
// the same, and nothing else counts as a record.

#include <string>

#include "fuzz/input.h"
#include "platform/viewer_copy.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::ViewerCopyRecord record;
    if (!platform::parse_viewer_copy_record({reinterpret_cast<const char*>(data), size}, record)) return 0;
    fuzz::check(!record.working_folder.empty());
    platform::ViewerCopyRecord again;
    fuzz::check(platform::parse_viewer_copy_record(platform::viewer_copy_record_text(record), again));
    fuzz::check(again.size == record.size && again.seconds == record.seconds &&
                again.nanoseconds == record.nanoseconds && again.working_folder == record.working_folder);
    return 0;
}
