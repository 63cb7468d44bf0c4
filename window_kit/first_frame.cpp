#include "window_kit/first_frame.h"

#include <utility>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWindow>

namespace window_kit {
namespace {

// Watches the application's events for the first window exposed. The window paints in its own
// handling of that event, which comes after this filter, so the work is queued behind it.
class FirstFrameWatch final : public QObject {
public:
    explicit FirstFrameWatch(std::function<void()> work)
        : QObject(QCoreApplication::instance()), work_(std::move(work)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && watched->isWindowType() &&
            static_cast<QWindow*>(watched)->isExposed()) {
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                work_();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> work_;
};

}  // namespace

void after_first_frame(std::function<void()> work) {
    QCoreApplication::instance()->installEventFilter(new FirstFrameWatch(std::move(work)));
}

}  // namespace window_kit
