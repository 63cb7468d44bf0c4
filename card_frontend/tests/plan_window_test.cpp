// The plan window on real reports of the engine: what it says, what its table holds, its keys,
// its saves and their failures, and that the main window opens it after a run and refreshes it
// after the next.

#include "card_frontend/plan_window.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "card_frontend/form1.h"
#include "card_frontend/plan_chart.h"
#include "platform/run_lock.h"
#include "test_support/files.h"
#include "test_support/process.h"
#include "test_support/qt/modal_guard.h"
#include "test_support/qt/pdf_text.h"
#include "test_support/qt/recording_fakes.h"
#include "test_support/qt/save_dialog_answer.h"
#include "test_support/system.h"
#include "window_kit/save_progress.h"

using namespace mervak_win;

namespace {

// Typed answers for the engine for two cards, Visa and Store, each ending in a bare newline;
// `crlf_report` runs the engine on them. Their report pays off in 7 months, and the table and CSV
// checks below rest on its figures.
const char two_cards_answers[] = "2\nVisa\n18\n1000\n5000\nStore\n24\n300\n1000\n200\n20\n30\n";
// Answers for one card, A, whose report never pays off.
// a_plan_that_never_pays_off_says_so_without_a_chart checks its headline, which names month 1's
// interest of $25.00.
const char never_answers[] = "1\nA\n30\n1000\n0\n5\n0\n0\n";
// The day the plan windows of these tests take as the day of their runs: month 1 is January 2027.
const QDate today(2026, 12, 14);

// The CSV of two_cards_answers: the engine's figures as its report prints them, for a run made on
// the day the plan window takes as today.
const char two_cards_csv[] =
    "Month,Calendar month,Card,Debt,Interest,Share of interest (%),Paying,H,P\r\n"
    "1,January 2027,Visa,1015.00,15.00,71.43,137.14,H,P\r\n1,January "
    "2027,Store,306.00,6.00,28.57,62.86,,P\r\n"
    "2,February 2027,Visa,891.03,13.17,73.04,159.56,H,P\r\n2,February "
    "2027,Store,248.00,4.86,26.96,40.44,,\r\n"
    "3,March 2027,Visa,742.44,10.97,72.55,158.82,H,P\r\n3,March 2027,Store,211.71,4.15,27.45,41.18,,\r\n"
    "4,April 2027,Visa,592.37,8.75,71.96,157.93,H,P\r\n4,April 2027,Store,173.94,3.41,28.04,42.07,,\r\n"
    "5,May 2027,Visa,440.96,6.52,71.18,148.11,,P\r\n5,May 2027,Store,134.51,2.64,28.82,51.89,,\r\n"
    "6,June 2027,Visa,297.24,4.39,72.68,145.36,,\r\n6,June 2027,Store,84.27,1.65,27.32,54.64,,\r\n"
    "7,July 2027,Visa,154.16,2.28,79.44,154.16,,\r\n7,July 2027,Store,30.22,0.59,20.56,30.22,,\r\n";

// Runs the engine on `answers` and returns its standard output with CRLF line ends, the form in
// which the window reads a report from a file.
std::string crlf_report(const char* answers) {
    std::string report;
    for (const char c : test_support::run_program(MERVAK_PATH, {}, answers).out) {
        // The '\r' goes in just before each '\n', so "a\nb" comes out as "a\r\nb". The last line
        // keeps its end as well.
        if (c == '\n') report += '\r';
        report += c;
    }
    return report;
}

// Answers the save dialog with what the test sets, and records what it was offered.
class ScriptedChooser final : public SaveChooser {
public:
    // Records the formats of this call, replacing any from an earlier one, and returns the
    // scripted answer whatever the parent and title are. std::nullopt plays the person cancelling
    // the dialog.
    std::optional<Choice> choose(QWidget*, const QString&, const std::vector<SaveFormat>& formats) override {
        offered = formats;
        return answer;
    }
    // What the next `choose` hands back: a path and format to save to, or nothing for a cancel.
    std::optional<Choice> answer;
    // Lets a test see whether PNG was offered: it is missing for a plan that never pays off and
    // present for the two-card plan.
    std::vector<SaveFormat> offered;
};

}  // namespace

namespace QTest {
// Lets QCOMPARE print both std::string values when they differ. QTest frees the text it gets with
// delete[], which matches the new[] copy that qstrdup makes.
template <>
char* toString(const std::string& text) {
    return qstrdup(text.c_str());
}
}  // namespace QTest

