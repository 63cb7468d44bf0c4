#pragma once
// The one crossing between the windows' text and the 8-bit text of the files they write and read:
// UTF-8 on every system, so that names in any script reach the engines, the reports and the
// settings files unchanged. Settings files written on Windows by earlier versions hold the system's
// code page instead; text that is not valid UTF-8 is read in it (platform/system_code_page.h).

#include <string>
#include <string_view>

#include <QString>

namespace window_kit {

/// `text` as the files hold it: UTF-8.
std::string text_for_file(const QString& text);

/// A file's 8-bit text: read as UTF-8 when it is valid UTF-8; otherwise, on Windows, in the
/// system's code page; elsewhere as UTF-8 with each broken sequence shown as U+FFFD.
QString text_from_file(std::string_view bytes);

}  // namespace window_kit
