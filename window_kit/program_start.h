#pragma once
// How each window program starts, the same for all three: "--help" and "--version", the working
// folder ("--user-data"), where standard error goes, the application with the program's own icon,
// rendered at build time from one drawing into the program's resources (cmake/icons.cmake), and
// the name of its desktop entry. The program itself only makes and shows its window.

#include <functional>
#include <initializer_list>
#include <string_view>

#include <QIcon>
#include <QString>

class QApplication;

namespace window_kit {

/// Every size of PROGRAM's icon found in the resources (":/icon/SIZE/PROGRAM.png"), so that the
/// title bar, the taskbar and the window switcher each take the size closest to theirs. Empty when
/// the program was built without one.
QIcon program_icon(const QString& program);

/// For main(): answers "--help" (with `help`) and "--version" and returns their status; otherwise
/// enters the working folder (taking over the `settings` files an earlier version kept elsewhere,
/// window_kit/working_folder.h), makes the application, ties its windows to the desktop entry
/// PROGRAM.desktop, gives every window PROGRAM's icon once the first is on the screen, and returns
/// what `run` returns (the event loop's
/// status). A working folder that cannot be made or entered is shown in a message box (a program
/// started from a menu has no terminal) and on standard error, and gives status 1.
int run_window_program(int argc, char* argv[], std::string_view program,
                       std::initializer_list<std::string_view> settings, std::string_view help,
                       const std::function<int(QApplication& app)>& run);

}  // namespace window_kit
