#pragma once
// The run behind GO: the window's values become the engine's answer stream in "temp.txt", a batch
// file "temp.bat" runs the engine and the line-end converter, and the report "out.txt" is opened
// in the text viewer once that batch run has ended. Needs no window, so tests drive it directly.

#include "window_kit/launcher.h"

#include <QString>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace mervak_win {

inline constexpr int card_row_count = 6;

/// One card row of the window: its check box and the texts of its four boxes, unchanged.
struct CardRow {
    bool ticked = false;
    QString name;
    QString rate;
    QString debt;
    QString limit;
};

/// Everything the run needs of the window.
struct RunInput {
    std::array<CardRow, card_row_count> rows;
    QString payments;
    QString high_priority;
    QString high_debts;
};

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
std::optional<InputProblem> find_input_problem(const RunInput& input);

/// The bytes of "temp.txt": the count of ticked rows as one digit, the ticked rows' four texts in
/// row order, then the monthly, priority and high-debt amounts; one line each, CR LF, texts as
/// typed (UTF-8).
std::string answer_stream(const RunInput& input);

/// The bytes of "temp.bat": the engine's line and the converter's line, each followed by the
/// checks that end the run with status 3 when that program could not write its output (status 3)
/// or died (a status below 0 on Windows), so that a cut or empty report is never converted or
/// shown.
std::string batch_file();

/// The file whose lock a run holds from its start to its end, beside the working files: one run
/// at a time per working folder, whichever window starts it.
inline constexpr char run_lock_file_name[] = "temp.lock";

/// Replaces the file `path` with `bytes` in binary mode, whole (platform/file_replace.h). On
/// failure the previous file is left as it was, and `err` receives a sentence naming the file and
/// the reason.
bool write_whole_file(const std::filesystem::path& path, const std::string& bytes, std::string* err);

/// How the pipeline tells its user about problems. The window shows message boxes; tests record.
class RunReporter {
public:
    virtual ~RunReporter() = default;
    /// A box holds something the engine cannot use; the window also moves the focus there.
    virtual void report_input_problem(const InputProblem& problem) = 0;
    /// A file could not be written, a program not started, or the run failed.
    virtual void report_run_failure(const QString& message) = 0;
    /// The run has ended and written its report, "out.txt"; the viewer is started next.
    virtual void report_ready() {}
};

/// Runs the engine for one click of GO at a time, in the current working folder.
class RunPipeline {
public:
    RunPipeline(window_kit::Launcher& launcher, RunReporter& reporter);
    ~RunPipeline();
    RunPipeline(const RunPipeline&) = delete;
    RunPipeline& operator=(const RunPipeline&) = delete;

    /// Checks, writes the two files and starts the batch run, then returns at once; the viewer is
    /// started from the launcher's finished callback. Ignored while an earlier run is under way,
    /// since every run uses the same four files; refused with a message while a run of another
    /// window holds the folder's "temp.lock".
    void run(const RunInput& input);

    /// True from the start of a batch run until it has ended.
    bool busy() const;

private:
    struct State;
    /// The batch run has ended: open the report, or say why there is none.
    static void finish_run(State& state, const QString& failure);
    static void report_viewer_failure(State& state, const QString& failure);
    // Shared with the launcher's finished callback, which holds it weakly: a run that ends after
    // the window has gone (at program exit) then does nothing.
    std::shared_ptr<State> state_;
};

}  // namespace mervak_win
