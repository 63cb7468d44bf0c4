// The main window's cards kept in a file: Ctrl+S saves the boxes, and Ctrl+O or a dropped file
// fills them, in a window started afresh, so that GO sends the engine the same answers; a
// spreadsheet's list fills the rows; a file that is no list is named and changes nothing; Ctrl+Z
// brings back what an open replaced.

#include <filesystem>
#include <optional>

#include <QCheckBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "card_frontend/form1.h"
#include "card_frontend/pipeline.h"
#include "card_frontend/program_about.h"
#include "test_support/files.h"
#include "test_support/qt/recording_fakes.h"

namespace {

// Answers the dialogs with the paths set.
struct AnsweringChooser final : mervak_win::CardFileChooser {
    // Left empty, a dialog answers with no path; a test sets the path before the key or call that
    // asks for it.
    std::optional<QString> save;
    std::optional<QString> open;
    std::optional<QString> save_path(QWidget*) override { return save; }
    std::optional<QString> open_path(QWidget*) override { return open; }
};

// Going through UTF-16 keeps folder names that the local code page cannot spell.
QString path_of(const std::filesystem::path& path) { return QString::fromStdU16String(path.u16string()); }

// A window as a person finds it at the start, with the file dialogs answered.
struct Window {
    test_support::RecordingLauncher launcher;
    test_support::RecordingPresenter presenter;
    AnsweringChooser chooser;
    // Declared after the fakes and the chooser, so these exist before the form takes references to
    // them and are destroyed after it.
    mervak_win::Form1 form{launcher, presenter};

    Window() {
        // The form's timer named Timer1 is stopped before showing, so that the test runs without
        // its ticks.
        form.findChild<QTimer*>("Timer1")->stop();
        form.set_file_chooser(chooser);
        form.show();
        // Key clicks sent to the form need it active; each test waits for that with
        // qWaitForWindowActive or for exposure alone.
        form.activateWindow();
    }
    QLineEdit* box(const QString& name) const { return form.findChild<QLineEdit*>(name); }
    QCheckBox* check(int row) const { return form.findChild<QCheckBox*>(QString("Check%1").arg(row)); }
    // Selecting all first makes the typed text replace the box's text rather than add to it, so
    // "1" typed into a box holding 300.00 leaves just 1. Each character is sent as a keystroke,
    // through the box's own handling.
    void type(const QString& name, const QString& text) const {
        box(name)->setFocus();
        box(name)->selectAll();
        QTest::keyClicks(box(name), text);
    }
    // The stream the engine would be sent, worked out from the boxes as GO would; tests compare it
    // rather than the boxes' texts.
    std::string answers() const { return card_plan::answer_stream(form.plan_inputs()); }
};

}  // namespace

