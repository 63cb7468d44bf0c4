// The alert on Linux: a notification of the freedesktop notification service on the session bus,
// sent without waiting for its answer, so that the count ticks on whatever the bus does.

#include <ostream>

#include <QApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

#include "countdown/notifier.h"

namespace sendral {
namespace {

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString object_path = QStringLiteral("/org/freedesktop/Notifications");
const QString program = QStringLiteral("sendral");
// Critical notifications stay until the person dismisses them.
constexpr uchar urgency_critical = 2;
constexpr qint32 never_expires = 0;

QVariantMap hints() {
    return {
        {QStringLiteral("urgency"), QVariant::fromValue(urgency_critical)},
        // The desktop file's name, by which the desktop finds the program's name and icon.
        {QStringLiteral("desktop-entry"), program},
        // The freedesktop sound theme's alarm, for desktops that play sounds.
        {QStringLiteral("sound-name"), QStringLiteral("alarm-clock-elapsed")},
    };
}

QString reason(const QDBusError& error, int timeout_ms) {
    if (error.type() == QDBusError::NoReply || error.type() == QDBusError::Timeout)
        return QStringLiteral("the notification service did not answer within %1 seconds")
            .arg(timeout_ms / 1000.0);
    QString message = error.message().isEmpty() ? error.name() : error.message();
    message.replace(QLatin1Char('\n'), QLatin1Char(' '));
    while (message.endsWith(QLatin1Char('.'))) message.chop(1);
    return message;
}

class DesktopNotifier final : public Notifier {
public:
    DesktopNotifier(std::ostream& errors, int timeout_ms) : errors_(errors), timeout_ms_(timeout_ms) {}

    void notify(QWidget& window, const DateAlert& alert) override {
        QApplication::alert(&window);
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) {
            report(alert, QStringLiteral("no session bus (%1)").arg(reason(bus.lastError(), timeout_ms_)));
            return;
        }
        QDBusMessage call =
            QDBusMessage::createMethodCall(service, object_path, service, QStringLiteral("Notify"));
        call << program << quint32{0} << program << alert.summary << alert.body << QStringList{} << hints()
             << never_expires;
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, timeout_ms_), &pending_);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &pending_,
                         [this, summary = alert.summary](QDBusPendingCallWatcher* finished) {
                             if (finished->isError())
                                 report({summary, {}}, reason(finished->error(), timeout_ms_));
                             finished->deleteLater();
                         });
    }

private:
    void report(const DateAlert& alert, const QString& why) {
        errors_ << "sendral: " << alert.summary.toLocal8Bit().constData()
                << "; no notification could be shown: " << why.toLocal8Bit().constData() << ".\n"
                << std::flush;
    }

    std::ostream& errors_;
    int timeout_ms_;
    // Parent of the calls still waiting for an answer, which go with the notifier.
    QObject pending_;
};

}  // namespace

std::unique_ptr<Notifier> system_notifier(std::ostream& errors, int timeout_ms) {
    return std::make_unique<DesktopNotifier>(errors, timeout_ms);
}

}  // namespace sendral
