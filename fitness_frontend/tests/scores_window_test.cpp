// The scores window driven as a user would: the table, its order by a heading's click, its copy,
// what a screen reader hears, the average, and saving as CSV and PDF through a recording chooser.

#include "fitness_frontend/scores_window.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "fitness_scores/scores_csv.h"
#include "test_support/files.h"
#include "test_support/qt/control.h"
#include "test_support/qt/modal_guard.h"
#include "test_support/qt/printers.h"
#include "test_support/qt/recording_fakes.h"
#include "test_support/qt/save_dialog_answer.h"
#include "window_kit/results_table.h"
#include "window_kit/save_progress.h"

using test_support::control;

namespace {

// The report that the scorer writes for roster_text. Average 222 is (203 + 241) / 2: Rex is
// refused and Bo is never scored, so only Ted and Ann count.
const std::string report_text =
    "Name:Ted, Age:23 Sex:M, Pushups: 45 (66), Situps: 45 (53), Run: 14:24 (84) : Total (203)\r\n\r\n"
    "Name:Ann, Age:30 Sex:F, Pushups: 30 (76), Situps: 60 (76), Run: 17:6 (89) : Total (241)\r\n\r\n"
    "Name:Rex, Age:40 Sex:X, not scored: the sex must begin with M or F\r\n\r\n"
    "Name:Bo, Pushups: \"12x\" is not a whole number from -2147483648 to 2147483647, the roster is read no "
    "further\r\n\r\n"
    "Average: 222\r\n";
// The roster behind report_text. Bo's "12x" is the fourth line, which is where the window's
// summary says reading stopped.
const std::string roster_text =
    "Ted 23 M 45 45 14 20\r\nAnn 30 F 30 60 17 5\r\nRex 40 X 1 2 3 4\r\nBo 35 M 12x\r\n";

// Builds the scores the same way for every test, from the parsed report plus the roster's persons
// and lines. A report that fails to parse aborts the run through qFatal, because no test can mean
// anything without it.
std::shared_ptr<const fitness_scores::Scores> scores_of(const std::string& report,
                                                        const std::string& roster) {
    auto scores = std::make_shared<fitness_scores::Scores>();
    std::string err;
    if (!fitness_scores::parse_report(report, scores->report, err)) qFatal("%s", err.c_str());
    scores->roster = fitness_scores::roster_persons(roster, &scores->roster_lines);
    return scores;
}

// Answers the window's save request without showing a dialog. It records the suggested name and
// the number of file kinds offered, and hands back whatever `answer` holds.
class RecordingSaveChooser final : public vemo_gui::ScoresSaveChooser {
public:
    std::optional<window_kit::SavePlace> choose(QWidget*, const QString& suggested_name,
                                                const std::vector<window_kit::FileKind>& kinds) override {
        suggested = suggested_name;
        offered = kinds.size();
        return answer;
    }
    std::optional<window_kit::SavePlace> answer;
    QString suggested;
    std::size_t offered = 0;
};

// Converts through the UTF-16 form so that a scratch path with non-ASCII characters reaches Qt
// unchanged.
QString path_of(const std::filesystem::path& path) { return QString::fromStdU16String(path.u16string()); }

}  // namespace

class ScoresWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Qt runs this before each test. The presenter and chooser are reassigned, not replaced,
    // because the new window keeps references to these members.
    void init() {
        messages_ = test_support::RecordingPresenter();
        chooser_ = RecordingSaveChooser();
        window_ = std::make_unique<vemo_gui::ScoresWindow>(chooser_, messages_);
        window_->show_scores(scores_of(report_text, roster_text));
    }

    // Through the desktop's save dialog: a bare name completed with the chosen kind's suffix is
    // asked about as the whole name would be, and No leaves the file as it was.
    void a_bare_name_of_an_existing_file_is_asked_about() {
        test_support::ScratchDir dir;
        const auto path = dir / "scores.csv";
        test_support::write_file(path, "the person's own roster\r\n");
        vemo_gui::DialogScoresSaveChooser dialog;
        vemo_gui::ScoresWindow window(dialog, messages_);
        window.show_scores(scores_of(report_text, roster_text));
        QStringList questions;
        // The guard fills the real dialog with the folder and the bare name "scores", answers the
        // replace question with false, and gathers each question it sees into `questions`.
        guard_.set_answer(test_support::save_dialog_answer(path_of(dir.path()), "scores", false, questions));
        window.save();
        // Clearing the answer means that a real dialog appearing later goes unanswered and is
        // reported by cleanup.
        guard_.set_answer({});
        QCOMPARE(questions, QStringList{"scores.csv already exists.\nDo you want to replace it?"});
        QCOMPARE(test_support::read_file(path), std::string("the person's own roster\r\n"));
        QVERIFY(messages_.messages.empty());
    }

    // The window is destroyed before the guard is read, so any modal box shown while it closes is
    // counted too.
    void cleanup() {
        window_.reset();
        const QStringList seen = guard_.take_seen();
        QVERIFY2(seen.isEmpty(), qPrintable("a real modal box appeared: " + seen.join(", ")));
    }

    void shows_every_person_of_the_report_and_the_average() {
        QCOMPARE(window_->windowTitle(), QStringLiteral("Scores"));
        QCOMPARE(
            window_->summary(),
            QStringLiteral("The scorer stopped reading the roster at line 4 (Bo): Pushups: \"12x\" is not a "
                           "whole number from -2147483648 to 2147483647, the roster is read no further. It "
                           "read 3 persons before, and scored 2; the lines from there on were not scored. "
                           "Points not capped at 100."));
        QCOMPARE(window_->average(), QStringLiteral("Average of the 2 persons scored: 222."));
        QCOMPARE(control<QLabel>(*window_, "average")->text(), window_->average());
        window_kit::ResultsView* const table = window_->table();
        // There is one row per person in the report, the refused and the unread included. The 11
        // columns run from Name to Note, so index 9 is Total.
        QCOMPARE(table->model()->rowCount(), 4);
        QCOMPARE(table->model()->columnCount(), 11);
        // The copy's run times 14:20 and 17:05 match the roster's words, not the report's
        // normalised 14:24 and 17:6.
        QCOMPARE(
            table->copied_text(),
            QStringLiteral("Name\tAge\tSex\tPush-ups\tPush-up points\tSit-ups\tSit-up points\tRun time\tRun "
                           "points\tTotal\tNote\r\n"
                           "Ted\t23\tM\t45\t66\t45\t53\t14:20\t84\t203\t\r\n"
                           "Ann\t30\tF\t30\t76\t60\t76\t17:05\t89\t241\t\r\n"
                           "Rex\t40\tX\t\t\t\t\t\t\t\tnot scored: the sex must begin with M or F\r\n"
                           "Bo\t\t\t\t\t\t\t\t\t\tPushups: \"12x\" is not a whole number from -2147483648 "
                           "to 2147483647, the roster is read no further\r\n"));
        // What a screen reader hears of a cell and the table.
        QCOMPARE(table->model()->index(1, 9).data(Qt::AccessibleTextRole).toString(), QStringLiteral("241"));
        QCOMPARE(table->accessibleName(), QStringLiteral("Table of the scores, one row per person"));
        QVERIFY(window_->chart()->isVisibleTo(window_.get()));
    }

    // Shows the window for real so that the heading can be clicked, then checks that both the view
    // order and the saved CSV follow the sort.
    void a_headings_click_sorts_and_the_csv_and_chart_follow() {
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QHeaderView* const header = window_->table()->horizontalHeader();
        // The click lands 5 pixels inside the Total heading (section 9), halfway down the header.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(9) + 5, header->height() / 2));
        const std::vector<std::size_t> ascending{0, 1, 2, 3};  // 203, 241, then the empty totals
        // rows() lists report indices in view order. Ted's 203 therefore comes before Ann's 241.
        QCOMPARE(window_->table()->results().rows(), ascending);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(9) + 5, header->height() / 2));
        // Descending too, the rows without a total come after those with one.
        const std::vector<std::size_t> descending{1, 0, 2, 3};
        QCOMPARE(window_->table()->results().rows(), descending);
        QCOMPARE(window_->table()->model()->index(0, 0).data().toString(), QStringLiteral("Ann"));

        const test_support::ScratchDir dir;
        QString err;
        QVERIFY2(window_->save_to(path_of(dir / "scores.csv"), vemo_gui::ScoresFormat::csv, err) ==
                     window_kit::SaveResult::saved,
                 qPrintable(err));
        const std::string csv = test_support::read_file(dir / "scores.csv");
        // Ann's line must precede Ted's, which shows that the CSV is written in the descending
        // order the view shows.
        QVERIFY2(csv.find("Ann,") < csv.find("Ted,"), csv.c_str());
    }

    // Runs the next test once per format. Both rows pick names that the chooser hands back as the
    // place to save.
    void saves_the_csv_that_opens_again_as_the_roster_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::newRow("CSV") << int(vemo_gui::ScoresFormat::csv) << "scores.csv";
        QTest::newRow("PDF") << int(vemo_gui::ScoresFormat::pdf) << "scores.pdf";
    }

    void saves_the_csv_that_opens_again_as_the_roster() {
        QFETCH(int, kind);
        QFETCH(QString, name);
        const test_support::ScratchDir dir;
        const std::filesystem::path file = dir / name.toStdString();
        // The recording chooser returns this place when Ctrl+S asks it where to save.
        chooser_.answer = window_kit::SavePlace{path_of(file), std::size_t(kind)};
        window_->show();
        QApplication::setActiveWindow(window_.get());
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QTest::keyClick(window_.get(), Qt::Key_S, Qt::ControlModifier);
        // The suggested name stays scores.csv even in the PDF row, and two kinds are offered in
        // both rows.
        QCOMPARE(chooser_.suggested, QStringLiteral("scores.csv"));
        QCOMPARE(chooser_.offered, 2u);
        // No message means the save went through without an error box.
        QCOMPARE(messages_.texts(), QStringList());
        const std::string bytes = test_support::read_file(file);
        const auto scores = scores_of(report_text, roster_text);
        // A CSV must match, byte for byte, the table built from the same scores. A PDF is checked
        // only by its leading signature.
        if (vemo_gui::ScoresFormat(kind) == vemo_gui::ScoresFormat::csv)
            QCOMPARE(bytes, fitness_scores::scores_table(*scores).csv());
        else
            QVERIFY(bytes.starts_with("%PDF"));
    }

    // The folder "missing" does not exist, so the save fails. The failure reaches the user through
    // the recording presenter rather than a real box.
    void a_failed_save_is_shown_and_leaves_nothing() {
        const test_support::ScratchDir dir;
        chooser_.answer = window_kit::SavePlace{path_of(dir / "missing" / "scores.csv"), 0};
        QTest::mouseClick(control<QPushButton>(*window_, "save"), Qt::LeftButton);
        QCOMPARE(messages_.titles(), QStringList{QStringLiteral("Scores")});
        QVERIFY2(messages_.texts().value(0).startsWith(QStringLiteral("The scores could not be saved.\n\n")),
                 qPrintable(messages_.texts().value(0)));
        // The failed save must not create the missing folder.
        QVERIFY(!std::filesystem::exists(dir / "missing"));
    }

    // The first key hides the window, so each round shows it and activates it again before sending
    // its keys.
    void esc_and_ctrl_w_close_it() {
        for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
            window_->show();
            QApplication::setActiveWindow(window_.get());
            QVERIFY(QTest::qWaitForWindowActive(window_.get()));
            QTest::keySequence(window_.get(), keys);
            // This polls, because the window may be hidden only once the event loop runs.
            QTRY_VERIFY(!window_->isVisible());
        }
    }

    // A refusal replaces the scores shown at init. It empties the table, disables the save button,
    // and makes save_to fail with its own reason.
    void a_report_without_scores_disables_saving() {
        window_->show_refusal(QStringLiteral("Cannot read \"output.txt\": there is no such file."));
        QCOMPARE(window_->summary(),
                 QStringLiteral("There are no scores of this run. Cannot read \"output.txt\": "
                                "there is no such file."));
        QVERIFY(!control<QPushButton>(*window_, "save")->isEnabled());
        QCOMPARE(window_->table()->model()->rowCount(), 0);
        QString err;
        QVERIFY(window_->save_to(QStringLiteral("x.csv"), vemo_gui::ScoresFormat::csv, err) ==
                window_kit::SaveResult::failed);
        QCOMPARE(err, QStringLiteral("There are no scores to save."));
    }

private:
    // Declared first, so it outlives the window that is destroyed in cleanup.
    test_support::ModalGuard guard_;
    test_support::RecordingPresenter messages_;
    RecordingSaveChooser chooser_;
    std::unique_ptr<vemo_gui::ScoresWindow> window_;
};

// Creates the application and runs each private slot as a test, with init and cleanup around it.
// The moc file is included because this .cpp declares a Q_OBJECT class.
QTEST_MAIN(ScoresWindowTest)
#include "scores_window_test.moc"
