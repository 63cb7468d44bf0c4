#pragma once
// A real modal box would wait for a user who never comes. While a guard exists it closes every
// dialog and every modal window as soon as it is shown, so that exec() returns and the test can
// fail instead of hanging.

#include <functional>

#include <QObject>
#include <QStringList>

namespace test_support {

class ModalGuard final : public QObject {
public:
    /// Watches the whole application, which must exist already.
    ModalGuard();
    ~ModalGuard() override;
    ModalGuard(const ModalGuard&) = delete;
    ModalGuard& operator=(const ModalGuard&) = delete;

    /// The captions of the windows closed since the last call.
    QStringList take_seen();

    /// While set, a dialog shown is first offered to `answer` once its exec() has started, as a
    /// person would answer it (typing a name into the save dialog, No to a question); a dialog it
    /// answers (returns true for) is left to it and not counted as seen.
    void set_answer(std::function<bool(QWidget& dialog)> answer) { answer_ = std::move(answer); }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringList seen_;
    std::function<bool(QWidget&)> answer_;
};

}  // namespace test_support
