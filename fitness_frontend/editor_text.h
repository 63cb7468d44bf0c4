#pragma once
// The one crossing between the roster box and the files. Qt's text boxes keep line breaks as "\n"
// inside; the files and everything that works on the roster text use CR LF.

#include <string>
#include <string_view>

#include <QString>

namespace vemo_gui {

/// The box's text as the files hold it (window_kit/file_text.h) with every line break as CR LF.
std::string file_text(const QString& editor_text);

/// A file's 8-bit text with CR LF line ends as the box keeps it; the settings file of an earlier
/// version, written in the system's code page, is read in it.
QString editor_text(std::string_view file_text);

}  // namespace vemo_gui
