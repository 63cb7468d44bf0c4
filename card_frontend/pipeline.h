#pragma once
// The run behind GO: the window's values become the engine's answer stream in "temp.txt", a batch
// file "temp.bat" runs the engine and the line-end converter, and the report "out.txt" is opened
// in the text viewer once that batch run has ended. Needs no window, so tests drive it directly.

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include <QString>

#include "card_plan/plan_inputs.h"
#include "window_kit/folder_run.h"
#include "window_kit/launcher.h"

namespace mervak_win {

using card_plan::card_row_count;

/// The boxes that a problem can point at. Card boxes come with a row number, budget boxes without.
enum class Box { name, rate, debt, limit, payments, high_priority, high_debts };

struct BoxRef {
    int row = 0;  // 1 to 6 for the card boxes, 0 for the budget boxes
    Box box = Box::payments;
    friend bool operator==(const BoxRef&, const BoxRef&) = default;
};

struct InputProblem {
    BoxRef where;
    QString message;  // a sentence for the user naming the box and what it should hold
};

/// The first box, in the window's tab order, that the engine could not read as meant; nothing
/// when every ticked row and the three budget boxes are fine. Rows that are not ticked are not
/// looked at, as they are not sent.
std::optional<InputProblem> find_input_problem(const card_plan::PlanInputs& inputs);

/// The bytes of "temp.bat": the engine's line and the converter's line, each followed by the
/// checks that end the run with status 3 when that program could not write its output (status 3)
/// or died (a status below 0 on Windows), so that a cut or empty report is never converted or
/// shown.
std::string batch_file();

/// The file whose lock a run holds from its start until its viewer has the report, beside the
/// working files: one run at a time per working folder, whichever window starts it.
inline constexpr char run_lock_file_name[] = "temp.lock";

/// Replaces the file `path` with `bytes` in binary mode, whole (platform/file_replace.h). On
/// failure the previous file is left as it was, and `err` receives a sentence naming the file and
/// the reason.
[[nodiscard]] bool write_whole_file(const std::filesystem::path& path, const std::string& bytes,
                                    std::string& err);

/// Where a failed run stopped, which says whether a new report came of it.
enum class FailedStep {
    start,   // refused or not started (folder taken, a file not written, no batch run): nothing ran
    batch,   // the batch run started and ended badly: there is no new report
    viewer,  // the report was ready and has been handed on; only its viewer failed
};

/// How the pipeline tells its user about problems. The window shows message boxes; tests record.
class RunReporter {
public:
    virtual ~RunReporter() = default;
    /// A box holds something the engine cannot use; the window also moves the focus there.
    virtual void report_input_problem(const InputProblem& problem) = 0;
    /// A file could not be written, a program not started, or the run failed, at `step`.
    virtual void report_run_failure(const QString& message, FailedStep step) = 0;
    /// The run has ended and written its report, "out.txt"; the viewer is started next.
    virtual void report_ready() {}
    /// The run went through, but the person should know something about it (the viewer shows
    /// "out.txt" itself, as no copy could be made, say).
    virtual void report_notice(const QString& message) = 0;
};

/// Runs the engine for one click of GO at a time, in the current working folder.
class RunPipeline {
public:
    RunPipeline(window_kit::Launcher& launcher, RunReporter& reporter);

    /// Checks, then takes the folder, writes the two files and starts the batch run, and returns at
    /// once; once the batch run has ended well the viewer is started, and the folder is free again
    /// when the viewer's command has ended (window_kit/folder_run.h). Refused with a message while
    /// a run of this window or another one holds the folder's "temp.lock", since every run uses
    /// the same four files.
    void run(const card_plan::PlanInputs& inputs);

    /// True from the start of a run until its viewer's command has ended or the run has stopped.
    bool busy() const;

private:
    RunReporter& reporter_;
    window_kit::FolderRun run_;
};

}  // namespace mervak_win
