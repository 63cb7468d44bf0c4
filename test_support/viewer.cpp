#include "test_support/viewer.h"

#include <string>

#include "platform/viewer_lookup.h"
#include "test_support/files.h"

namespace test_support {

std::filesystem::path write_stand_in_viewer(const std::filesystem::path& folder, std::string_view script) {
    std::filesystem::create_directories(folder);
    const std::filesystem::path viewer = folder / platform::viewer_program;
    write_file(viewer, "#!/bin/sh\n" + std::string(script));
    // owner_all replaces every permission bit, so only the owner may read, write and run it.
    std::filesystem::permissions(viewer, std::filesystem::perms::owner_all);
    return viewer;
}

}  // namespace test_support
