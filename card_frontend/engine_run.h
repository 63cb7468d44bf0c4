#pragma once
// The plan window's own runs of the engine: the same `mervak` that the batch file of GO runs,
// started the way the suite starts its batch files (the command interpreter on Windows, our batch
// runner elsewhere), but in a private folder of its own, made for the purpose and removed after,
// with its own answers, report and batch file. Such runs never touch the working folder's files or
// its lock, so they go on beside a run of GO. A run blocks until the engine has ended: it is for
// a worker thread, never the window's.

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "card_plan/what_it_takes.h"

class QTemporaryDir;

namespace mervak_win {

/// The bytes of the private batch file: the engine reads "answers.txt" and writes "report.txt",
/// its questions go to "prompts.txt", and the engine's status comes out as the file's own: 0 paid
/// off, 11 never pays off, 12 beyond the engine's bounds, 3 the report is lost.
std::string private_batch_file();

/// Runs the engine in a private folder. One runner serves one thread at a time.
class EngineRunner {
public:
    /// `suite_folder` holds the suite's programs (the running program's folder); off Windows the
    /// batch runner is taken from there, on Windows the interpreter looks there first.
    explicit EngineRunner(std::filesystem::path suite_folder);
    ~EngineRunner();
    EngineRunner(const EngineRunner&) = delete;
    EngineRunner& operator=(const EngineRunner&) = delete;

    /// Runs the engine on `answers` and reads its report with the plan reader: true with the
    /// outcome, or false with a sentence in `err` saying why there is none. `cancelled` is
    /// watched while the engine runs: once set, the run is stopped (on Windows it is let end, as
    /// every run of the engine is bounded) and false returned.
    [[nodiscard]] bool run(const std::string& answers, const std::atomic<bool>& cancelled,
                           card_plan::RunOutcome& outcome, std::string& err);

private:
    std::filesystem::path suite_folder_;
    std::unique_ptr<QTemporaryDir> folder_;  // made at the first run
};

/// How a private batch run ended.
struct BatchEnd {
    bool cancelled = false;
    int status = 0;        // the batch file's status, when not cancelled
    std::string messages;  // what the batch runner said on failure (off Windows)
};

/// Runs "run.bat" in `folder` and waits for its end, watching `cancelled`: true with the end, or
/// false with `err` when it could not be started or watched. Platform seam:
/// engine_run_posix.cpp, engine_run_win.cpp.
[[nodiscard]] bool run_private_batch(const std::filesystem::path& folder,
                                     const std::filesystem::path& suite_folder,
                                     const std::atomic<bool>& cancelled, BatchEnd& end, std::string& err);

}  // namespace mervak_win
