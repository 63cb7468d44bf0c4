#pragma once
// Where a window program's messages to standard error go. On Windows a window program has no
// console of its own, and what it writes to standard error is lost unless it is sent somewhere
// on purpose; the messages that say a settings file was not saved must not be.

namespace platform {

/// Called first in a window program's main, before anything is written to standard error and
/// before Qt starts. On Windows it sends standard error, and Qt's own messages with it:
/// - where the starter redirected it (into a file or a pipe): there, unchanged;
/// - else, when the program was started from a console window: to that console;
/// - else (started from the desktop): to the debugger's output, where Qt sends its own messages
///   when there is no console, which a debugger or a debug output viewer shows.
/// Elsewhere standard error already goes where the terminal or the desktop session sent it.
void keep_standard_error();

}  // namespace platform
