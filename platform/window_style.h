#pragma once
// How a started command's window is shown, without any window toolkit: the launcher's interface
// and the Windows core below it share it.

namespace platform {

/// How the started program's window is shown. Only Windows honours it; elsewhere the programs
/// that our batch files run are console programs without a window of their own.
enum class WindowStyle { hidden, minimized, normal };

}  // namespace platform