// Each test starts from a fresh window built in `init`. The window gets the scripted chooser for
// saves, the recording presenter for messages, and a fixed today. The modal guard catches any real
// modal box, and `cleanup` checks it.
class PlanWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function, and before each data row. It gives a new scratch folder and
    // emptied fakes, so no test sees files or messages left by another.
    void init() {
        scratch_ = std::make_unique<test_support::ScratchDir>();
        presenter_ = test_support::RecordingPresenter{};
        chooser_ = ScriptedChooser{};
        // The window is built only after both fakes are reset, so it starts with empty records.
        window_ = std::make_unique<PlanWindow>(chooser_, presenter_);
        // Fixing the day makes month 1 January 2027, so the calendar months in the headline, the
        // table and two_cards_csv stay the same whatever day the tests run.
        window_->set_today(today);
    }
    // Runs after every test. The window goes first, then the scratch folder it may have written
    // into. Last, the test fails if the guard saw a modal box that the test did not take itself.
    void cleanup() {
        window_.reset();
        scratch_.reset();
        // f1_opens_the_programs_about_box takes its expected About box with take_seen, so only
        // boxes no test expected are left here.
        const QStringList seen = guard_.take_seen();
        QVERIFY2(seen.isEmpty(), qPrintable("a real modal box appeared: " + seen.join(", ")));
    }

    // Checks the two-card report from end to end: the headline's exact words, the label and the
    // chart carrying the same text, and a table of 7 months with its headings.
    void headline_and_table_agree_with_the_report() {
        show(two_cards_answers);
        QVERIFY(window_->windowTitle().startsWith("Payoff plan"));
        // Total paid is the starting debts plus interest. In the CSV's month 1, Visa's 1015.00 −
        // 15.00 = 1000 and Store's 306.00 − 6.00 = 300. So 1300 + 84.38 = $1384.38.
        QCOMPARE(
            window_->headline(),
            QString("Paid off in 7 months, in July 2027. Total interest paid: $84.38. Total paid: "
                    "$1384.38.\nVisa: paid off in month 7, in July 2027.\nStore: paid off in month 7, in "
                    "July 2027."));
        // The same headline text is in the "headline" label and in the chart's accessible
        // description, so a screen reader hears what is shown.
        QCOMPARE(window_->findChild<QLabel*>("headline")->text(), window_->headline());
        QCOMPARE(window_->chart()->accessibleDescription(), window_->headline());
        QVERIFY(window_->chart()->isVisible());

        const QAbstractItemModel& model = *window_->table()->model();
        QCOMPARE(model.rowCount(), 7);
        // Row 0 against the CSV's month 1: the card figures as printed. Interest is 15.00 + 6.00 =
        // 21.00, and accumulated equals it in the first month.
        QCOMPARE(row_texts(model, 0),
                 QStringList({"1", "1015.00", "137.14", "306.00", "62.86", "21.00", "21.00"}));
        // Last row: interest is 2.28 + 0.59 = 2.87. Accumulated is the sum of the months'
        // interest: 21.00 + 18.03 + 15.12 + 12.16 + 9.16 + 6.04 + 2.87 = 84.38.
        QCOMPARE(row_texts(model, 6),
                 QStringList({"7", "154.16", "154.16", "30.22", "30.22", "2.87", "84.38"}));
        QStringList headings;
        for (int column = 0; column < model.columnCount(); ++column)
            headings << model.headerData(column, Qt::Horizontal).toString();
        // Each card adds a debt and a paying column, in the report's card order, between Month and
        // the two interest columns: 1 + 2 × 2 + 2 = 7.
        QCOMPARE(headings, QStringList({"Month", "Visa debt", "Visa paying", "Store debt", "Store paying",
                                        "Interest", "Accumulated interest"}));
    }

    // A plan that never pays off gets the sorry headline and no visible chart. Its save dialog
    // offers only CSV and PDF, with no PNG.
    void a_plan_that_never_pays_off_says_so_without_a_chart() {
        show(never_answers);
        QCOMPARE(
            window_->headline(),
            QString("Sorry, but you will never pay it off at this rate. The interest of month 1 is $25.00."));
        QVERIFY(!window_->chart()->isVisible());
        // Cancelling makes `save` only record the offered formats; nothing is written.
        chooser_.answer = std::nullopt;
        window_->save();
        QCOMPARE(chooser_.offered, std::vector<SaveFormat>({SaveFormat::csv, SaveFormat::pdf}));
    }

    // Each row is a report the window refuses, with a piece of the reason its headline must
    // contain.
    void a_refused_report_says_why_there_is_no_chart_data() {
        QTest::addColumn<QByteArray>("report");
        QTest::addColumn<QString>("why");
        const std::string whole = crlf_report(two_cards_answers);
        // "Sequence:1" is 10 characters, and its "\r\n" makes 12, so the cut ends right after
        // month 1's line. The reason names 1015.00 + 306.00 − 137.14 − 62.86 = 1121.00, still owed
        // after month 1's payments.
        QTest::newRow("cut after a month")
            << QByteArray::fromStdString(whole.substr(0, whole.find("Sequence:1") + 12))
            << "line 7: the report ends after month 1 with 1121.00 still owed";
        QTest::newRow("not a report")
            << QByteArray("hello\r\n")
            << "line 1: this is not the header line that the planner's report begins with.";
        // An empty array writes no file at all, so the window finds nothing to read at the path.
        QTest::newRow("missing") << QByteArray() << "Cannot read";
    }
    void a_refused_report_says_why_there_is_no_chart() {
        QFETCH(QByteArray, report);
        QFETCH(QString, why);
        const auto path = *scratch_ / "out.txt";
        // Only the "missing" row skips writing, which leaves out.txt absent.
        if (!report.isEmpty()) test_support::write_file(path, report.toStdString());
        window_->show_report(path);
        window_->show();
        QVERIFY2(window_->headline().startsWith("There is no chart of this run. "),
                 qPrintable(window_->headline()));
        QVERIFY2(window_->headline().contains(why), qPrintable(window_->headline()));
        QVERIFY(!window_->chart()->isVisible());
        // A refused report leaves nothing to save, so the save button is disabled and the table
        // has no rows.
        QVERIFY(!window_->findChild<QPushButton*>("save")->isEnabled());
        QCOMPARE(window_->table()->model()->rowCount(), 0);
    }

    // Shows the never-paying report, then the two-card one. The chart comes back, and all 7 rows
    // belong to the second plan.
    void a_later_report_replaces_the_earlier_one() {
        show(never_answers);
        show(two_cards_answers);
        QVERIFY(window_->headline().startsWith("Paid off in 7 months, in "));
        QVERIFY(window_->chart()->isVisible());
        QCOMPARE(window_->table()->model()->rowCount(), 7);
    }

    // The cursor is a 0-based month index, while the figures and the table say Month n+1. One
    // Right lands on index 0, End on 6 (the last of 7), and Right there stays at 6. Left moves to
    // 5, which is "Month 6" and table row 5.
    void cursor_follows_the_keys_and_the_mouse_and_shows_the_months_figures() {
        show(two_cards_answers);
        PlanChart* chart = window_->chart();
        chart->setFocus();
        QTest::keyClick(chart, Qt::Key_Right);
        QCOMPARE(chart->cursor(), std::optional<std::size_t>(0));
        const auto* figures = window_->findChild<QLabel*>("cursor_figures");
        QCOMPARE(figures->text(),
                 QString("Month 1: Visa owes $1015.00 and pays $137.14; Store owes $306.00 and pays "
                         "$62.86. Interest $21.00, accumulated $21.00."));
        QTest::keyClick(chart, Qt::Key_End);
        QCOMPARE(chart->cursor(), std::optional<std::size_t>(6));
        QTest::keyClick(chart, Qt::Key_Right);  // stays on the last month
        QCOMPARE(chart->cursor(), std::optional<std::size_t>(6));
        QTest::keyClick(chart, Qt::Key_Left);
        QCOMPARE(chart->cursor(), std::optional<std::size_t>(5));
        QVERIFY(figures->text().startsWith("Month 6: Visa owes $297.24"));
        // Moving the chart's cursor also moves the table's current row to the same month.
        QCOMPARE(window_->table()->currentIndex().row(), 5);
        QTest::keyClick(chart, Qt::Key_Home);
        QCOMPARE(chart->cursor(), std::optional<std::size_t>(0));

        // Hovering near the right edge picks the last month and near the left edge the first. QTRY
        // waits for the mouse event to be handled.
        QTest::mouseMove(chart, QPoint(chart->width() - 2, chart->height() / 2));
        QTRY_COMPARE(chart->cursor(), std::optional<std::size_t>(6));
        QTest::mouseMove(chart, QPoint(1, chart->height() / 2));
        QTRY_COMPARE(chart->cursor(), std::optional<std::size_t>(0));
    }

    // The month labels stay inside the chart's area, the last one beside the edge included, at
    // lengths whose last month is a tick and in a large font: nothing is drawn on the band around
    // it.
    void month_labels_stay_inside_the_chart_data() {
        // 12, 1,000 and 100,000 months: lengths at which the last month falls on a tick.
        QTest::addColumn<int>("months");
        QTest::newRow("12 months") << 12;
        QTest::newRow("1,000 months") << 1000;
        QTest::newRow("100,000 months") << 100000;
    }
    // Builds a one-card plan of `months` months and paints it at 16 points into an area with a
    // 40-pixel red band around it. The test fails at the first pixel outside the area that is not
    // red.
    void month_labels_stay_inside_the_chart() {
        QFETCH(int, months);
        auto plan = std::make_shared<card_plan::Plan>();
        plan->cards = {"A"};
        for (int month = 0; month < months; ++month) {
            plan->months.push_back({});
            card_plan::CardMonth line;
            // Debts are in hundredths and fall by 100 a month. With 12 months, month 0 gets 1200
            // (12.00) and the last month gets 100 (1.00).
            line.debt = card_plan::Hundredths(std::int64_t(months - month) * 100,
                                              card_plan::Hundredths::Kind::finite);
            plan->lines.push_back(line);
        }
        PlanChart chart;
        chart.set_plan(plan);
        const QColor band(255, 0, 0);
        const int margin = 40;
        const QRect area(margin, margin, 480, 240);
        // The image is the area plus 40 pixels on every side: 480 + 80 by 240 + 80, that is 560 ×
        // 320.
        QImage image(area.size() + QSize(2 * margin, 2 * margin), QImage::Format_RGB32);
        image.fill(band);
        {
            // The painter lives in its own scope, so painting has ended before the pixels are
            // read.
            QPainter painter(&image);
            QFont font = chart.font();
            font.setPointSize(16);
            painter.setFont(font);
            chart.paint(painter, area, paper_colours, false);
        }
        // Every pixel is scanned. Inside the area anything may be drawn; outside it only the
        // band's red may remain.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (!area.contains(x, y) && image.pixelColor(x, y) != band)
                    QFAIL(qPrintable(QString("drawn outside the chart at %1, %2").arg(x).arg(y)));
    }

    void ctrl_c_copies_the_selected_cells_as_tab_separated_text() {
        show(two_cards_answers);
        QTableView* table = window_->table();
        table->setFocus();
        const QAbstractItemModel* model = table->model();
        // Selects rows 0–1 of columns 0–2, so the copy is the three headings and two months,
        // tab-separated, each line ending in CRLF.
        table->selectionModel()->select(QItemSelection(model->index(0, 0), model->index(1, 2)),
                                        QItemSelectionModel::ClearAndSelect);
        QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QString("Month\tVisa debt\tVisa paying\r\n1\t1015.00\t137.14\r\n2\t891.03\t159.56\r\n"));
        table->clearSelection();
        QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
        // With no selection, Ctrl+C copies the whole table: 1 heading line plus 7 months gives 8
        // CRLFs.
        QCOMPARE(QGuiApplication::clipboard()->text().count("\r\n"), 8);
    }

    void esc_and_ctrl_w_close_the_window_data() {
        // The keys go in as QKeySequence rows, so both shortcuts run through the same test.
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("Esc") << QKeySequence(Qt::Key_Escape);
        QTest::newRow("Ctrl+W") << QKeySequence(Qt::CTRL | Qt::Key_W);
    }
    void esc_and_ctrl_w_close_the_window() {
        QFETCH(QKeySequence, keys);
        show(two_cards_answers);
        // The window must be active for its shortcuts to take the key sequence.
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QTest::keySequence(window_.get(), keys);
        QVERIFY(!window_->isVisible());
    }

    // The program's About box from this window too, with the program's own name; Esc there closes
    // the box, not the window.
    void f1_opens_the_programs_about_box() {
        show(two_cards_answers);
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QTest::keyClick(window_.get(), Qt::Key_F1);
        // The box is a child of the window. QPointer turns null when the box is deleted, so
        // QTRY_VERIFY(!box) waits for Esc to destroy it while the window stays visible.
        QPointer<QMessageBox> box = window_->findChild<QMessageBox*>();
        QVERIFY(box);
        QTRY_VERIFY(box->isVisible());
        QVERIFY(box->text().contains(QStringLiteral("mervak_win")));
        QVERIFY(QTest::qWaitForWindowActive(box));
        QTest::keyClick(box, Qt::Key_Escape);
        QTRY_VERIFY(!box);
        QVERIFY(window_->isVisible());
        // The guard saw exactly one modal box, titled with the program's name, and take_seen
        // clears it before cleanup checks.
        QCOMPARE(guard_.take_seen(), QStringList{QStringLiteral("About mervak_win")});
    }

    // The chart takes the desktop's colours: on a dark palette its background is dark and its
    // labels light, as on a light one the other way round, so that both read.
    void chart_follows_a_light_or_dark_palette_data() {
        QTest::addColumn<QColor>("base");
        QTest::addColumn<QColor>("text");
        QTest::newRow("light") << QColor(Qt::white) << QColor(Qt::black);
        QTest::newRow("dark") << QColor(0x1E, 0x1E, 0x1E) << QColor(0xF0, 0xF0, 0xF0);
    }
    // The palette is set before `show`, so the chart's first paint already uses Base and Text.
    void chart_follows_a_light_or_dark_palette() {
        QFETCH(QColor, base);
        QFETCH(QColor, text);
        QPalette palette = window_->palette();
        palette.setColor(QPalette::Base, base);
        palette.setColor(QPalette::Text, text);
        window_->setPalette(palette);
        show(two_cards_answers);
        const QImage chart = window_->chart()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // A pixel in the middle of the top edge, two rows down, must be the exact Base colour.
        QCOMPARE(QColor(chart.pixel(chart.width() / 2, 2)), base);
        // The labels' pixels: near the text's colour and far from the background's.
        int labels = 0;
        for (int y = 0; y < chart.height(); ++y)
            for (int x = 0; x < chart.width(); ++x)
                if (std::abs(qGray(chart.pixel(x, y)) - qGray(text.rgb())) < 40) ++labels;
        QVERIFY2(labels > 200, qPrintable(QString::number(labels)));
    }

    void every_control_is_named_for_screen_readers() {
        show(two_cards_answers);
        for (QWidget* control : window_->findChildren<QWidget*>()) {
            // Only visible, focusable controls whose parent is the window itself must have an
            // accessible name.
            if (!control->isVisible() || control->focusPolicy() == Qt::NoFocus || !control->parentWidget() ||
                control->parentWidget() != window_.get())
                continue;
            QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
        }
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(window_->table());
        // The table must also show itself to screen readers as a table, with the model's 7 rows.
        QVERIFY(table && table->tableInterface());
        QCOMPARE(table->tableInterface()->rowCount(), 7);
    }

    void save_writes_the_chosen_kind_of_file_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("name");
        // Each row goes in as an int and is cast back to SaveFormat, alongside the file name to
        // save under.
        QTest::newRow("CSV") << int(SaveFormat::csv) << "plan.csv";
        QTest::newRow("PNG") << int(SaveFormat::png) << "chart.png";
        QTest::newRow("PDF") << int(SaveFormat::pdf) << "plan.pdf";
    }
    void save_writes_the_chosen_kind_of_file() {
        QFETCH(int, format);
        QFETCH(QString, name);
        show(two_cards_answers);
        const auto path = *scratch_ / name.toStdString();
        chooser_.answer = SaveChooser::Choice{QString::fromStdString(path.string()), SaveFormat(format)};
        // Ctrl+S goes through the scripted chooser. No message may follow, or its texts are
        // printed.
        QTest::keyClick(window_.get(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(presenter_.messages.empty(), qPrintable(presenter_.texts().join("\n")));
        const std::string bytes = test_support::read_file(path);
        switch (SaveFormat(format)) {
            case SaveFormat::csv:
                // The CSV must match two_cards_csv byte for byte, CRLFs and calendar months
                // included.
                QCOMPARE(bytes, std::string(two_cards_csv));
                break;
            case SaveFormat::png: {
                const QImage image = QImage::fromData(QByteArray::fromStdString(bytes), "PNG");
                // The PNG is twice the chart's logical size in device pixels. For example, a 400 ×
                // 300 chart at a ratio of 1 gives 800 × 600.
                const qreal scale = 2 * window_->devicePixelRatioF();
                QCOMPARE(image.size(), window_->chart()->size() * scale);
                break;
            }
            case SaveFormat::pdf: {
                QString text;
                PDF_TEXT(text, QByteArray::fromStdString(bytes));
                // The headline, the legend's and the headings' card names, the last month's figures.
                QVERIFY2(text.contains(
                             "Paid off in 7 months, in July 2027. Total interest paid: $84.38. Total paid: "
                             "$1384.38."),
                         qPrintable(text));
                QVERIFY(text.contains("Visa: paid off in month 7, in July 2027.") &&
                        text.contains("Store: paid off in month 7, in July 2027."));
                // Spaces are matched with " +" or "\\s", so the PDF's spacing or a line break
                // between words does not matter.
                QVERIFY(text.contains(QRegularExpression("Visa +Store")));
                QVERIFY(text.contains(QRegularExpression("Accumulated\\s")));
                // The last month's row, the same figures as the table's row 6.
                QVERIFY2(text.contains(QRegularExpression(
                             "\\b7 +154\\.16 +154\\.16 +30\\.22 +30\\.22 +2\\.87 +84\\.38\\b")),
                         qPrintable(text));
                break;
            }
        }
    }

    void pdf_paper_follows_the_locale_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QByteArray>("media_box");
        // PDF page sizes are in points of 1/72 inch. Letter is 8.5 × 11 in = 612 × 792, and A4 is
        // 595 × 842.
        QTest::newRow("United States: Letter")
            << QLocale(QLocale::English, QLocale::UnitedStates) << QByteArray("0 0 612.000000 792.000000");
        QTest::newRow("Germany: A4") << QLocale(QLocale::German, QLocale::Germany)
                                     << QByteArray("0 0 595.000000 842.000000");
    }
    void pdf_paper_follows_the_locale() {
        QFETCH(QLocale, locale);
        QFETCH(QByteArray, media_box);
        // The default locale is kept and set back before the check, so a failing check does not
        // leave Germany's locale for the tests after it.
        const QLocale before;
        QLocale::setDefault(locale);
        show(two_cards_answers);
        const QByteArray pdf = window_->plan_pdf();
        QLocale::setDefault(before);
        QVERIFY2(pdf.contains("/MediaBox [" + media_box + "]"),
                 pdf.mid(pdf.indexOf("/MediaBox"), 40).constData());
    }

    void a_failed_save_says_so_and_leaves_no_file() {
        show(two_cards_answers);
        // A file inside a folder that does not exist.
        const auto path = *scratch_ / "no such folder" / "plan.csv";
        chooser_.answer = SaveChooser::Choice{QString::fromStdString(path.string()), SaveFormat::csv};
        QTest::mouseClick(window_->findChild<QPushButton*>("save"), Qt::LeftButton);
        QCOMPARE(presenter_.messages.size(), 1u);
        QCOMPARE(presenter_.messages[0].title, QString("Payoff plan"));
        QVERIFY2(presenter_.messages[0].text.startsWith("The plan could not be saved.\n\n"),
                 qPrintable(presenter_.messages[0].text));
        QVERIFY(presenter_.messages[0].text.contains("plan.csv"));
        // The failed save must not create the missing folder either.
        QVERIFY(!std::filesystem::exists(path.parent_path()));
    }

    // The person's read-only file is not replaced, whoever may write its folder: the message says
    // so in the words of the other failed saves.
    void a_read_only_file_is_not_replaced() {
        show(two_cards_answers);
        const auto path = *scratch_ / "plan.csv";
        test_support::write_file(path, "the person's own plan\r\n");
        // Only the owner may read the file. Permissions are restored right after the save, so the
        // scratch folder can be removed even if a check below fails.
        std::filesystem::permissions(path, std::filesystem::perms::owner_read);
        chooser_.answer = SaveChooser::Choice{QString::fromStdString(path.string()), SaveFormat::csv};
        window_->save();
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        QCOMPARE(presenter_.texts(),
                 QStringList{QString::fromStdString("The plan could not be saved.\n\nCannot replace \"" +
                                                    path.string() + "\": the file is read-only.")});
        QCOMPARE(test_support::read_file(path), std::string("the person's own plan\r\n"));
        // One entry: the person's file, with no temporary or new file left beside it.
        QCOMPARE(std::distance(std::filesystem::directory_iterator(scratch_->path()), {}), 1);
    }

    void a_cancelled_save_writes_nothing() {
        show(two_cards_answers);
        chooser_.answer = std::nullopt;
        window_->save();
        // The two-card plan has a chart, so PNG is offered between CSV and PDF.
        QCOMPARE(chooser_.offered,
                 std::vector<SaveFormat>({SaveFormat::csv, SaveFormat::png, SaveFormat::pdf}));
        QVERIFY(presenter_.messages.empty());
        // `show` deletes out.txt once it has been read, so any entry here would have come from the
        // cancelled save.
        QCOMPARE(std::distance(std::filesystem::directory_iterator(scratch_->path()), {}), 0);
    }

    // Through the desktop's save dialog: a bare name completed with the chosen kind's suffix is
    // asked about as the whole name would be.
    void a_bare_name_of_an_existing_file_is_asked_about_data() {
        QTest::addColumn<bool>("replace");
        QTest::newRow("No keeps the file") << false;
        QTest::newRow("Yes replaces it") << true;
    }
    void a_bare_name_of_an_existing_file_is_asked_about() {
        QFETCH(bool, replace);
        // The desktop's dialog replaces the scripted chooser, and a new window is built on it with
        // the same fixed day.
        DialogSaveChooser dialog;
        window_ = std::make_unique<PlanWindow>(dialog, presenter_);
        window_->set_today(today);
        show(two_cards_answers);
        const auto path = *scratch_ / "plan.csv";
        test_support::write_file(path, "the person's own plan\r\n");
        QStringList questions;
        // The guard answers the dialog with the scratch folder and the bare name "plan", replies
        // `replace` to the question about replacing, and records each question asked in
        // `questions`.
        guard_.set_answer(test_support::save_dialog_answer(QString::fromStdString(scratch_->path().string()),
                                                           "plan", replace, questions));
        window_->save();
        // The answer is cleared so no later box is answered by it.
        guard_.set_answer({});
        // The question names plan.csv, the completed name, even though only "plan" was typed.
        QCOMPARE(questions, QStringList{"plan.csv already exists.\nDo you want to replace it?"});
        QCOMPARE(test_support::read_file(path),
                 replace ? std::string(two_cards_csv) : std::string("the person's own plan\r\n"));
        QCOMPARE(std::distance(std::filesystem::directory_iterator(scratch_->path()), {}), 1);
        QVERIFY(presenter_.messages.empty());
    }

    // A plan of 1,793 months, saved as PDF a few rows at a time: the windows turn meanwhile, the
    // progress bar shows, and its Cancel leaves nothing behind, neither the file nor a new one.
    void a_big_pdf_save_lets_the_windows_turn_data() {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("saved whole") << false;
        QTest::newRow("cancelled") << true;
    }
    void a_big_pdf_save_lets_the_windows_turn() {
        QFETCH(bool, cancel);
        // One card whose report runs to 1,793 months, long enough for a PDF save to take many
        // turns.
        show("1\nA\n1.2\n100000\n0\n120\n0\n0\n");
        QCOMPARE(window_->table()->model()->rowCount(), 1793);
        window_->set_save_pace(20, 0);
        // Turns of the windows are counted from the bar's showing; a Cancel is pressed after ten of
        // them, counted rather than timed, so that a busy machine proves the same.
        int ticks = 0;
        QPointer<QProgressDialog> shown;
        QTimer timer;
        // A zero-interval timer ticks once per turn of the event loop while the save runs. In the
        // cancel row, after 10 ticks it clicks the progress dialog's button once; std::exchange
        // clears `shown`, so there is no second click.
        connect(&timer, &QTimer::timeout, [&] {
            ++ticks;
            if (cancel && shown && ticks > 10)
                std::exchange(shown, nullptr)->findChild<QPushButton*>()->click();
        });
        int bars = 0;
        guard_.set_answer([&](QWidget& dialog) {
            auto* bar = qobject_cast<QProgressDialog*>(&dialog);
            // Only the save's own progress dialog is counted. It restarts the tick count, and the
            // timer starts only when the bar appears.
            if (!bar || bar->objectName() != window_kit::SaveProgress::object_name) return false;
            ++bars;
            ticks = 0;
            shown = bar;
            timer.start(0);
            return true;
        });
        const auto path = *scratch_ / "plan.pdf";
        chooser_.answer = SaveChooser::Choice{QString::fromStdString(path.string()), SaveFormat::pdf};
        window_->save();
        guard_.set_answer({});
        // By the time `save` returns, the save is over, and the bar was shown once with more than
        // 10 turns of the loop.
        QVERIFY(!window_->saving());
        QCOMPARE(bars, 1);
        QVERIFY2(ticks > 10, qPrintable(QString::number(ticks)));
        QVERIFY2(presenter_.messages.empty(), qPrintable(presenter_.texts().join("\n")));
        QCOMPARE(std::filesystem::exists(path), !cancel);
        QCOMPARE(std::distance(std::filesystem::directory_iterator(scratch_->path()), {}), cancel ? 0 : 1);
        // A PDF ends with the %%EOF marker, so finding it shows the whole file was written.
        if (!cancel) QVERIFY(test_support::read_file(path).find("%%EOF") != std::string::npos);
    }

    // A new plan while the last is being saved ends the save: the file would mix the two.
    void a_new_plan_during_a_save_ends_it() {
        show("1\nA\n1.2\n100000\n0\n120\n0\n0\n");
        window_->set_save_pace(20, 60000);
        const std::string next = crlf_report(two_cards_answers);
        // The new report arrives on the first turn of the event loop inside save_to, while the big
        // plan is still being written.
        QTimer::singleShot(0, window_.get(), [&] {
            test_support::write_file(*scratch_ / "out.txt", next);
            window_->show_report(*scratch_ / "out.txt");
        });
        const auto path = *scratch_ / "plan.pdf";
        QString err;
        // save_to must fail with its own reason, leave no file, and end with the window showing
        // the new plan.
        QVERIFY(window_->save_to({QString::fromStdString(path.string()), SaveFormat::pdf}, err) ==
                window_kit::SaveResult::failed);
        QCOMPARE(err, QString("A new plan came while the last one was being saved; nothing was saved."));
        QVERIFY(!std::filesystem::exists(path));
        QVERIFY(window_->headline().startsWith("Paid off in 7 months, in "));
    }

    // However large the window is dragged, it stays within its screen, and the chart's picture is
    // the chart as shown at twice the scale, never larger than the bound.
    void the_window_and_its_picture_stay_within_the_screen() {
        show(two_cards_answers);
        const QSize available = window_->screen()->availableGeometry().size();
        // A size far beyond any screen. QTRY waits until the window has been held within the
        // available area.
        window_->resize(30000, 30000);
        QTRY_VERIFY(window_->width() <= available.width() && window_->height() <= available.height());
        // chart_png(2) is exactly twice the chart's size.
        const QImage picture = QImage::fromData(window_->chart_png(2));
        QCOMPARE(picture.size(), window_->chart()->size() * 2);
        // A scale of 40 would pass PlanWindow::largest_png_pixels, so the picture is held to that
        // bound and still produced.
        const QImage bounded = QImage::fromData(window_->chart_png(40));
        QVERIFY(!bounded.isNull());
        QVERIFY(qint64(bounded.width()) * bounded.height() <= PlanWindow::largest_png_pixels);
    }

    void the_main_window_opens_it_after_a_run_and_refreshes_it_after_the_next() {
        // Form1 reads and writes out.txt in the current folder, here the scratch folder. Timer1 is
        // stopped before the form is shown.
        const test_support::CurrentFolder folder(scratch_->path());
        test_support::RecordingLauncher launcher;
        test_support::RecordingPresenter presenter;
        Form1 form(launcher, presenter);
        form.findChild<QTimer*>("Timer1")->stop();
        form.show();
        const std::pair<const char*, const char*> boxes[] = {
            {"NAME_1", "Visa"},  {"INTEREST_1", "18"},    {"DEBT_1", "1000"},  {"CHARGE_1", "5000"},
            {"Payments", "200"}, {"High_priority", "20"}, {"High_debts", "30"}};
        // Fills the form's boxes by name for one card, Visa, plus the plan's payment and priority
        // boxes.
        for (const auto& [name, text] : boxes) form.findChild<QLineEdit*>(name)->setText(text);

        form.findChild<QPushButton*>("GO")->click();
        // No plan window exists until the launched run has finished.
        QVERIFY(!form.plan_window());
        // The report is written before the run finishes, as the batch run would leave it, and the
        // form reads it from there.
        test_support::write_file(scratch_->path() / "out.txt", crlf_report(never_answers));
        launcher.finish(0);
        PlanWindow* plan = form.plan_window();
        QVERIFY(plan && plan->isVisible());
        QVERIFY(plan->headline().startsWith("Sorry, but you will never pay it off"));
        // After the run, the form opens the viewer on out.txt.
        QCOMPARE(launcher.starts.back().command_line, QString("notepad.exe out.txt"));

        plan->close();
        launcher.finish(1);  // the viewer has the report: the folder is free again
        // At once, while the first plan's search for a paying payment starts engine runs.
        form.findChild<QPushButton*>("GO")->click();
        // The second GO must not be refused while the first plan's window is still asking the
        // engine questions.
        QVERIFY2(presenter.messages.empty(), qPrintable(presenter.texts().join(u'\n')));
        test_support::write_file(scratch_->path() / "out.txt", crlf_report(two_cards_answers));
        QVERIFY(launcher.finish(2));
        // The second run refreshes the same window and shows it again after it was closed.
        QCOMPARE(form.plan_window(), plan);
        QVERIFY(plan->isVisible());
        QVERIFY(plan->headline().startsWith("Paid off in 7 months, in "));
        QVERIFY(presenter.messages.empty());
    }

    // Only a run that went and failed leaves the plan window showing the previous plan; a click
    // refused before anything ran leaves the last plan the last one, and a viewer that fails does
    // so after the window has this run's plan.
    void a_failed_run_marks_the_plan_as_the_previous_only_when_it_ran_data() {
        // Each row names what goes wrong on the second GO and how the headline must then begin.
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("headline_start");
        QTest::newRow("GO while the first run's viewer has not ended") << "busy"
                                                                       << "Paid off in 7 months, in ";
        QTest::newRow("GO while another run holds the folder") << "taken"
                                                               << "Paid off in 7 months, in ";
        QTest::newRow("the batch file cannot be started") << "no batch"
                                                          << "Paid off in 7 months, in ";
        QTest::newRow("the viewer cannot be started") << "no viewer"
                                                      << "Sorry, but you will never pay it off";
        QTest::newRow("the batch run fails") << "batch fails"
                                             << "This is the previous plan: the last run failed.";
    }
    void a_failed_run_marks_the_plan_as_the_previous_only_when_it_ran() {
        QFETCH(QString, second);
        QFETCH(QString, headline_start);
        const test_support::CurrentFolder folder(scratch_->path());
        test_support::RecordingLauncher launcher;
        test_support::RecordingPresenter presenter;
        Form1 form(launcher, presenter);
        form.findChild<QTimer*>("Timer1")->stop();
        const std::pair<const char*, const char*> boxes[] = {
            {"NAME_1", "Visa"},  {"INTEREST_1", "18"},    {"DEBT_1", "1000"},  {"CHARGE_1", "5000"},
            {"Payments", "200"}, {"High_priority", "20"}, {"High_debts", "30"}};
        for (const auto& [name, text] : boxes) form.findChild<QLineEdit*>(name)->setText(text);
        auto* go = form.findChild<QPushButton*>("GO");
        // The first run gives the window the two-card plan, which the second GO must keep, mark or
        // replace.
        go->click();
        test_support::write_file(scratch_->path() / "out.txt", crlf_report(two_cards_answers));
        QVERIFY(launcher.finish(0));
        PlanWindow* plan = form.plan_window();
        QVERIFY(plan && plan->headline().startsWith("Paid off in 7 months, in "));

        // The lock lives until the end of the test, so in the "taken" row the folder stays held
        // through the click.
        platform::RunLock other_run;
        // Only in the "busy" row is the first run's viewer left unfinished.
        if (second != "busy") QVERIFY(launcher.finish(1));
        if (second == "taken") {
            std::string err;
            QVERIFY2(other_run.try_take(scratch_->path() / "temp.lock", err), err.c_str());
        }
        // `refusals` makes the launcher refuse that command with the given words.
        if (second == "no batch") launcher.refusals["temp.bat"] = "No runner.";
        if (second == "no viewer") launcher.refusals["notepad.exe out.txt"] = "No viewer.";
        go->click();
        if (second == "no viewer") {
            // A failing viewer comes after the run, so the window already has this run's
            // never-paying plan.
            test_support::write_file(scratch_->path() / "out.txt", crlf_report(never_answers));
            QVERIFY(launcher.finish(2));
        }
        if (second == "batch fails") QVERIFY(launcher.finish(2, "The batch file failed."));
        // Exactly one message in every row, whichever failure it was.
        QCOMPARE(presenter.messages.size(), 1u);  // the failure is told, whatever it was
        QVERIFY2(plan->headline().startsWith(headline_start), qPrintable(plan->headline()));
    }

private:
    // Writes the engine's CRLF report, has the window read it, deletes the file, then shows the
    // window and waits until it is exposed, so sizes, focus and grabs are real.
    void show(const char* answers) {
        const auto path = *scratch_ / "out.txt";
        test_support::write_file(path, crlf_report(answers));
        window_->show_report(path);
        // The file is removed right after `show_report`, so the save tests' folder counts see only
        // what a save wrote.
        std::filesystem::remove(path);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    // The display text of each column of one row, for comparing whole rows at once.
    static QStringList row_texts(const QAbstractItemModel& model, int row) {
        QStringList texts;
        for (int column = 0; column < model.columnCount(); ++column)
            texts << model.index(row, column).data().toString();
        return texts;
    }

    // A pointer, so `init` and `cleanup` can make and remove a fresh folder around each test.
    std::unique_ptr<test_support::ScratchDir> scratch_;
    test_support::RecordingPresenter presenter_;
    ScriptedChooser chooser_;
    std::unique_ptr<PlanWindow> window_;
    // A single guard watches the whole test object; `cleanup` empties its record and checks it
    // after each test.
    test_support::ModalGuard guard_;
};

// QTEST_MAIN creates a full application, which the windows, the clipboard and the screens need.
QTEST_MAIN(PlanWindowTest)
#include "plan_window_test.moc"
