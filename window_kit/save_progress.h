#pragma once
// A save that may take more than a moment (a PDF of thousands of pages): the document is made in
// slices, and between them the windows draw and answer. A progress bar with Cancel, window-modal
// to the saving window, appears once the save has taken longer than `show_after_ms`; Cancel, or
// `stop()` from the window (a new result replacing the one being saved, the window closing), ends
// the save before anything is written.

#include <cstddef>

#include <QPointer>
#include <QString>

class QProgressDialog;
class QWidget;

namespace window_kit {

class SaveProgress {
public:
    /// The bar's object name, for tests that find it.
    static constexpr char object_name[] = "save_progress";

    SaveProgress(QWidget* parent, const QString& label, int show_after_ms = 500);
    ~SaveProgress();
    SaveProgress(const SaveProgress&) = delete;
    SaveProgress& operator=(const SaveProgress&) = delete;

    /// `done` of `total` steps made: shows it and lets the windows draw. False once the save is to
    /// end: Cancel was pressed, or `stop()` called.
    [[nodiscard]] bool step(std::size_t done, std::size_t total);
    /// Ends the save at its next step, for a reason of the window's (a new result came).
    void stop() { stopped_ = true; }
    bool stopped() const { return stopped_; }
    /// Ends the save at its next step as Cancel does (the window is closing).
    void cancel() { cancelled_ = true; }
    /// Whether Cancel was pressed, or `cancel()` called.
    bool cancelled() const;

private:
    QPointer<QProgressDialog> dialog_;
    bool stopped_ = false;
    bool cancelled_ = false;
};

}  // namespace window_kit
