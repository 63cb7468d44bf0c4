// What the plan window says of what it takes, with the real batch runner and engine: the payment
// that pays a hopeless plan off, the what-if of Extra each month and its dashed line, and that
// the window shows only what is true of the plan shown.

#include <filesystem>
#include <memory>
#include <string>

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "card_frontend/form1.h"
#include "card_frontend/plan_window.h"
#include "card_plan/what_it_takes.h"
#include "test_support/files.h"
#include "test_support/process.h"
#include "test_support/qt/modal_guard.h"
#include "test_support/qt/pdf_text.h"
#include "test_support/qt/recording_fakes.h"
#include "test_support/system.h"
#include "window_kit/results_table.h"

using namespace mervak_win;

namespace {

std::filesystem::path suite_folder() { return std::filesystem::path(RUNBAT_PATH).parent_path(); }

// Answers the save dialog with what the test sets: nothing at first.
class ScriptedChooser final : public SaveChooser {
public:
    std::optional<Choice> choose(QWidget*, const QString&, const std::vector<SaveFormat>&) override {
        return answer;
    }
    std::optional<Choice> answer;
};

// Two cards with the budget given; the answers as the window writes them.
PlanSource two_cards(const std::string& payment, const std::string& priority = "20",
                     const std::string& high_debts = "30", const std::string& store_debt = "300") {
    PlanSource source;
    source.inputs = {{{{true, "Visa", "18", "1000", "5000"}, {true, "Store", "24", store_debt, "1000"}}},
                     payment,
                     priority,
                     high_debts};
    source.answers = card_plan::answer_stream(source.inputs);
    return source;
}

card_plan::Plan engine_plan(const std::string& answers) {
    card_plan::Plan plan;
    std::string err;
    const auto result = test_support::run_program(MERVAK_PATH, {}, answers);
    if (!card_plan::parse_report(result.out, plan, err)) qFatal("%s", err.c_str());
    return plan;
}

}  // namespace

class PlanWindowWhatIfTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        window_ =
            std::make_unique<PlanWindow>(chooser_, presenter_, nullptr, engine_run_maker(suite_folder()));
        window_->set_today(QDate(2026, 12, 14));
    }
    void cleanup() {
        window_.reset();
        const QStringList seen = guard_.take_seen();
        QVERIFY2(seen.isEmpty(), qPrintable("a real modal box appeared: " + seen.join(", ")));
    }

    // The new user's plan at $10 a month never pays off; the window names X, and the engine pays
    // off at X and not a dollar below.
    void a_hopeless_plan_names_the_payment_that_pays_it_off() {
        const PlanSource source = two_cards("10");
        show(source);
        QTRY_VERIFY_WITH_TIMEOUT(window_->headline().contains("It pays off from $"), 30000);
        QVERIFY(window_->headline().startsWith("Sorry, but you will never pay it off at this rate."));
        const QString line = window_->headline().section('\n', -1);
        const std::string dollars = line.section('$', 1, 1).section(' ', 0, 0).toStdString();
        std::string at_x;
        std::string below;
        std::string err;
        QVERIFY(card_plan::with_payment(source.answers, dollars, at_x, err));
        QCOMPARE(test_support::run_program(MERVAK_PATH, {}, at_x).status, 0);
        QVERIFY(card_plan::with_payment(source.answers, std::to_string(std::stoll(dollars) - 1), below, err));
        QCOMPARE(test_support::run_program(MERVAK_PATH, {}, below).status, 1);
        const card_plan::Plan paying = engine_plan(at_x);
        QCOMPARE(line, QString("It pays off from $%1 a month: in %2 months, with $%3 interest.")
                           .arg(QString::fromStdString(dollars))
                           .arg(paying.month_count())
                           .arg(QString::fromStdString(paying.months.back().accumulated.text())));
    }

    // The saved files of a hopeless plan say what the window says: that it never pays off, and the
    // payment that would; the PDF's empty table keeps its headings' words whole.
    void a_hopeless_plans_files_say_it_never_pays_off_and_what_would() {
        show(two_cards("10"));
        QTRY_VERIFY_WITH_TIMEOUT(window_->headline().contains("It pays off from $"), 30000);
        const QString never = window_->headline().section('\n', 0, 0);
        const QString paying = window_->headline().section('\n', -1);
        QVERIFY(never.startsWith("Sorry, but you will never pay it off at this rate."));

        const test_support::ScratchDir folder;
        const auto path = folder / "plan.csv";
        chooser_.answer = SaveChooser::Choice{QString::fromStdString(path.string()), SaveFormat::csv};
        window_->save();
        QVERIFY2(presenter_.messages.empty(), qPrintable(presenter_.texts().join("\n")));
        const std::string csv = test_support::read_file(path);
        const std::string last_line = "\"" + (never + " " + paying).toStdString() + "\",,,,,,,,\r\n";
        QVERIFY2(csv.ends_with(last_line), csv.c_str());
        QVERIFY(csv.starts_with("Month,Calendar month,Card,Debt,"));

        QString text;
        PDF_TEXT(text, window_->plan_pdf());
        QVERIFY2(text.simplified().contains(never) && text.simplified().contains(paying), qPrintable(text));
        QVERIFY2(text.contains(QRegularExpression("Accumulated\\s")), qPrintable(text));
    }

    // A typed amount beyond the box's range is refused with the range said, and the amount asked
    // about stays the one before; the next amount in range is taken and the refusal goes.
    void an_extra_amount_beyond_the_range_is_refused_and_said() {
        show(two_cards("200"));
        auto* extra = window_->extra_box();
        auto* refusal = window_->findChild<QLabel*>("extra_refusal");
        QVERIFY(refusal && !refusal->isVisible());
        extra->setFocus();
        extra->selectAll();
        QTest::keyClicks(extra, "99999999");
        QTest::keyClick(extra, Qt::Key_Return);
        QCOMPARE(extra->value(), 0);
        QVERIFY(refusal->isVisible());
        QCOMPARE(refusal->text(),
                 QString("Extra each month takes $0 to $21474836; $99999999 was not taken, and "
                         "it stays $0."));
        QVERIFY(!window_->what_if().asking());
        QVERIFY(!window_->headline().contains("more a month"));

        extra->selectAll();
        QTest::keyClicks(extra, "21474836");
        QTest::keyClick(extra, Qt::Key_Return);
        QCOMPARE(extra->value(), 21474836);
        QVERIFY(!refusal->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!window_->what_if().asking(), 30000);
        QVERIFY2(window_->headline().contains("With $21474836 more a month: "),
                 qPrintable(window_->headline()));
    }

    // $100 more on the worked plan: the engine's months and interest at $300, against $200's.
    void extra_each_month_gives_the_engines_what_if_and_its_dashed_line() {
        show(two_cards("200"));
        auto* extra = window_->extra_box();
        QVERIFY(extra->accessibleName().startsWith("Extra each month"));
        QCOMPARE(extra->value(), 0);
        QVERIFY(!window_->chart()->shows_what_if());
        extra->setValue(100);
        QTRY_VERIFY_WITH_TIMEOUT(!window_->what_if().asking(), 30000);
        const card_plan::Plan larger = engine_plan(two_cards("300").answers);
        QCOMPARE(window_->headline().section('\n', -1),
                 QString("With $100 more a month: paid off in %1 months, in %5, %2 months sooner; total "
                         "interest $%3, $%4 less.")
                     .arg(larger.month_count())
                     .arg(7 - int(larger.month_count()))
                     .arg(QString::fromStdString(larger.months.back().accumulated.text()))
                     .arg(QString::fromStdString(
                         card_plan::hundredths_text(8438 - larger.months.back().accumulated.value())))
                     .arg(QString::fromStdString(
                         card_plan::month_text(card_plan::plan_month({2026, 12}, larger.month_count())))));
        QVERIFY(window_->chart()->shows_what_if());

        // A new plan keeps the extra amount and asks again about that plan; the chart's what-if goes
        // until the answer is in.
        show(two_cards("250"));
        QVERIFY(!window_->chart()->shows_what_if());
        QTRY_VERIFY_WITH_TIMEOUT(!window_->what_if().asking(), 30000);
        const card_plan::Plan at_350 = engine_plan(two_cards("350").answers);
        QVERIFY2(window_->headline().contains(QString("paid off in %1 months").arg(at_350.month_count())),
                 qPrintable(window_->headline()));

        extra->setValue(0);
        QVERIFY(!window_->headline().contains("more a month"));
        QVERIFY(!window_->chart()->shows_what_if());
    }

    // A run that fails is said on the headline's line, not in a message box.
    void a_failing_run_is_shown_in_the_headline() {
        const RunMaker failing = [](const std::atomic<bool>&, card_plan::EngineRun& run, std::string&) {
            run = [](const std::string&, card_plan::RunOutcome&, std::string& err) {
                err = "The batch runner could not be started: no such file.";
                return false;
            };
            return true;
        };
        window_ = std::make_unique<PlanWindow>(chooser_, presenter_, nullptr, failing);
        show(two_cards("200"));
        window_->extra_box()->setValue(5);
        QTRY_VERIFY_WITH_TIMEOUT(!window_->what_if().asking(), 10000);
        QCOMPARE(
            window_->headline().section('\n', -1),
            QString(
                "With $5 more a month: no answer, as the planner's run failed: The batch runner could not "
                "be started: no such file."));
        QVERIFY(presenter_.messages.empty());
    }

    // Nothing of an earlier plan stays: the cursor line, a failed run's plan, negative payments.
    void the_window_shows_only_what_is_true_of_this_plan() {
        show(two_cards("200"));
        window_->chart()->setFocus();
        QTest::keyClick(window_->chart(), Qt::Key_End);
        auto* figures = window_->findChild<QLabel*>("cursor_figures");
        QVERIFY(figures->text().startsWith("Month 7:"));
        show(two_cards("300"));
        QVERIFY2(!figures->text().contains("Month"), qPrintable(figures->text()));
        QVERIFY(!window_->chart()->cursor());

        window_->show_previous("The batch file failed.");
        QVERIFY(window_->headline().startsWith(
            "This is the previous plan: the last run failed. The batch file failed."));
        show(two_cards("300"));
        QVERIFY(!window_->headline().contains("previous plan"));

        // The kept amounts, 300 for high debts, exceed the payment of 200.
        show(two_cards("200", "0", "300", "600"));
        QVERIFY2(window_->headline().startsWith("This plan pays negative amounts"),
                 qPrintable(window_->headline()));
        QVERIFY(window_->headline().contains("add up to more than the payment of $200.00"));
    }

    // At 200 % a 1000-pixel-high screen leaves about 480 pixels below its panel, less the frame:
    // in 440 pixels the six-card plan with both lines of what it takes keeps Save and Close on it,
    // the chart and the table shrinking.
    void the_window_fits_a_screen_scaled_to_200_percent() {
        PlanSource source;
        source.inputs.payments = "500";
        source.inputs.high_priority = "0";
        source.inputs.high_debts = "0";
        for (int card = 1; card <= 6; ++card)
            source.inputs.rows[std::size_t(card - 1)] = {true, "Card" + std::to_string(card), "18", "1000",
                                                         "0"};
        source.answers = card_plan::answer_stream(source.inputs);
        show(source);
        window_->extra_box()->setValue(100);
        QTRY_VERIFY_WITH_TIMEOUT(!window_->what_if().asking(), 30000);
        QVERIFY(window_->minimumSizeHint().height() <= 440);
        // As wide as the screen lets it be: the window, frame and all, is never larger than its screen.
        const QSize size = QSize(940, 440).boundedTo(window_->maximumSize());
        window_->resize(size);
        QTRY_COMPARE(window_->size(), size);
        for (const char* name : {"save", "close", "extra"}) {
            const auto* control = window_->findChild<QWidget*>(name);
            QVERIFY2(
                window_->rect().contains(QRect(control->mapTo(window_.get(), QPoint(0, 0)), control->size())),
                name);
        }
        QVERIFY(window_->chart()->height() >= window_->chart()->minimumSizeHint().height());
    }

    // Names of any length keep the window narrow; names alike in their first 23 characters are shown
    // with their distinguishing ends, and read out whole.
    void long_names_are_cut_with_their_distinguishing_ends() {
        PlanSource source;
        source.inputs = {{}, "500", "0", "0"};
        const std::string common(1000, 'N');
        const std::string names[] = {common + "_first", common + "_second", "Short"};
        for (std::size_t card = 0; card < std::size(names); ++card)
            source.inputs.rows[card] = {true, names[card], "18", "1000", "0"};
        source.answers = card_plan::answer_stream(source.inputs);
        show(source);
        QVERIFY2(window_->minimumSizeHint().width() < 800,
                 qPrintable(QString::number(window_->minimumSizeHint().width())));
        const std::vector<std::string> cards(std::begin(names), std::end(names));
        QCOMPARE(window_kit::short_group_name(cards, 0), QString("NNNNNNNNNNN\u2026NNNNNN_first"));
        QCOMPARE(window_kit::short_group_name(cards, 1), QString("NNNNNNNNNNN\u2026NNNNN_second"));
        QCOMPARE(window_kit::short_group_name(cards, 2), QString("Short"));
        // The table's headings cut them as the legend does; their tips and screen readers get them whole.
        const QAbstractItemModel& table = *window_->table()->model();
        QStringList headings;
        for (int column = 0; column < table.columnCount(); ++column)
            headings << table.headerData(column, Qt::Horizontal).toString();
        for (const std::size_t card : {0u, 1u}) {
            const QString shown = window_kit::short_group_name(cards, card);
            const int column =
                int(headings.indexOf(QRegularExpression(QRegularExpression::escape(shown) + " .*")));
            QVERIFY2(column >= 0, qPrintable(headings.join(" | ")));
            for (const int role : {int(Qt::ToolTipRole), int(Qt::AccessibleTextRole)})
                QVERIFY(table.headerData(column, Qt::Horizontal, role)
                            .toString()
                            .startsWith(QString::fromStdString(names[card] + " ")));
        }
        const auto* label = window_->findChild<QLabel*>("headline");
        QVERIFY2(label->text().contains("NNNNNNNNNNN\u2026NNNNNN_first: paid off in month"),
                 qPrintable(label->text()));
        QVERIFY(label->accessibleDescription().contains(
            QString::fromStdString(names[1] + ": paid off in month")));
        QVERIFY(window_->headline().contains(QString::fromStdString(names[0])));
    }

    // GO hands the plan window what the run was started with: it asks the engine about that plan,
    // even when the boxes have changed meanwhile; a failed later run marks the plan as the previous.
    void the_main_window_gives_the_plan_window_its_runs_input() {
        test_support::ScratchDir scratch;
        const test_support::CurrentFolder folder(scratch.path());
        test_support::RecordingLauncher launcher;
        test_support::RecordingPresenter presenter;
        Form1 form(launcher, presenter);
        form.findChild<QTimer*>("Timer1")->stop();
        const std::pair<const char*, const char*> boxes[] = {
            {"NAME_1", "Visa"}, {"INTEREST_1", "18"},   {"DEBT_1", "1000"}, {"CHARGE_1", "5000"},
            {"Payments", "10"}, {"High_priority", "0"}, {"High_debts", "0"}};
        for (const auto& [name, text] : boxes) form.findChild<QLineEdit*>(name)->setText(text);
        form.findChild<QPushButton*>("GO")->click();
        form.findChild<QLineEdit*>("Payments")->setText("5000");  // typed while the run is under way
        const std::string answers = "1\r\nVisa\r\n18\r\n1000\r\n5000\r\n10\r\n0\r\n0\r\n";
        test_support::write_file(scratch.path() / "out.txt",
                                 test_support::run_program(MERVAK_PATH, {}, answers).out);
        launcher.finish(0);
        PlanWindow* plan = form.plan_window();
        QVERIFY(plan);
        QTRY_VERIFY_WITH_TIMEOUT(plan->headline().contains("It pays off from $16 a month"), 30000);
        QCOMPARE(test_support::run_program(MERVAK_PATH, {}, "1 Visa 18 1000 5000 16 0 0").status, 0);
        QCOMPARE(test_support::run_program(MERVAK_PATH, {}, "1 Visa 18 1000 5000 15 0 0").status, 1);

        launcher.finish(1);
        form.findChild<QPushButton*>("GO")->click();
        launcher.finish(2, "The batch file failed.");
        QVERIFY2(plan->headline().startsWith("This is the previous plan: the last run failed."),
                 qPrintable(plan->headline()));
    }

    // The printed plan's first page lists what it was computed from, with the amount the engine
    // truncated as typed and as planned, and names the what-if shown.
    void the_pdf_lists_the_plans_inputs_and_the_what_if() {
        PlanSource source = two_cards("200", "20", "30", "19.99");
        show(source);
        window_->extra_box()->setValue(100);
        QTRY_VERIFY_WITH_TIMEOUT(!window_->what_if().asking(), 30000);
        QString text;
        PDF_TEXT(text, window_->plan_pdf());
        // The PDF's font joins "ff" into one glyph, which pdftotext gives back as such.
        const QString first_page = text.section(QChar('\f'), 0, 0).replace(QChar(0xFB00), "ff").simplified();
        for (const char* expected :
             {"Computed from:", "Visa: 18 % a year, debt $1000.00, limit $5000.00",
              "Store: 24 % a year, debt $19.98 (typed 19.99, planned with 19.98), limit $1000.00",
              "Payment per month: $200.00", "Amount for high priority: $20.00",
              "Amount for high debts: $30.00", "With $100 more a month: paid off in"})
            QVERIFY2(first_page.contains(QString(expected).simplified()), expected);
    }

    // A plan paid off in its first month is one point on the chart, in the card's colour.
    void a_one_month_plan_draws_its_point() {
        PlanSource source;
        source.inputs = {{{{true, "Visa", "18", "100", "0"}}}, "500", "0", "0"};
        source.answers = card_plan::answer_stream(source.inputs);
        show(source);
        QCOMPARE(window_->plan()->month_count(), 1u);
        const QImage chart = QImage::fromData(window_->chart_png(1));
        // The legend's swatch lies at the left edge; the point in the middle of the plot.
        int blue = 0;
        for (int y = 0; y < chart.height(); ++y)
            for (int x = chart.width() / 4; x < chart.width(); ++x)
                if (chart.pixelColor(x, y) == QColor(0x00, 0x72, 0xB2)) ++blue;
        QVERIFY2(blue >= 9, qPrintable(QString::number(blue)));
    }

private:
    void show(const PlanSource& source) {
        window_->show_plan(engine_plan(source.answers), source);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    ScriptedChooser chooser_;
    test_support::RecordingPresenter presenter_;
    std::unique_ptr<PlanWindow> window_;
    test_support::ModalGuard guard_;
};

QTEST_MAIN(PlanWindowWhatIfTest)
#include "plan_window_what_if_posix_test.moc"
