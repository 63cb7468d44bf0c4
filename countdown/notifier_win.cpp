// The alert on Windows: a message from a tray icon that appears for it, and the system's sound.

#include <windows.h>

#include <ostream>

#include <QApplication>
#include <QSystemTrayIcon>
#include <QWidget>

#include "countdown/notifier.h"

namespace sendral {
namespace {

class TrayNotifier final : public Notifier {
public:
    explicit TrayNotifier(std::ostream& errors) : errors_(errors) {}

    void notify(QWidget& window, const DateAlert& alert) override {
        QApplication::alert(&window);
        MessageBeep(MB_ICONEXCLAMATION);
        if (!QSystemTrayIcon::isSystemTrayAvailable()) {
            errors_ << "sendral: " << alert.summary.toLocal8Bit().constData()
                    << "; no notification could be shown: the system has no notification area.\n"
                    << std::flush;
            return;
        }
        if (!tray_) {
            tray_ = std::make_unique<QSystemTrayIcon>(QApplication::windowIcon());
            // The icon is there for the message; once the person has seen it, it goes.
            QObject::connect(tray_.get(), &QSystemTrayIcon::messageClicked, tray_.get(),
                             &QSystemTrayIcon::hide);
            QObject::connect(tray_.get(), &QSystemTrayIcon::activated, tray_.get(), &QSystemTrayIcon::hide);
        }
        tray_->setToolTip(alert.summary);
        tray_->show();
        tray_->showMessage(alert.summary, alert.body, QApplication::windowIcon());
    }

private:
    std::ostream& errors_;
    std::unique_ptr<QSystemTrayIcon> tray_;
};

}  // namespace

std::unique_ptr<Notifier> system_notifier(std::ostream& errors, int /*timeout_ms: the tray does not wait*/) {
    return std::make_unique<TrayNotifier>(errors);
}

}  // namespace sendral
