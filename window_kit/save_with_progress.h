#pragma once
// A results window's save of a file that may take more than a moment to make (a PDF of thousands
// of pages): the file is made with a progress bar and Cancel (window_kit/save_progress.h) and then
// written whole or not at all (platform/file_replace.h). The plan and the scores windows save
// through it; the save dialog that chooses the file and its kind is window_kit/save_dialog.h.

#include <cstdint>
#include <functional>
#include <string>

#include <QByteArray>
#include <QString>

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace window_kit {

class MessagePresenter;
class SaveProgress;

/// How a save ended. Cancel is not a failure: it has nothing to say.
enum class SaveResult : std::uint8_t { saved, cancelled, failed };

class SaveWithProgress {
public:
    /// `window` shows the progress bar and must outlive this. `busy` says that a save is under way
    /// already, `stopped` that new results ended the save ("A new plan came while the last one was
    /// being saved; nothing was saved.").
    SaveWithProgress(QWidget& window, QString busy, QString stopped);

    /// Makes a file's bytes, calling the progress's step() between slices; empty with `err` set when
    /// they could not be made, or when the progress ended them.
    using Make = std::function<QByteArray(SaveProgress& progress, std::string& err)>;

    /// Makes the file with `make` and writes it to `path`. `saved`; `cancelled` when Cancel (or
    /// cancel()) ended it, nothing written and `err` untouched; `failed` with `err` saying why
    /// (a save under way already, stop(), the bytes not made, the file not written), nothing
    /// written either.
    [[nodiscard]] SaveResult save(const QString& path, const Make& make, QString& err);

    /// Whether a save is being made.
    bool saving() const { return progress_ != nullptr; }
    /// Ends the save under way, if any, as new results do: nothing is written, and it says so.
    void stop();
    /// Ends the save under way, if any, as its Cancel does (the window is closing).
    void cancel();
    /// How long a save runs before its progress bar shows; tests make it small.
    void set_show_after(int milliseconds) { show_after_ms_ = milliseconds; }

private:
    QWidget& window_;
    QString busy_;
    QString stopped_;
    SaveProgress* progress_ = nullptr;  // the save being made, if any
    int show_after_ms_ = 500;
};

/// Tells the person why a save failed, in the window's message box: `what` ("The plan could not
/// be saved.") and the reason. A save that was made or cancelled says nothing.
void tell_save_result(MessagePresenter& presenter, QWidget& window, const QString& caption,
                      const QString& what, SaveResult result, const QString& err);

/// The buttons at the foot of a results window, right-aligned in `row`: Save... (object name
/// "save") calls `save`, as Ctrl+S in the window does; Close (object name "close", Esc's tip)
/// closes the window; Enter presses the one with the focus. `save_name` and `save_tip` say what is
/// saved as what, `close_name` what is closed, for screen readers.
struct SaveButtons {
    QPushButton* save = nullptr;
    QPushButton* close = nullptr;
    QHBoxLayout* row = nullptr;
};
SaveButtons save_buttons(QWidget& window, const QString& save_name, const QString& save_tip,
                         const QString& close_name, const std::function<void()>& save);

}  // namespace window_kit
