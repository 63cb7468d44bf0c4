// The results kit on a small declared table: what the screen and a screen reader get, sorting by
// a click on a heading, what Ctrl+C copies, the PDF's pages (read back with pdftotext) for a
// table that fits, one that needs landscape paper and one that goes on over more pages, and the
// kind and name a save dialog's answer comes to.

#include "window_kit/results_table.h"

#include <memory>
#include <string>
#include <vector>

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLocale>
#include <QRegularExpression>
#include <QTest>

#include "test_support/qt/pdf_text.h"
#include "window_kit/results_pdf.h"
#include "window_kit/save_dialog.h"

using results::ResultsColumn;
using results::ResultsTable;

namespace {

// Row data that the column lambdas read by row index; the vector order below is the declared order
// that a heading without a sort brings back.
struct Person {
    std::string name;
    int points;
};

// Points 12, 30 and 7, so an ascending sort by points gives Bo, Cy, Ann and a reversed one Ann,
// Cy, Bo.
const std::vector<Person> people{{"Cy", 12}, {"Ann", 30}, {"Bo", 7}};
// The first subject is longer than a heading shows: the test expects it cut on screen but whole
// for screen readers, tips and copies.
const std::vector<std::string> subjects{"A subject with a name longer than the heading shows", "Art"};

// Name, each subject's mark, points (sortable), and a note only the CSV has.
ResultsTable people_table() {
    // Four declared columns but four model columns: Name, one mark per subject (two), and Points,
    // because Note is hidden. A mark is row * 10 + group, so Ann (row 1) gets 10 for the first
    // subject and 11 for Art. Only Points declares `before`, which is what makes its heading
    // sortable.
    return {people.size(),
            {{.heading = "Name",
              .csv_name = "Name",
              .cell = [](std::size_t row, std::size_t) { return people[row].name; },
              .alignment = results::CellAlignment::left},
             {.heading = "mark",
              .csv_name = "Mark",
              .cell = [](std::size_t row, std::size_t group) { return std::to_string(row * 10 + group); },
              .per_group = true},
             {.heading = "Points",
              .csv_name = "Points",
              .cell = [](std::size_t row, std::size_t) { return std::to_string(people[row].points); },
              .before = [](std::size_t a, std::size_t b,
                           std::size_t) { return people[a].points < people[b].points; }},
             {.heading = "Note",
              .csv_name = "Note",
              .cell = [](std::size_t, std::size_t) { return "-"; },
              .shown = false}},
            subjects,
            "Subject"};
}

// `columns` columns of figures of `rows` rows, each figure naming its row and column.
ResultsTable figures_table(std::size_t rows, std::size_t columns) {
    // Column 0 names its row as "r0", "r1" and so on.
    std::vector<ResultsColumn> declared{{.heading = "Row", .cell = [](std::size_t row, std::size_t) {
                                             return std::string(1, 'r').append(std::to_string(row));
                                         }}};
    // Starts at 1 because the Row column is column 0, so the table has exactly `columns` columns.
    for (std::size_t column = 1; column < columns; ++column)
        declared.push_back(
            {.heading = std::string("Accumulated figure number ").append(std::to_string(column)),
             .cell = [column](std::size_t row, std::size_t) {
                 // Row 2 of column 3 gives "1000002.13", so each figure can be found whole in the
                 // PDF text, and no figure's text appears inside another's.
                 return std::to_string(1000000 + row) + "." + std::to_string(10 + column);
             }});
    // No groups are passed, so no column repeats per group.
    return {rows, std::move(declared)};
}

}  // namespace

