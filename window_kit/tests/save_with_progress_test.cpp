// A results window's save with a progress bar: the windows turn while the file is made, Cancel
// writes nothing and is told apart from a failure, and each failure says why and writes nothing.

#include "window_kit/save_with_progress.h"

#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "test_support/files.h"
#include "test_support/qt/modal_guard.h"
#include "test_support/qt/recording_fakes.h"
#include "window_kit/save_progress.h"

namespace {

QString path_of(const std::filesystem::path& path) { return QString::fromStdU16String(path.u16string()); }

// A file made in `steps` slices, each a step of the progress: its bytes, or nothing once the
// progress has ended it.
window_kit::SaveWithProgress::Make slices(int steps, const std::function<void(int)>& at_step = {}) {
    return [steps, at_step](window_kit::SaveProgress& progress, std::string&) -> QByteArray {
        for (int step = 0; step < steps; ++step) {
            if (at_step) at_step(step);
            QTest::qWait(1);
            if (!progress.step(std::size_t(step + 1), std::size_t(steps))) return {};
        }
        return QByteArrayLiteral("%PDF made\n");
    };
}

}  // namespace

class SaveWithProgressTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() {
        const QStringList seen = guard_.take_seen();
        QVERIFY2(seen.isEmpty(), qPrintable("a real modal box appeared: " + seen.join(", ")));
    }

    // A long save a slice at a time: the windows turn meanwhile, the bar shows once, and its
    // Cancel ends the save as cancelled, with nothing written and nothing to say.
    void cancel_on_the_bar_leaves_no_file() {
        QWidget window;
        window.show();
        window_kit::SaveWithProgress saver(window, "busy", "stopped");
        saver.set_show_after(0);
        // Cancel is pressed once the windows have turned more than ten times with the bar shown:
        // counted in turns, not in time, so that a busy machine proves the same.
        int ticks = 0;
        QPointer<QProgressDialog> shown;
        QTimer timer;
        connect(&timer, &QTimer::timeout, [&] {
            ++ticks;
            if (shown && ticks > 10) std::exchange(shown, nullptr)->findChild<QPushButton*>()->click();
        });
        int bars = 0;
        guard_.set_answer([&](QWidget& dialog) {
            auto* bar = qobject_cast<QProgressDialog*>(&dialog);
            if (!bar || bar->objectName() != window_kit::SaveProgress::object_name) return false;
            ++bars;
            ticks = 0;
            shown = bar;
            timer.start(0);
            return true;
        });
        const test_support::ScratchDir dir;
        QString err = "untouched";
        const window_kit::SaveResult result = saver.save(path_of(dir / "big.pdf"), slices(100000), err);
        guard_.set_answer({});
        QVERIFY(result == window_kit::SaveResult::cancelled);
        QCOMPARE(err, QString("untouched"));
        QCOMPARE(bars, 1);
        QVERIFY2(ticks > 10, qPrintable(QString::number(ticks)));
        QVERIFY(!saver.saving());
        QCOMPARE(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 0);
    }

    void each_ending_says_what_it_is_data() {
        QTest::addColumn<int>("ending");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("err");
        QTest::newRow("made and written") << 0 << int(window_kit::SaveResult::saved) << "";
        QTest::newRow("not made") << 1 << int(window_kit::SaveResult::failed)
                                  << "The document could not be made.";
        QTest::newRow("stopped by new results") << 2 << int(window_kit::SaveResult::failed) << "stopped";
        QTest::newRow("asked again meanwhile") << 3 << int(window_kit::SaveResult::saved) << "busy";
        QTest::newRow("closed meanwhile") << 4 << int(window_kit::SaveResult::cancelled) << "";
        QTest::newRow("no such folder") << 5 << int(window_kit::SaveResult::failed) << "missing";
    }

    void each_ending_says_what_it_is() {
        QFETCH(int, ending);
        QFETCH(int, result);
        QFETCH(QString, err);
        QWidget window;
        window_kit::SaveWithProgress saver(window, "busy", "stopped");
        const test_support::ScratchDir dir;
        const std::filesystem::path file = ending == 5 ? dir / "missing" / "scores.pdf" : dir / "scores.pdf";
        QString inner_err;
        window_kit::SaveWithProgress::Make make = slices(3, [&](int step) {
            if (step != 1) return;
            if (ending == 2) saver.stop();
            if (ending == 3) {
                // A second save while the first is made is refused, and the first goes on.
                QVERIFY(saver.save(path_of(dir / "other.pdf"), slices(1), inner_err) ==
                        window_kit::SaveResult::failed);
            }
            if (ending == 4) saver.cancel();
        });
        if (ending == 1)
            make = [](window_kit::SaveProgress&, std::string& failure) {
                failure = "The document could not be made.";
                return QByteArray();
            };
        QString said;
        QVERIFY(int(saver.save(path_of(file), make, said)) == result);
        if (ending == 3) said = inner_err;
        QVERIFY2(said.contains(err), qPrintable(said));
        const bool written = result == int(window_kit::SaveResult::saved);
        QCOMPARE(std::filesystem::exists(file), written);
        if (written) QCOMPARE(test_support::read_file(file), std::string("%PDF made\n"));
        QVERIFY(!std::filesystem::exists(dir / "other.pdf"));
    }

    // Only a failure is told, with what failed and why.
    void only_a_failure_is_told() {
        QWidget window;
        test_support::RecordingPresenter presenter;
        for (const auto result : {window_kit::SaveResult::saved, window_kit::SaveResult::cancelled,
                                  window_kit::SaveResult::failed})
            window_kit::tell_save_result(presenter, window, "Scores", "The scores could not be saved.",
                                         result, "Disk full.");
        QCOMPARE(presenter.texts(), QStringList{"The scores could not be saved.\n\nDisk full."});
    }

private:
    test_support::ModalGuard guard_;
};

QTEST_MAIN(SaveWithProgressTest)
#include "save_with_progress_test.moc"
