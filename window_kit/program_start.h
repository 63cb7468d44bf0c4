#pragma once
// What each window program does before it shows its window: its own icon, rendered at build time
// from one drawing into the program's resources (cmake/icons.cmake), the name of its desktop
// entry, and the word on a working folder that could not be used.

#include <QIcon>
#include <QString>

#include <string>

namespace window_kit {

/// Every size of PROGRAM's icon found in the resources (":/icon/SIZE/PROGRAM.png"), so that the
/// title bar, the taskbar and the window switcher each take the size closest to theirs. Empty when
/// the program was built without one.
QIcon program_icon(const QString& program);

/// Once the application exists: gives every window PROGRAM's icon and ties them to the desktop
/// entry PROGRAM.desktop.
/// When `folder_failure` says why the working folder could not be used, shows it (a program
/// started from a menu has no terminal) and on standard error, and returns false.
bool start_program(const QString& program, const std::string& folder_failure);

}  // namespace window_kit
