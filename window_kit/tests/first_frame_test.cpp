// Work left until the first frame, offscreen: it waits for the first window's paint, comes once,
// and a key typed at once into the shown window is not lost to it.

#include "window_kit/first_frame.h"

#include <vector>

#include <QLineEdit>
#include <QPaintEvent>
#include <QTest>

namespace {

class CountingWindow final : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

}  // namespace

class FirstFrameTest final : public QObject {
    Q_OBJECT

private slots:
    void waits_for_the_first_paint_and_comes_once() {
        std::vector<int> paints_at_work;
        CountingWindow window;
        window_kit::after_first_frame([&] { paints_at_work.push_back(window.paints); });
        QCoreApplication::processEvents();
        QTest::qWait(50);
        QVERIFY2(paints_at_work.empty(), "the work came before any window was shown");

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(paints_at_work.size(), std::size_t{1});
        QVERIFY2(paints_at_work.front() >= 1, "the work came before the window had painted");

        CountingWindow second;
        second.show();
        QVERIFY(QTest::qWaitForWindowExposed(&second));
        window.hide();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(50);
        QCOMPARE(paints_at_work.size(), std::size_t{1});
    }

    void a_key_typed_at_once_reaches_the_window() {
        int work_done = 0;
        QLineEdit box;
        window_kit::after_first_frame([&] { ++work_done; });
        box.show();
        box.activateWindow();
        box.setFocus();
        QTest::keyClick(&box, Qt::Key_A);  // before the event loop has run, as a person typing fast
        QCOMPARE(box.text(), QStringLiteral("a"));
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QTRY_COMPARE(work_done, 1);
        QTest::keyClick(&box, Qt::Key_B);
        QCOMPARE(box.text(), QStringLiteral("ab"));
    }
};

QTEST_MAIN(FirstFrameTest)
#include "first_frame_test.moc"