class CardFileWindowTest : public QObject {
    Q_OBJECT

private slots:
    void a_saved_window_opens_in_a_new_one_to_the_same_answers() {
        test_support::ScratchDir scratch;
        std::string typed_answers;
        card_plan::CardFile typed;
        {
            Window first;
            QVERIFY(QTest::qWaitForWindowActive(&first.form));
            // Row 1 is ticked at the start, so after these two clicks rows 1, 2 and 4 hold cards:
            // the three that the new window must open with.
            QTest::mouseClick(first.check(2), Qt::LeftButton);
            QTest::mouseClick(first.check(4), Qt::LeftButton);
            // Texts as a person might type them (a leading space, a decimal comma, quotes) must
            // come back unchanged, so that the answers match exactly.
            const std::pair<const char*, const char*> boxes[] = {
                {"NAME_1", "Visa"},   {"INTEREST_1", "19.99"},   {"DEBT_1", "1000"},   {"CHARGE_1", "5000"},
                {"NAME_2", "Store"},  {"INTEREST_2", "24"},      {"DEBT_2", " 300.5"}, {"CHARGE_2", "1000"},
                {"NAME_4", "Gas"},    {"INTEREST_4", "9,2"},     {"DEBT_4", "\"80\""}, {"Payments", "200"},
                {"High_debts", "30"}, {"High_priority", "20.00"}};
            for (const auto& [name, text] : boxes) first.type(name, text);
            first.chooser.save = path_of(scratch / "cards.csv");
            QTest::keyClick(&first.form, Qt::Key_S, Qt::ControlModifier);
            QVERIFY2(first.presenter.messages.empty(), qPrintable(first.presenter.texts().join("\n")));
            typed_answers = first.answers();
            // The block ends here and the first window is destroyed, so the second one starts
            // afresh with only the file in common.
            typed = first.form.cards();
        }
        Window second;
        QVERIFY(QTest::qWaitForWindowActive(&second.form));
        // A fresh window holds its defaults, so a match below can only come from the file.
        QVERIFY(second.answers() != typed_answers);  // nothing is loaded unasked
        second.chooser.open = path_of(scratch / "cards.csv");
        QTest::keyClick(&second.form, Qt::Key_O, Qt::ControlModifier);
        QVERIFY2(second.presenter.messages.empty(), qPrintable(second.presenter.texts().join("\n")));
        QCOMPARE(second.answers(), typed_answers);
        QVERIFY(second.form.cards() == typed);
        QCOMPARE(second.box("NAME_3")->text(), QString("Credit Card"));  // an unticked row's texts too
        for (int row = 1; row <= 6; ++row)
            QCOMPARE(second.box(QString("NAME_%1").arg(row))->isEnabled(), row != 3 && row <= 4);
        // The message counts the ticked cards and names the file without its folder; it is also
        // the window's accessible description, so it can be read out.
        QCOMPARE(second.form.opened_text(), QString("Opened 3 cards from cards.csv"));
        QCOMPARE(second.form.accessibleDescription(), QString("Opened 3 cards from cards.csv"));
    }

