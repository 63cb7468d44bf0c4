#pragma once
// Work that a window program's start can leave until its first window is on the screen, so that a
// person sees the window as soon as Qt itself could show it.

#include <functional>

namespace window_kit {

/// Runs `work` once, from the event loop, right after the first window of the application has
/// been exposed and painted. Call it before the window is shown; the application must exist.
void after_first_frame(std::function<void()> work);

}  // namespace window_kit
