#pragma once
// The stand-in for the desktop's text viewer in tests off Windows: a shell script under the
// viewer's name in a folder the test puts on the PATH, doing what the test needs to see (recording
// the file it is given, failing, leaving a process behind).

#include <filesystem>
#include <string_view>

namespace test_support {

/// Writes the viewer into `folder` (made when missing): a shell script whose lines after "#!/bin/sh"
/// are `script`, executable by its owner. Returns its path.
std::filesystem::path write_stand_in_viewer(const std::filesystem::path& folder, std::string_view script);

}  // namespace test_support
