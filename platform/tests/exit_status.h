#pragma once
// The interpreter's exit status of an ended run, which the tests and their driver compare; the
// programs themselves only ask whether a run ended well.

#include <windows.h>

#include <chrono>
#include <optional>

#include "platform/command_start.h"

namespace platform::tests {

/// The status once the run has ended (for a batch file, the status of the last command it ran);
/// nothing while it runs or when the status cannot be read.
inline std::optional<unsigned long> exit_status(const CommandRun& run) {
    DWORD code = 0;
    if (!run.wait_for_end(std::chrono::milliseconds(0)) || !GetExitCodeProcess(run.process_handle(), &code))
        return std::nullopt;
    return code;
}

}  // namespace platform::tests