class ResultsTableTest : public QObject {
    Q_OBJECT

private slots:
    // Each test runs under a locale whose decimal separator is a comma, so the expected '.' in the
    // figures shows that the cells keep the text their lambdas return; cleanup puts the C locale
    // back.
    void init() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // Column 1 is the first subject's mark and column 2 Art's. Name is declared left, while Points
    // declares no alignment and is expected to come out right-aligned.
    void the_model_shows_the_declaration_and_names_it_for_screen_readers() {
        window_kit::ResultsView view;
        view.set_table(people_table());
        const QAbstractItemModel& model = *view.model();
        QCOMPARE(model.columnCount(), 4);
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(),
                 QString("A subject with a name l…") + " mark");
        QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::AccessibleTextRole).toString(),
                 QString::fromStdString(subjects[0] + " mark"));
        QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QString("Art mark"));
        QCOMPARE(model.index(1, 2).data().toString(), QString("11"));
        QCOMPARE(model.index(1, 0).data(Qt::AccessibleTextRole).toString(), QString("Ann"));
        QCOMPARE(model.index(0, 0).data(Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignLeft | Qt::AlignVCenter));
        QCOMPARE(model.index(0, 3).data(Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignRight | Qt::AlignVCenter));
        // The view is shown before its accessible interface is asked for.
        view.show();
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&view);
        QVERIFY(table && table->tableInterface());
        QCOMPARE(table->tableInterface()->rowCount(), 3);
        // Row 2 in declared order is Bo.
        QCOMPARE(table->tableInterface()->cellAt(2, 0)->text(QAccessible::Name), QString("Bo"));
    }

    // Names that the headings would cut alike show where they differ, as a legend shows them;
    // their tips and screen readers get them whole.
    void names_cut_alike_show_their_distinguishing_ends() {
        // The first two names agree up to ", gold" and ", blue", so a cut that kept only their
        // starts would make them look alike.
        const std::vector<std::string> names{"Visa of the First National Bank, gold",
                                             "Visa of the First National Bank, blue", "Visa"};
        // The start up to "Visa of the" is kept, then the ellipsis, then the end where the names
        // differ.
        QCOMPARE(window_kit::short_group_name(names, 0), QString("Visa of the\u2026l Bank, gold"));
        QCOMPARE(window_kit::short_group_name(names, 1), QString("Visa of the\u2026l Bank, blue"));
        // A short name among long ones is not cut.
        QCOMPARE(window_kit::short_group_name(names, 2), QString("Visa"));
        // The rule itself, for cells that must be cut wherever they are alike.
        QCOMPARE(window_kit::cut_keeping_ends(QString("Alexandra_Montgomery_Smith_the_second"), 15),
                 QString("Alexand\u2026_second"));
        // A text within the limit comes back unchanged.
        QCOMPARE(window_kit::cut_keeping_ends(QString("Short"), 15), QString("Short"));
        // With a limit of 15, seven characters stay at each end around the ellipsis. A limit of 1
        // still keeps one character at each end, so the result is longer than the limit.
        QCOMPARE(window_kit::cut_keeping_ends(QString("abcdef"), 1), QString("a\u2026f"));
        // The same name twice is cut as one name is.
        QCOMPARE(window_kit::short_group_name({names[1], names[1]}, 0),
                 QString("Visa of the First Natio\u2026"));

        // One row, and one per-group column over the two bank names. Each heading is the group's
        // short name followed by " debt".
        window_kit::ResultsView view;
        view.set_table({1,
                        {{.heading = "debt",
                          .cell = [](std::size_t, std::size_t group) { return std::to_string(group); },
                          .per_group = true}},
                        {names[0], names[1]},
                        "Card"});
        const QAbstractItemModel& model = *view.model();
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(),
                 QString("Visa of the\u2026l Bank, gold debt"));
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(),
                 QString("Visa of the\u2026l Bank, blue debt"));
        // The tip and the screen-reader text both carry the full group name.
        for (const int role : {int(Qt::ToolTipRole), int(Qt::AccessibleTextRole)})
            QCOMPARE(model.headerData(1, Qt::Horizontal, role).toString(),
                     QString::fromStdString(names[1] + " debt"));
    }

    // A click on a sortable heading sorts, a second reverses; a heading that cannot sort puts the
    // declared order back. Copies and the CSV follow what is shown.
    void a_click_on_a_heading_sorts_and_copies_follow_the_order() {
        window_kit::ResultsView view;
        view.set_table(people_table());
        view.show();
        // The clicks below need the header to be laid out on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(column_texts(view, 0), QStringList({"Cy", "Ann", "Bo"}));
        // Clicks 5 pixels into the section's left edge, at half the header's height, on the
        // header's viewport, where QHeaderView takes its mouse events.
        const auto click_heading = [&](int column) {
            QHeaderView* header = view.horizontalHeader();
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
        };
        // Column 3 is Points. The first click sorts ascending by `before`: Bo 7, Cy 12, Ann 30.
        click_heading(3);
        QCOMPARE(column_texts(view, 0), QStringList({"Bo", "Cy", "Ann"}));
        // A second click on the same heading reverses the order.
        click_heading(3);
        QCOMPARE(column_texts(view, 0), QStringList({"Ann", "Cy", "Bo"}));
        // The CSV is built over `results().rows()` in their shown order, so section 1 (the first
        // line after the heading line) belongs to Ann. The expected line pairs Ann with the first
        // subject's full name and her mark 10 for it, followed by her points and the hidden Note's
        // "-".
        QCOMPARE(
            QString::fromStdString(view.results().table().csv(view.results().rows())).section("\r\n", 1, 1),
            QString("Ann,A subject with a name longer than the heading shows,10,30,-"));
        // Rows 0 and 1 in view order, which after the reverse sort are Ann and Cy.
        view.selectionModel()->select(QItemSelection(view.model()->index(0, 0), view.model()->index(1, 0)),
                                      QItemSelectionModel::ClearAndSelect);
        view.setFocus();
        // Ctrl+C copies only the selected column, under its heading, with CRLF line ends.
        QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("Name\r\nAnn\r\nCy\r\n"));
        // Name has no `before`, so its click restores the declared order instead of sorting.
        click_heading(0);
        QCOMPARE(column_texts(view, 0), QStringList({"Cy", "Ann", "Bo"}));
        view.clearSelection();
        // With nothing selected, every shown column is copied, tab-separated, with whole subject
        // names in the headings and without Note.
        QCOMPARE(view.copied_text(),
                 QString::fromStdString("Name\t" + subjects[0] +
                                        " mark\tArt mark\tPoints\r\n"
                                        "Cy\t0\t1\t12\r\nAnn\t10\t11\t30\r\nBo\t20\t21\t7\r\n"));
    }

    // Five columns fit a portrait A4 page of 595 by 842 points. Eleven need the landscape page.
    // Twenty need two landscape pages across the columns.
    void pdf_pages_hold_every_heading_and_figure_data() {
        QTest::addColumn<int>("columns");
        QTest::addColumn<QByteArray>("media_box");
        QTest::addColumn<int>("pages");
        QTest::newRow("fits A4") << 5 << QByteArray("0 0 595.000000 842.000000") << 1;
        QTest::newRow("landscape") << 11 << QByteArray("0 0 842.000000 595.000000") << 1;
        QTest::newRow("more pages across") << 20 << QByteArray("0 0 842.000000 595.000000") << 2;
    }
    void pdf_pages_hold_every_heading_and_figure() {
        QFETCH(int, columns);
        QFETCH(QByteArray, media_box);
        QFETCH(int, pages);
        const ResultsTable table = figures_table(3, std::size_t(columns));
        // `all_rows()` selects the rows in declared order.
        const QByteArray pdf = window_kit::results_pdf(
            table, table.all_rows(),
            {.title = "Figures", .creator = "test", .point_size = 9, .top_matter = {}});
        // On failure, the message shows the 40 bytes starting at the first MediaBox.
        QVERIFY2(pdf.contains("/MediaBox [" + media_box + "]"),
                 pdf.mid(pdf.indexOf("/MediaBox"), 40).constData());
        QString text;
        PDF_TEXT(text, pdf);
        // Pages are split at form feeds, and SkipEmptyParts drops the empty piece after the last
        // one.
        const QStringList page_texts = text.split(QChar('\f'), Qt::SkipEmptyParts);
        QCOMPARE(page_texts.size(), pages);
        // Every figure whole, every heading's words, and each page's rows named by the first column.
        for (std::size_t row = 0; row < table.row_count(); ++row)
            for (std::size_t column = 0; column < table.column_count(); ++column)
                QVERIFY2(text.contains(QString::fromStdString(table.cell(row, column))),
                         qPrintable(QString::fromStdString(table.cell(row, column)) + " in\n" + text));
        // With three rows, "r2" on every page shows that the Row column is repeated on each page
        // across.
        for (const QString& page : page_texts) {
            QVERIFY2(page.contains("Accumulated") && page.contains("r2"), qPrintable(page));
        }
        // The last heading is numbered columns - 1, for example 19 for 20 columns.
        QVERIFY(text.contains(QString("number %1").arg(columns - 1)));
    }

    // Headings break between words only: a word wider than its column of short figures ("Accumulated"
    // over no rows at all, a long card name) is drawn smaller or given room, never cut in two.
    void headings_break_between_words_only_data() {
        // With no rows, the headings alone decide the column widths.
        QTest::addColumn<int>("rows");
        QTest::newRow("no rows") << 0;
        QTest::newRow("rows of one digit") << 3;
    }
    void headings_break_between_words_only() {
        QFETCH(int, rows);
        const std::vector<std::string> headings{"Month", "Supercalifragilisticexpialidocious debt",
                                                "Accumulated interest", "Interest"};
        std::vector<ResultsColumn> declared;
        for (const std::string& heading : headings)
            declared.push_back({.heading = heading, .cell = [](std::size_t row, std::size_t) {
                                    // Every figure is a single digit, so the headings are the
                                    // widest parts of their columns.
                                    return std::to_string(row % 10);
                                }});
        const ResultsTable table(std::size_t(rows), std::move(declared));
        QString text;
        // Default options.
        PDF_TEXT(text, window_kit::results_pdf(table, table.all_rows(), {}));
        for (const std::string& heading : headings)
            for (const QString& word : QString::fromStdString(heading).split(' '))
                QVERIFY2(text.contains(QRegularExpression("(^|\\s)" + word + "(\\s|$)")),
                         qPrintable(word + " in\n" + text));
    }

    void a_long_table_goes_on_over_pages_with_its_headings_on_each() {
        // 200 rows of the Row column plus two figure columns: one page wide but several pages
        // long.
        const ResultsTable table = figures_table(200, 3);
        const QByteArray pdf = window_kit::results_pdf(table, table.all_rows(), {});
        QString text;
        PDF_TEXT(text, pdf);
        const QStringList page_texts = text.split(QChar('\f'), Qt::SkipEmptyParts);
        QVERIFY2(page_texts.size() >= 3, qPrintable(QString::number(page_texts.size())));
        // The heading row appears on every page down.
        for (const QString& page : page_texts) QVERIFY(page.contains("Row"));
        // The first page holds row 0 of column 1, and the last page holds row 199 of column 2.
        QVERIFY(page_texts.front().contains("1000000.11") && page_texts.back().contains("1000199.12"));
    }

    // Kinds compare as ints: 1 goes with the PDF suffix and 0 with CSV. A known suffix on the path
    // decides the kind whatever the filter, in any letter case. A missing suffix takes the
    // filter's. An unknown suffix is kept and the filter's suffix is appended. A filter outside
    // the list falls back to CSV.
    void a_save_dialogs_answer_comes_to_a_kind_and_a_name_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<int>("kind");
        QTest::newRow("the filter's suffix") << "/a/plan.pdf"
                                             << "PDF (*.pdf)"
                                             << "/a/plan.pdf" << 1;
        QTest::newRow("a suffix decides") << "/a/plan.CSV"
                                          << "PDF (*.pdf)"
                                          << "/a/plan.CSV" << 0;
        QTest::newRow("no suffix") << "/a/plan"
                                   << "PDF (*.pdf)"
                                   << "/a/plan.pdf" << 1;
        QTest::newRow("another suffix") << "/a/plan.txt"
                                        << "CSV (*.csv)"
                                        << "/a/plan.txt.csv" << 0;
        QTest::newRow("an unknown filter") << "/a/plan"
                                           << "All (*)"
                                           << "/a/plan.csv" << 0;
    }
    void a_save_dialogs_answer_comes_to_a_kind_and_a_name() {
        QFETCH(QString, path);
        QFETCH(QString, filter);
        QFETCH(QString, saved);
        QFETCH(int, kind);
        // Each filter text maps to the suffix it stands for.
        const window_kit::SavePlace place =
            window_kit::save_place_of(path, filter, {{"CSV (*.csv)", "csv"}, {"PDF (*.pdf)", "pdf"}});
        QCOMPARE(place.path, saved);
        QCOMPARE(int(place.kind), kind);
    }

private:
    // Reads the display text through the view's model, which reflects the current sort.
    static QStringList column_texts(const QTableView& view, int column) {
        QStringList texts;
        for (int row = 0; row < view.model()->rowCount(); ++row)
            texts << view.model()->index(row, column).data().toString();
        return texts;
    }
};

QTEST_MAIN(ResultsTableTest)
#include "results_table_test.moc"