    // The file opens with a UTF-8 byte order mark, splits on semicolons, puts its columns in
    // another order and writes amounts with $, % and thousands separators.
    void a_spreadsheets_list_fills_the_rows_and_Ctrl_Z_brings_back_the_window() {
        test_support::ScratchDir scratch;
        test_support::write_file(scratch / "debts.csv",
                                 "\xEF\xBB\xBF"
                                 "Credit limit;APR;Creditor;Balance\r\n"
                                 "\"$5,000.00\";19.99%;Visa;\"$2,140.18\"\r\n"
                                 "1000;24%;Store;$300.00\r\n");
        Window window;
        QVERIFY(QTest::qWaitForWindowActive(&window.form));
        QTest::mouseClick(window.check(5), Qt::LeftButton);
        window.type("NAME_5", "Old");
        window.type("Payments", "150");
        const card_plan::CardFile before = window.form.cards();

        window.chooser.open = path_of(scratch / "debts.csv");
        window.form.open_cards();
        // The open replaces only the card rows: the 150 typed as the payment stays. Amounts lose
        // their signs and separators, so "$2,140.18" becomes 2140.18 and "$5,000.00" becomes
        // 5000.00.
        QCOMPARE(window.answers(),
                 std::string("2\r\nVisa\r\n19.99\r\n2140.18\r\n5000.00\r\n"
                             "Store\r\n24\r\n300.00\r\n1000\r\n"
                             "150\r\nAmount for High Priority\r\nAmount for High Debts\r\n"));
        // The list holds two cards, so row 5's earlier card is cleared and unticked.
        QCOMPARE(window.box("NAME_5")->text(), QString());
        QVERIFY(!window.check(5)->isChecked() && !window.box("NAME_5")->isEnabled());
        QCOMPARE(window.form.opened_text(), QString("Opened 2 cards from debts.csv"));

        // In a box with no typing of its own to undo, Ctrl+Z undoes the open, once.
        window.box("DEBT_1")->setFocus();
        QTest::keyClick(window.box("DEBT_1"), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(window.form.cards() == before);
        QVERIFY(window.check(5)->isChecked() && window.box("NAME_5")->isEnabled());
        // There is only one step to undo: a second undo finds nothing and returns false.
        QVERIFY(!window.form.undo_open());

        // A change after the open keeps it: Ctrl+Z then undoes only the typing.
        window.form.open_file(path_of(scratch / "debts.csv"));
        window.type("DEBT_2", "1");
        // The first Ctrl+Z is the box's own undo and brings back 300.00; the second finds no
        // typing to undo, yet NAME_1 still reads Visa, so the open is not undone once the boxes
        // were changed.
        QTest::keyClick(window.box("DEBT_2"), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window.box("DEBT_2")->text(), QString("300.00"));
        QTest::keyClick(window.box("DEBT_2"), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window.box("NAME_1")->text(), QString("Visa"));
    }

    void a_file_dropped_on_a_box_opens_rather_than_typing_its_name() {
        test_support::ScratchDir scratch;
        test_support::write_file(scratch / "one.csv", "Name,Rate,Debt,Limit\nVisa,1,2,3\n");
        Window window;
        QVERIFY(QTest::qWaitForWindowExposed(&window.form));
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(path_of(scratch / "one.csv"))});
        // The path is also set as text, which a line edit would otherwise paste in; the box must
        // open the file instead.
        mime.setText(path_of(scratch / "one.csv"));
        QLineEdit* box = window.box("NAME_2");
        // Both the drag's entry and the drop must be accepted, or the drop would never reach the
        // form.
        for (const QEvent::Type type : {QEvent::DragEnter, QEvent::Drop}) {
            QDropEvent event(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier, type);
            QApplication::sendEvent(box, &event);
            QVERIFY(event.isAccepted());
        }
        QCOMPARE(window.box("NAME_1")->text(), QString("Visa"));
        // The path was not typed into the box, and the one card in the file went to row 1.
        QCOMPARE(box->text(), QString());
        // One card is counted in the singular.
        QCOMPARE(window.form.opened_text(), QString("Opened 1 card from one.csv"));
    }

    void the_about_box_lists_the_keys_of_the_file() {
        const QString text = window_kit::about_text(mervak_win::program_about());
        QVERIFY2(text.contains(
                     "\n\nKeys: In the card window, Ctrl+S saves the cards and the budget to a file, and "
                     "Ctrl+O opens such a file or a spreadsheet's list of cards"),
                 qPrintable(text));
    }

    void a_file_that_is_no_list_is_named_and_the_window_keeps_its_rows() {
        test_support::ScratchDir scratch;
        test_support::write_file(scratch / "bad.csv",
                                 "Creditor,Balance,APR,Credit limit\r\n"
                                 "Visa,100,5,200\r\n"
                                 "Store,100,lots,200\r\n");
        Window window;
        QVERIFY(QTest::qWaitForWindowExposed(&window.form));
        const card_plan::CardFile before = window.form.cards();
        QVERIFY(!window.form.open_file(path_of(scratch / "bad.csv")));
        QCOMPARE(window.presenter.messages.size(), std::size_t(1));
        QVERIFY2(window.presenter.messages.front().text.contains(
                     "line 3, column \"APR\": \"lots\" is not an interest rate in percent"),
                 qPrintable(window.presenter.messages.front().text));
        QVERIFY(window.form.cards() == before);
        // A refused open leaves nothing to undo and no "Opened" message.
        QVERIFY(!window.form.undo_open());
        QCOMPARE(window.form.opened_text(), QString());

        // A save that cannot be written says so; nothing is left behind.
        window.chooser.save = path_of(scratch / "no folder" / "cards.csv");
        window.form.save_cards();
        QCOMPARE(window.presenter.messages.size(), std::size_t(2));
        QVERIFY(window.presenter.messages.back().text.startsWith("The cards could not be saved."));
        QVERIFY(!std::filesystem::exists(scratch / "no folder"));
    }
};

// QTEST_MAIN makes the application object that the widgets need. The moc file is included because
// the test class is declared in this .cpp.
QTEST_MAIN(CardFileWindowTest)
#include "card_file_window_test.moc"
