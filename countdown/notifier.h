#pragma once
// The alert that tells a person their date has come, behind an interface so that the window's
// tests can record it; the system's own is a desktop notification on Linux and a notification
// from a tray icon on Windows.

#include <iosfwd>
#include <memory>

#include <QString>

class QWidget;

namespace sendral {

/// The words of one alert.
struct DateAlert {
    QString summary;  // "12/21/2026 has come"
    QString body;
};

class Notifier {
public:
    virtual ~Notifier() = default;

    /// Lets `window` ask for attention (its taskbar button flashes) without taking the focus, and
    /// shows `alert` as the desktop's notification with the alarm sound. Returns at once, never
    /// waiting for the notification service.
    virtual void notify(QWidget& window, const DateAlert& alert) = 0;
};

/// How long the notification service may take to answer before the notification counts as not shown.
inline constexpr int notification_timeout_ms = 5000;

/// The system's notifier. A notification that cannot be shown (no session bus, no notification
/// service, no answer within `timeout_ms`, no notification area) is one line on `errors`, which
/// must outlive the notifier: "sendral: SUMMARY; no notification could be shown: REASON."
std::unique_ptr<Notifier> system_notifier(std::ostream& errors, int timeout_ms = notification_timeout_ms);

}  // namespace sendral
