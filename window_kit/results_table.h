#pragma once
// The results kit: a table of results that a window shows, that a screen reader walks, that
// Ctrl+C copies and that is saved as CSV or printed to PDF pages, all from one declaration of its
// columns (results/results_text.h: heading, cell text, alignment, CSV name, sorting). A window
// adds rows, not machinery:
//
//     auto* view = new window_kit::ResultsView(this);          // Ctrl+C copies, headings sort
//     view->setObjectName("table");
//     view->setAccessibleName("Table of the scores, one row per person");
//     view->set_table(results::ResultsTable(rows, columns));  // shown, sized
//     ...
//     std::string err;                                          // saving, in the rows' shown order
//     if (!results::write_results_csv(path, view->results().table(), view->results().rows(), err))
//     QByteArray pdf = window_kit::results_pdf(view->results().table(), view->results().rows(), {...});
//
// The save dialog that chooses the kind of file is window_kit/save_dialog.h; the PDF's pages are
// window_kit/results_pdf.h.

#include <cstddef>
#include <string>
#include <vector>

#include <QAbstractTableModel>
#include <QString>
#include <QTableView>

#include "results/results_text.h"

namespace window_kit {

/// A declared table as a Qt model: one row per row of the table, in the order of the last sort
/// (the declared order until then, and after sorting by a column that cannot be sorted); one
/// column per shown column. Cells give their text for display and for screen readers, and their
/// declared alignment; headings give a group's name cut short on screen (short_group_name) and the
/// whole heading as tool tip and to screen readers.
class ResultsModel final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    /// Shows `table` in its declared order; an empty table shows nothing.
    void set_table(results::ResultsTable table);
    const results::ResultsTable& table() const { return table_; }
    /// The table's rows in the order shown: what copies, CSV files and PDF pages follow.
    const std::vector<std::size_t>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    /// Orders the rows by `column` as its declaration says; `column` -1 or a column that cannot be
    /// sorted puts them back in the declared order.
    void sort(int column, Qt::SortOrder order) override;

private:
    results::ResultsTable table_;
    std::vector<std::size_t> rows_;
};

/// Qt's alignment flags for a declared alignment, centred vertically.
Qt::Alignment alignment_flags(results::CellAlignment alignment);

/// The name of group `group` of `names` as headings show it on screen: at most 24 characters, a
/// longer one cut with an ellipsis; where two different names would be cut alike, their first 11
/// and last 12 characters, "First part…last part", so that they differ where the names do. Windows
/// that name the groups elsewhere (a chart's legend, say) show them the same way.
QString short_group_name(const std::vector<std::string>& names, std::size_t group);

/// `text` cut to at most `limit` characters (at least 3) the way that keeps texts alike at their
/// start apart: its first and last characters around an ellipsis, "First part…last part", the end
/// one character longer. A text of at most `limit` characters is left whole.
QString cut_keeping_ends(const QString& text, qsizetype limit);

/// A table view of its own ResultsModel: cells selected one by one or in blocks, no row numbers, a
/// cell too narrow for its text cut keeping its first and last characters,
/// Tab leaving the table; Ctrl+C copies the selected cells (the block from the first selected row
/// and column to the last), or the whole table without a selection, with their headings, as
/// tab-separated text with CR LF line ends. Clicking a heading sorts by that column when any
/// column of the table can be sorted. The window names it (object name, accessible name).
class ResultsView final : public QTableView {
    Q_OBJECT

public:
    explicit ResultsView(QWidget* parent = nullptr);

    /// Shows `table`, unsorted, its columns as wide as their headings and the widest cell of the
    /// first and last hundred rows (a long table has too many to measure them all).
    void set_table(results::ResultsTable table);
    ResultsModel& results() const { return *model_; }

    /// What Ctrl+C copies.
    QString copied_text() const;
    /// Puts copied_text() on the clipboard.
    void copy() const;

private:
    void size_columns();

    ResultsModel* model_ = nullptr;
};

}  // namespace window_kit
