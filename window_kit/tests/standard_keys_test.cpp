// The About box and the usual keys on small windows of their own, offscreen: F1 in every window, Esc
// on the box, Ctrl+W and Esc on a secondary window only, and Ctrl+Q through each window's own close.

#include "window_kit/standard_keys.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "command_line/help_version.h"
#include "test_support/qt/modal_guard.h"

namespace {

// The About box's text must begin with this name and description, and its title is "About "
// followed by the name.
const window_kit::ProgramAbout tool_about{QStringLiteral("tool_win"),
                                          QStringLiteral("Adds up a column of figures.")};

/// A window that counts its closes and may refuse them, as a main window that could not save does.
class ToolWindow final : public QWidget {
public:
    // Keys are installed in the constructor, so every ToolWindow carries the standard keys for its
    // role.
    explicit ToolWindow(window_kit::WindowRole role, const QString& title = QStringLiteral("Tool")) {
        setWindowTitle(title);
        resize(200, 100);
        window_kit::install_standard_keys(*this, tool_about, role);
    }

    // Makes closeEvent reject the close, the way a main window that could not save its text does.
    bool refuse_close = false;
    int close_requests = 0;

protected:
    // Counts every close that reaches the window, whether accepted or refused.
    void closeEvent(QCloseEvent* event) override {
        ++close_requests;
        event->setAccepted(!refuse_close);
    }
};

// Activates the window so that key clicks reach it. Returns false if it does not become active in
// time.
bool show_active(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// Relies on the box being created as a child of the window.
QMessageBox* about_box_of(QWidget& window) { return window.findChild<QMessageBox*>(); }

}  // namespace

// Needed so the enum can be a QTest data column.
Q_DECLARE_METATYPE(window_kit::WindowRole)

class StandardKeysTest final : public QObject {
    Q_OBJECT

private slots:
    void about_box_names_the_program_its_version_and_licence() {
        QWidget owner;
        QPointer<QMessageBox> box = window_kit::open_about_box(owner, tool_about);
        const QString text = box->text();
        QVERIFY2(text.startsWith(QStringLiteral("tool_win\n\nAdds up a column of figures.\n")),
                 qPrintable(text));
        const auto version = command_line::suite_version();
        QVERIFY2(text.contains(
                     QStringLiteral("Version %1 ").arg(QString::fromUtf8(version.data(), version.size()))),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Licence: MIT.")), qPrintable(text));
        QCOMPARE(box->windowTitle(), QStringLiteral("About tool_win"));
        // The expected modality is window-modal, so the box blocks only its owner.
        QCOMPARE(box->windowModality(), Qt::WindowModal);
        QStringList captions;
        // Ampersands are removed because they only mark shortcut letters. Sorting makes the check
        // independent of the button order.
        for (QAbstractButton* button : box->buttons()) captions << button->text().remove(QLatin1Char('&'));
        captions.sort();
        QCOMPARE(captions, (QStringList{QStringLiteral("About Qt"), QStringLiteral("OK")}));
    }

    void f1_opens_the_about_box_and_esc_closes_it_data() {
        QTest::addColumn<window_kit::WindowRole>("role");
        QTest::newRow("main window") << window_kit::WindowRole::main;
        QTest::newRow("secondary window") << window_kit::WindowRole::secondary;
    }
    void f1_opens_the_about_box_and_esc_closes_it() {
        QFETCH(window_kit::WindowRole, role);
        ToolWindow window(role);
        QVERIFY(show_active(window));
        QTest::keyClick(&window, Qt::Key_F1);
        QPointer<QMessageBox> box = about_box_of(window);
        QVERIFY(box);
        // The box may become visible only after events are processed, so the check retries.
        QTRY_VERIFY(box->isVisible());
        // The box must be active, or the Esc below would go to the window.
        QVERIFY(QTest::qWaitForWindowActive(box));
        QTest::keyClick(box, Qt::Key_Escape);
        QTRY_VERIFY(!box);            // closed and deleted
        QVERIFY(window.isVisible());  // the Esc belonged to the box, not to the window under it
        QCOMPARE(window.close_requests, 0);
    }

    void about_qt_button_shows_qts_own_about_box() {
        QWidget owner;
        // Shown so that the About Qt box has a visible owner.
        owner.show();
        QPointer<QMessageBox> box = window_kit::open_about_box(owner, tool_about);
        QAbstractButton* about_qt = nullptr;
        for (QAbstractButton* button : box->buttons())
            if (button->text() == QStringLiteral("About Qt")) about_qt = button;
        QVERIFY(about_qt);
        // Records any modal box that appears while the guard is active.
        test_support::ModalGuard guard;
        about_qt->click();
        // Clicking About Qt is expected to close and delete this box, and Qt's own box is what the
        // guard then records.
        QTRY_VERIFY(!box);
        QCOMPARE(guard.take_seen(), QStringList{QStringLiteral("About Qt")});
    }

    void ctrl_w_and_esc_close_only_a_secondary_window_data() {
        QTest::addColumn<window_kit::WindowRole>("role");
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<bool>("closes");
        // Qt::CTRL is the Control key on every platform, including macOS.
        const QKeySequence ctrl_w(Qt::CTRL | Qt::Key_W);
        const QKeySequence esc(Qt::Key_Escape);
        QTest::newRow("Ctrl+W, secondary") << window_kit::WindowRole::secondary << ctrl_w << true;
        QTest::newRow("Esc, secondary") << window_kit::WindowRole::secondary << esc << true;
        QTest::newRow("Ctrl+W, main") << window_kit::WindowRole::main << ctrl_w << false;
        QTest::newRow("Esc, main") << window_kit::WindowRole::main << esc << false;
    }
    void ctrl_w_and_esc_close_only_a_secondary_window() {
        QFETCH(window_kit::WindowRole, role);
        QFETCH(QKeySequence, keys);
        QFETCH(bool, closes);
        ToolWindow window(role);
        QVERIFY(show_active(window));
        QTest::keySequence(&window, keys);
        // Exactly one close request when the keys close the window, and none for a main window.
        QCOMPARE(window.close_requests, closes ? 1 : 0);
        QCOMPARE(window.isVisible(), !closes);
    }

    void ctrl_q_closes_every_window_through_its_own_close_data() {
        QTest::addColumn<bool>("from_secondary");
        QTest::addColumn<bool>("main_refuses");
        QTest::newRow("from the main window") << false << false;
        QTest::newRow("from the secondary window") << true << false;
        QTest::newRow("main window refuses its close") << false << true;
    }
    void ctrl_q_closes_every_window_through_its_own_close() {
        QFETCH(bool, from_secondary);
        QFETCH(bool, main_refuses);
        ToolWindow main_window(window_kit::WindowRole::main, QStringLiteral("Main"));
        ToolWindow secondary(window_kit::WindowRole::secondary, QStringLiteral("Secondary"));
        main_window.refuse_close = main_refuses;
        QVERIFY(show_active(main_window));
        // The secondary window is activated last, so it is the active window.
        QVERIFY(show_active(secondary));
        ToolWindow& pressed = from_secondary ? secondary : main_window;
        // Makes the main window active again when Ctrl+Q is pressed on it.
        if (!from_secondary) QVERIFY(show_active(main_window));
        QTest::keySequence(&pressed, QKeySequence(Qt::CTRL | Qt::Key_Q));
        // Whichever window gets Ctrl+Q, the main window receives exactly one close, through its
        // own closeEvent.
        QCOMPARE(main_window.close_requests, 1);
        // A refusing main window stays visible, and one that accepts its close is hidden.
        QCOMPARE(main_window.isVisible(), main_refuses);
        // A main window that refuses its close (its text could not be saved) keeps the program running.
        if (!main_refuses) QVERIFY(!secondary.isVisible());
    }
};

// Provides the QApplication that widgets and key events need.
QTEST_MAIN(StandardKeysTest)
#include "standard_keys_test.moc"
