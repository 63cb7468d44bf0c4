// GO in the main window as a person presses it, with the real batch runner, engine and line-end
// converter: the viewer (a script first on the PATH) is asked for the report, and the plan window
// opens beside the main window with the same plan, every month of it, which it saves as CSV.

#include <filesystem>

#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "card_frontend/form1.h"
#include "card_frontend/plan_window.h"
#include "card_frontend/tests/observing_launcher.h"
#include "card_plan/plan_report.h"
#include "test_support/files.h"
#include "test_support/qt/recording_fakes.h"
#include "test_support/system.h"
#include "test_support/viewer.h"

class WindowEndToEndTest : public QObject {
    Q_OBJECT

private slots:
    void GO_shows_the_report_and_the_same_plan_in_the_plan_window() {
        test_support::ScratchDir scratch;
        const std::filesystem::path viewer_folder = scratch / "viewer bin";
        test_support::write_stand_in_viewer(viewer_folder,
                                            "basename -- \"$1\" >> \"$(dirname \"$0\")/calls.txt\"\n");
        test_support::EnvironmentVariable path("PATH");
        path.set(viewer_folder.string() + ":" + path.before().value_or(""));
        const test_support::EnvironmentVariable copies("XDG_RUNTIME_DIR", scratch.path().string());
        const test_support::CurrentFolder folder(scratch.path());

        mervak_win::tests::ObservingLauncher launcher;
        test_support::RecordingPresenter presenter;
        mervak_win::Form1 form(launcher, presenter);
        form.findChild<QTimer*>("Timer1")->stop();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const std::pair<const char*, const char*> boxes[] = {
            {"NAME_1", "Visa"},  {"INTEREST_1", "18"},    {"DEBT_1", "1000"},  {"CHARGE_1", "5000"},
            {"Payments", "150"}, {"High_priority", "30"}, {"High_debts", "30"}};
        for (const auto& [name, text] : boxes) {
            auto* box = form.findChild<QLineEdit*>(name);
            box->selectAll();
            QTest::keyClicks(box, text);
        }
        QTest::mouseClick(form.findChild<QPushButton*>("GO"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(launcher.ended, (QStringList{"temp.bat", "notepad.exe out.txt"}), 20000);
        QVERIFY2(presenter.messages.empty(), qPrintable(presenter.texts().join("\n")));
        QTRY_COMPARE_WITH_TIMEOUT(test_support::read_file(scratch / "viewer bin" / "calls.txt"),
                                  std::string("out.txt\n"), 5000);

        // The plan window: the report's plan, every month in its table, wholly on the screen.
        mervak_win::PlanWindow* plan_window = form.plan_window();
        QVERIFY(plan_window && plan_window->isVisible());
        mervak_win::Plan report;
        std::string err;
        QVERIFY2(mervak_win::read_report(scratch / "out.txt", report, err), err.c_str());
        QVERIFY(plan_window->plan() && *plan_window->plan() == report);
        QVERIFY2(plan_window->headline().startsWith("Paid off in "), qPrintable(plan_window->headline()));
        QCOMPARE(plan_window->table()->model()->rowCount(), int(report.month_count()));
        QVERIFY(plan_window->screen()->availableGeometry().contains(plan_window->frameGeometry()));

        QString save_err;
        const std::filesystem::path csv = scratch / "plan.csv";
        QVERIFY2(plan_window->save_to({QString::fromStdString(csv.string()), mervak_win::SaveFormat::csv},
                                      save_err) == window_kit::SaveResult::saved,
                 qPrintable(save_err));
        // The engine's figures for this card, as its report prints them (Sequence 1 to 8).
        QCOMPARE(test_support::read_file(csv),
                 std::string("Month,Card,Debt,Interest,Share of interest (%),Paying,H,P\r\n"
                             "1,Visa,1015.00,15.00,100.00,150.00,H,P\r\n"
                             "2,Visa,877.98,12.98,100.00,150.00,H,P\r\n"
                             "3,Visa,738.90,10.92,100.00,150.00,H,P\r\n"
                             "4,Visa,597.73,8.83,100.00,150.00,H,P\r\n"
                             "5,Visa,454.45,6.72,100.00,150.00,,P\r\n"
                             "6,Visa,309.02,4.57,100.00,150.00,,\r\n"
                             "7,Visa,161.41,2.39,100.00,150.00,,\r\n"
                             "8,Visa,11.58,0.17,100.00,11.58,,\r\n"));
    }
};

QTEST_MAIN(WindowEndToEndTest)
#include "window_end_to_end_posix_test.moc"
