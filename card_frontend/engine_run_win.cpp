// The private runs on Windows: the command interpreter, as for GO, in the private folder and a
// hidden console. The interpreter finds mervak.exe in the running program's folder first.

#include <chrono>
#include <optional>
#include <string>

#include "card_frontend/engine_run.h"
#include "platform/command_start.h"

namespace mervak_win {

namespace {

// How often a waiting run looks at its cancel flag: short against a person's typing.
constexpr std::chrono::milliseconds watch_time(20);

std::string narrow(const std::wstring& text) {
    const std::u8string bytes = std::filesystem::path(text).u8string();
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

bool run_private_batch(const std::filesystem::path& folder, const std::filesystem::path& /*suite_folder*/,
                       const std::atomic<bool>& cancelled, BatchEnd& end, std::string& err) {
    end = {};
    std::optional<platform::CommandRun> run;
    std::wstring failure;
    if (!platform::start_command(L"run.bat", platform::WindowStyle::hidden, folder, nullptr, run, failure)) {
        err = narrow(failure);
        return false;
    }
    // A run of the engine is bounded; a cancelled one is let end rather than leave an engine
    // writing into a folder that is being removed.
    while (!run->wait_for_end(watch_time)) {
    }
    if (cancelled.load()) {
        end.cancelled = true;
        return true;
    }
    unsigned long status = 0;
    if (!run->exit_status(status, failure)) {
        err = narrow(failure);
        return false;
    }
    end.status = static_cast<int>(status);
    return true;
}

}  // namespace mervak_win
