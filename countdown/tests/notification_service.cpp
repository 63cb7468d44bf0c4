// A stand-in for the desktop's notification service, for the notifier's tests on a private session
// bus: it owns org.freedesktop.Notifications and prints each Notify call it gets, one argument a
// line, then a blank line. With --silent it takes the calls and never answers them. It prints
// "ready" once it owns the name, and ends when its standard input closes.

#include <cstdio>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>
#include <QSocketNotifier>
#include <QStringList>
#include <QVariantMap>

namespace {

void print(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// A hint's value with the D-Bus type it came as, so that a byte is told from a number or a text.
QString typed(const QVariant& value) {
    if (value.metaType().id() == QMetaType::UChar) return QStringLiteral("byte %1").arg(value.value<uchar>());
    if (value.metaType().id() == QMetaType::QString) return QStringLiteral("string ") + value.toString();
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(value.typeName()), value.toString());
}

class Notifications : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    explicit Notifications(bool silent) : silent_(silent) {}

public slots:
    uint Notify(const QString& app_name, uint replaces_id, const QString& app_icon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints,
                int expire_timeout) {
        print(QStringLiteral("app_name: ") + app_name);
        print(QStringLiteral("replaces_id: %1").arg(replaces_id));
        print(QStringLiteral("app_icon: ") + app_icon);
        print(QStringLiteral("summary: ") + summary);
        print(QStringLiteral("body: ") + body);
        print(QStringLiteral("actions: ") + actions.join(QLatin1Char(',')));
        for (auto hint = hints.cbegin(); hint != hints.cend(); ++hint)
            print(QStringLiteral("hint %1: %2").arg(hint.key(), typed(hint.value())));
        print(QStringLiteral("expire_timeout: %1").arg(expire_timeout));
        print(QString());
        if (silent_) setDelayedReply(true);  // and never answered
        return ++last_id_;
    }
    QStringList GetCapabilities() { return {QStringLiteral("body"), QStringLiteral("sound")}; }
    QString GetServerInformation(QString& vendor, QString& version, QString& spec_version) {
        vendor = QStringLiteral("tests");
        version = QStringLiteral("1");
        spec_version = QStringLiteral("1.2");
        return QStringLiteral("notification_service");
    }
    void CloseNotification(uint) {}

private:
    bool silent_;
    uint last_id_ = 0;
};

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    Notifications service(app.arguments().contains(QStringLiteral("--silent")));
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service,
                            QDBusConnection::ExportAllSlots) ||
        !bus.registerService(QStringLiteral("org.freedesktop.Notifications"))) {
        std::fprintf(stderr, "notification_service: %s\n", bus.lastError().message().toUtf8().constData());
        return 1;
    }
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char byte;
        if (std::fread(&byte, 1, 1, stdin) != 1) app.quit();
    });
    print(QStringLiteral("ready"));
    return app.exec();
}

#include "notification_service.moc"
