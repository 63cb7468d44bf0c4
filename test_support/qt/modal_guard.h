#pragma once
// A real modal box would wait for a user who never comes. While a guard exists it closes every
// dialog and every modal window as soon as it is shown, so that exec() returns and the test can
// fail instead of hanging.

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

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringList seen_;
};

}  // namespace test_support
