// The alert on Linux: a notification of the freedesktop notification service on the session bus,
// sent without waiting for the bus or the service, so that the count ticks on whatever they do.

#include <map>
#include <ostream>
#include <thread>
#include <utility>

#include <QApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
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

// The session bus is connected to in a thread of its own: a bus that accepts the connection and
// never answers keeps a connecting thread waiting for about two minutes, and the count must tick on.
// Until the bus is known, alerts wait for it, each for the timeout at most.
class DesktopNotifier final : public Notifier {
public:
    DesktopNotifier(std::ostream& errors, int timeout_ms) : errors_(errors), timeout_ms_(timeout_ms) {}

    void notify(QWidget& window, const DateAlert& alert) override {
        QApplication::alert(&window);
        if (bus_ == Bus::connected) return send(alert);
        if (bus_ == Bus::failed) return report(alert.summary, bus_failure_);
        const int id = ++last_id_;
        waiting_.emplace(id, alert);
        QTimer::singleShot(timeout_ms_, &pending_, [this, id] { give_up(id); });
        if (bus_ == Bus::unknown) connect_in_background();
    }

private:
    enum class Bus { unknown, connecting, connected, failed };

    void connect_in_background() {
        bus_ = Bus::connecting;
        // Checked on this thread when the answer arrives, so that a notifier gone by then is left alone.
        const QPointer<QObject> receiver(&pending_);
        std::thread([this, receiver, timeout_ms = timeout_ms_] {
            const QDBusConnection bus = QDBusConnection::sessionBus();
            const bool connected = bus.isConnected();
            const QString failure =
                connected ? QString()
                          : QStringLiteral("no session bus (%1)").arg(reason(bus.lastError(), timeout_ms));
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [this, receiver, connected, failure] {
                    if (receiver) bus_known(connected, failure);
                },
                Qt::QueuedConnection);
        }).detach();
    }

    void bus_known(bool connected, const QString& failure) {
        bus_ = connected ? Bus::connected : Bus::failed;
        bus_failure_ = failure;
        for (const auto& [id, alert] : std::exchange(waiting_, {})) {
            if (connected) {
                send(alert);
            } else {
                report(alert.summary, failure);
            }
        }
    }

    void give_up(int id) {
        const auto waiting = waiting_.find(id);
        if (waiting == waiting_.end()) return;
        report(waiting->second.summary,
               QStringLiteral("the session bus did not answer within %1 seconds").arg(timeout_ms_ / 1000.0));
        waiting_.erase(waiting);
    }

    void send(const DateAlert& alert) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(service, object_path, service, QStringLiteral("Notify"));
        call << program << quint32{0} << program << alert.summary << alert.body << QStringList{} << hints()
             << never_expires;
        auto* watcher = new QDBusPendingCallWatcher(
            QDBusConnection::sessionBus().asyncCall(call, timeout_ms_), &pending_);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &pending_,
                         [this, summary = alert.summary](QDBusPendingCallWatcher* finished) {
                             if (finished->isError()) report(summary, reason(finished->error(), timeout_ms_));
                             finished->deleteLater();
                         });
    }

    void report(const QString& summary, const QString& why) {
        errors_ << "sendral: " << summary.toLocal8Bit().constData()
                << "; no notification could be shown: " << why.toLocal8Bit().constData() << ".\n"
                << std::flush;
    }

    std::ostream& errors_;
    int timeout_ms_;
    Bus bus_ = Bus::unknown;
    QString bus_failure_;
    // The alerts waiting for the bus to be known, by a number of their own.
    std::map<int, DateAlert> waiting_;
    int last_id_ = 0;
    // Parent of the calls still waiting for an answer and of the timeouts, which go with the notifier.
    QObject pending_;
};

}  // namespace

std::unique_ptr<Notifier> system_notifier(std::ostream& errors, int timeout_ms) {
    return std::make_unique<DesktopNotifier>(errors, timeout_ms);
}

}  // namespace sendral
