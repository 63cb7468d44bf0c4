// GO in the main window as a person presses it, with the real batch runner, engine and line-end
// converter: the viewer (a script first on the PATH) is asked for the report, and the plan window
// opens beside the main window with the same plan, every month of it, which it saves as CSV.

#include <filesystem>

#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "card_frontend/form1.h"
#include "card_frontend/plan_window.h"
#include "card_frontend/tests/observing_launcher.h"
#include "card_plan/calendar_month.h"
#include "card_plan/plan_report.h"
#include "test_support/files.h"
#include "test_support/qt/recording_fakes.h"
#include "test_support/system.h"
#include "test_support/viewer.h"

namespace {

// The plan window's CSV of the worked run, saved as `csv`.
void compare_saved_plan(const std::filesystem::path& csv) {
    // The engine's figures for this card, as its report prints them (Sequence 1 to 8), and the
    // calendar months from the one after the run's (taken again should the month have turned).
    const char* const figures[] = {"1015.00,15.00,100.00,150.00,H,P", "877.98,12.98,100.00,150.00,H,P",
                                   "738.90,10.92,100.00,150.00,H,P",  "597.73,8.83,100.00,150.00,H,P",
                                   "454.45,6.72,100.00,150.00,,P",    "309.02,4.57,100.00,150.00,,",
                                   "161.41,2.39,100.00,150.00,,",     "11.58,0.17,100.00,11.58,,"};
    const auto expected_csv = [&figures](QDate run) {
        std::string csv = "Month,Calendar month,Card,Debt,Interest,Share of interest (%),Paying,H,P\r\n";
        for (std::size_t month = 1; month <= std::size(figures); ++month)
            csv += std::to_string(month) + "," +
                   card_plan::month_text(card_plan::plan_month({run.year(), run.month()}, month)) + ",Visa," +
                   figures[month - 1] + "\r\n";
        return csv;
    };
    const std::string saved = test_support::read_file(csv);
    QCOMPARE(saved, saved == expected_csv(QDate::currentDate())
                        ? expected_csv(QDate::currentDate())
                        : expected_csv(QDate::currentDate().addMonths(-1)));
}

}  // namespace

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
        card_plan::Plan report;
        std::string err;
        QVERIFY2(card_plan::read_report(scratch / "out.txt", report, err), err.c_str());
        QVERIFY(plan_window->plan() && *plan_window->plan() == report);
        QVERIFY2(plan_window->headline().startsWith("Paid off in "), qPrintable(plan_window->headline()));
        QCOMPARE(plan_window->table()->model()->rowCount(), int(report.month_count()));
        QVERIFY(plan_window->screen()->availableGeometry().contains(plan_window->frameGeometry()));

        QString save_err;
        const std::filesystem::path csv = scratch / "plan.csv";
        QVERIFY2(plan_window->save_to({QString::fromStdString(csv.string()), mervak_win::SaveFormat::csv},
                                      save_err) == window_kit::SaveResult::saved,
                 qPrintable(save_err));
        compare_saved_plan(csv);
    }
};

QTEST_MAIN(WindowEndToEndTest)
#include "window_end_to_end_posix_test.moc"
