// The desktop notification as the notification service receives it, on a private session bus
// (ctest runs this under dbus-run-session) with a stand-in service that prints what it was sent;
// and what happens without a service, without an answer and without a bus at all, where the
// window still asks for attention, one line says why there is no notification, and nothing waits;
// and with a bus that never answers.

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <sstream>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QProcess>
#include <QTest>
#include <QWidget>

#include "countdown/notifier.h"

namespace {

const sendral::DateAlert alert{QStringLiteral("12/21/2026 has come"),
                               QStringLiteral("The target date began at midnight in its time zone (UTC-5).")};

bool service_owned() {
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(
        QStringLiteral("org.freedesktop.Notifications"));
}

}  // namespace

class NotifierTest : public QObject {
    Q_OBJECT

private slots:
    void init() { errors_.str({}); }

    void cleanup() {
        if (service_) {
            service_->kill();
            service_->waitForFinished();
            service_.reset();
        }
        QTRY_VERIFY(!QDBusConnection::sessionBus().isConnected() || !service_owned());
    }

    void sends_the_date_as_a_critical_notification_with_the_alarm_sound() {
        start_service({});
        QWidget window;
        const auto notifier = sendral::system_notifier(errors_);
        notifier->notify(window, alert);
        QTRY_VERIFY(service_output_.endsWith("\n\n"));
        QCOMPARE(service_output_,
                 QByteArray("app_name: sendral\n"
                            "replaces_id: 0\n"
                            "app_icon: sendral\n"
                            "summary: 12/21/2026 has come\n"
                            "body: The target date began at midnight in its time zone (UTC-5).\n"
                            "actions: \n"
                            "hint desktop-entry: string sendral\n"
                            "hint sound-name: string alarm-clock-elapsed\n"
                            "hint urgency: byte 2\n"
                            "expire_timeout: 0\n"
                            "\n"));
        // An answer that came is no news: nothing on the error stream.
        QTest::qWait(100);
        QCOMPARE(QString::fromStdString(errors_.str()), QString());
    }

    void without_a_service_one_line_says_why() {
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run under dbus-run-session");
        QWidget window;
        const auto notifier = sendral::system_notifier(errors_);
        notifier->notify(window, alert);
        QTRY_VERIFY(!errors_.str().empty());
        const QString said = QString::fromStdString(errors_.str());
        QVERIFY2(said.startsWith("sendral: 12/21/2026 has come; no notification could be shown: ") &&
                     said.contains("org.freedesktop.Notifications") && said.endsWith(".\n") &&
                     said.count('\n') == 1,
                 qPrintable(said));
    }

    // A service that takes the call and never answers: notify() returns at once, and the timeout
    // brings the one line.
    void a_service_that_never_answers_is_given_up_after_the_timeout() {
        start_service({QStringLiteral("--silent")});
        QWidget window;
        const auto notifier = sendral::system_notifier(errors_, 300);
        notifier->notify(window, alert);
        QCOMPARE(QString::fromStdString(errors_.str()), QString());
        QTRY_VERIFY(service_output_.contains("summary: 12/21/2026 has come\n"));
        QTRY_COMPARE(QString::fromStdString(errors_.str()),
                     QStringLiteral("sendral: 12/21/2026 has come; no notification could be shown: the "
                                    "notification service did not answer within 0.3 seconds.\n"));
    }

    // Run alone with DBUS_SESSION_BUS_ADDRESS leading nowhere.
    void without_a_bus_one_line_says_why() {
        if (QDBusConnection::sessionBus().isConnected()) QSKIP("there is a session bus");
        QWidget window;
        const auto notifier = sendral::system_notifier(errors_);
        notifier->notify(window, alert);
        QTRY_VERIFY(!errors_.str().empty());
        const QString said = QString::fromStdString(errors_.str());
        QVERIFY2(said.startsWith(
                     "sendral: 12/21/2026 has come; no notification could be shown: no session bus (") &&
                     said.endsWith(").\n") && said.count('\n') == 1,
                 qPrintable(said));
        // A second alert says so again, in a line of its own.
        notifier->notify(window, alert);
        QCOMPARE(QString::fromStdString(errors_.str()), said + said);
    }

    // Run alone: a bus that takes the connection and never answers, which would hold a thread that
    // connects for minutes. notify() returns at once, the timeout brings the one line, and when the
    // bus goes away at last nothing more is said.
    void a_bus_that_never_answers_is_given_up_after_the_timeout() {
        const QByteArray path =
            QDir::temp().filePath(QStringLiteral("sendral_silent_bus_%1").arg(getpid())).toLocal8Bit();
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        QVERIFY(static_cast<std::size_t>(path.size()) < sizeof address.sun_path);
        std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
        const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(listener >= 0);
        QVERIFY(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0);
        QVERIFY(listen(listener, 4) == 0);
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + path);

        QWidget window;
        auto notifier = sendral::system_notifier(errors_, 300);
        notifier->notify(window, alert);
        QCOMPARE(QString::fromStdString(errors_.str()), QString());
        const QString said = QStringLiteral(
            "sendral: 12/21/2026 has come; no notification could be shown: the session bus did not answer "
            "within 0.3 seconds.\n");
        QTRY_COMPARE(QString::fromStdString(errors_.str()), said);
        // A second alert while the first still waits for the bus waits and is given up alike.
        notifier->notify(window, alert);
        QTRY_COMPARE(QString::fromStdString(errors_.str()), said + said);

        close(listener);
        unlink(path.constData());
        QTest::qWait(500);
        notifier.reset();
        QTest::qWait(200);
        QCOMPARE(QString::fromStdString(errors_.str()), said + said);
    }

private:
    void start_service(const QStringList& arguments) {
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run under dbus-run-session");
        service_output_.clear();
        service_ = std::make_unique<QProcess>();
        service_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        connect(service_.get(), &QProcess::readyReadStandardOutput, this,
                [this] { service_output_ += service_->readAllStandardOutput(); });
        service_->start(QStringLiteral(NOTIFICATION_SERVICE_PATH), arguments);
        QTRY_VERIFY(service_output_.startsWith("ready\n"));
        service_output_.remove(0, 6);
        QVERIFY(service_owned());
    }

    std::ostringstream errors_;
    std::unique_ptr<QProcess> service_;
    QByteArray service_output_;
};

QTEST_MAIN(NotifierTest)
#include "notifier_posix_test.moc"
