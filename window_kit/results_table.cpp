/*
 * Shows a declared results table through a Qt model and view. The model holds the table and a
 * vector of the table's row indices in the order shown. Sorting rearranges only that vector, and
 * every cell lookup goes through it. The view owns its model and hands each new table to it with
 * sorting switched off, then sizes the columns from measured text. Copying reads the model's table
 * and shown rows back, so Ctrl+C follows the order on screen.
 */
#include "window_kit/results_table.h"

#include <algorithm>

#include <QAction>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>

namespace window_kit {

namespace {

// The length is passed along with the bytes, so an embedded null byte does not end the text early.
QString text_of(const std::string& bytes) { return QString::fromUtf8(bytes.data(), qsizetype(bytes.size())); }

}  // namespace

// Right breaks out of the switch to the shared return, which also answers any value the switch
// does not list.
Qt::Alignment alignment_flags(results::CellAlignment alignment) {
    switch (alignment) {
        case results::CellAlignment::left:
            return Qt::AlignLeft | Qt::AlignVCenter;
        case results::CellAlignment::centre:
            return Qt::AlignHCenter | Qt::AlignVCenter;
        case results::CellAlignment::right:
            break;
    }
    return Qt::AlignRight | Qt::AlignVCenter;
}

namespace {

// A name over 24 characters keeps its first 23 plus an ellipsis, 24 in all: a 30-character name
// becomes 23 characters and "…".
QString cut_name(const QString& name) { return name.size() > 24 ? name.left(23) + QChar(0x2026) : name; }

}  // namespace

// cut_keeping_ends is used only when some other, different name cuts to the same 23-character
// prefix. Equal names are skipped, since they would look alike anyway. For example, two
// 30-character names sharing their first 23 characters each become their first 11 and last 12
// characters around "…".
QString short_group_name(const std::vector<std::string>& names, std::size_t group) {
    const QString whole = text_of(names[group]);
    const QString cut = cut_name(whole);
    if (cut == whole) return cut;
    // Each call cuts every group's name once, so naming all groups costs time that grows with the
    // square of their count.
    for (std::size_t other = 0; other < names.size(); ++other)
        if (other != group && names[other] != names[group] && cut_name(text_of(names[other])) == cut)
            return cut_keeping_ends(whole, 24);
    return cut;
}

QString cut_keeping_ends(const QString& text, qsizetype limit) {
    // A limit below 3 is raised to 3, leaving room for at least one character on each side of the
    // ellipsis.
    limit = std::max<qsizetype>(limit, 3);
    if (text.size() <= limit) return text;
    // For a limit of 24, start is 23/2 = 11 and the end keeps 24 - 1 - 11 = 12 characters. For a
    // limit of 3, one character sits on each side.
    const qsizetype start = (limit - 1) / 2;
    return text.left(start) + QChar(0x2026) + text.right(limit - 1 - start);
}

// ---------------------------------------------------------------------------------------------
// The model

void ResultsModel::set_table(results::ResultsTable table) {
    // The reset brackets the swap, so attached views drop every index into the old table before
    // its rows change.
    beginResetModel();
    table_ = std::move(table);
    // A new table starts in its declared order, whatever order the previous table was sorted into.
    rows_ = table_.all_rows();
    endResetModel();
}

int ResultsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(table_.row_count());
}

int ResultsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(table_.column_count());
}

QVariant ResultsModel::data(const QModelIndex& index, int role) const {
    // A row is checked against rowCount, which is the table's row count, before it indexes rows_.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    const std::size_t column = std::size_t(index.column());
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return text_of(table_.cell(rows_[std::size_t(index.row())], column));
    if (role == Qt::TextAlignmentRole) return int(alignment_flags(table_.alignment(column)));
    return {};
}

QVariant ResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    const std::size_t column = std::size_t(section);
    // Only DisplayRole gets the shortened group name. ToolTipRole and AccessibleTextRole fall
    // through to the whole heading below.
    if (role == Qt::DisplayRole && table_.per_group(column)) {
        // The heading with the group's name cut short; the whole one for screen readers and tips.
        const results::ResultsColumn& declared = table_.declared(column);
        const QString name = short_group_name(table_.groups(), table_.place(column).group);
        return declared.heading.empty() ? name : name + QLatin1Char(' ') + text_of(declared.heading);
    }
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole || role == Qt::AccessibleTextRole)
        return text_of(table_.heading(column));
    return {};
}

void ResultsModel::sort(int column, Qt::SortOrder order) {
    // A column past the end leaves the order and all persistent indexes untouched.
    if (column >= columnCount()) return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<std::size_t> position(rows_.size());  // where each of the table's rows was shown
    for (std::size_t shown = 0; shown < rows_.size(); ++shown) position[rows_[shown]] = shown;
    std::vector<std::size_t> from_rows;
    // Before rows_ changes, each persistent index (selection, current cell) is resolved to the
    // table row it shows.
    for (const QModelIndex& index : before) from_rows.push_back(rows_[std::size_t(index.row())]);
    // A column of -1 restores the declared order. This is what switching sorting on with no
    // indicator asks for.
    rows_ =
        column < 0 ? table_.all_rows() : table_.sorted_rows(std::size_t(column), order == Qt::AscendingOrder);
    for (std::size_t shown = 0; shown < rows_.size(); ++shown) position[rows_[shown]] = shown;
    QModelIndexList after;
    for (qsizetype at = 0; at < before.size(); ++at)
        after << index(int(position[from_rows[std::size_t(at)]]), before[at].column());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// ---------------------------------------------------------------------------------------------
// The view

ResultsView::ResultsView(QWidget* parent) : QTableView(parent), model_(new ResultsModel(this)) {
    setModel(model_);
    setAccessibleDescription(
        QStringLiteral("Ctrl+C copies the selected cells, or the whole table, as "
                       "tab-separated text for a spreadsheet"));
    // A cell too narrow for its text keeps its first and last characters, so that names alike at
    // their start stay apart, as the headings' group names and the PDF's cells do.
    setTextElideMode(Qt::ElideMiddle);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setTabKeyNavigation(false);
    auto* copy_action = new QAction(QStringLiteral("Copy"), this);
    copy_action->setShortcut(QKeySequence::Copy);
    // WidgetShortcut makes Ctrl+C fire only while the view has focus, not from elsewhere in the
    // window.
    copy_action->setShortcutContext(Qt::WidgetShortcut);
    connect(copy_action, &QAction::triggered, this, &ResultsView::copy);
    addAction(copy_action);
}

void ResultsView::set_table(results::ResultsTable table) {
    // Sorting is enabled only if at least one column can be sorted. A table with no sortable
    // column therefore leaves its headings unclickable.
    bool sortable = false;
    for (std::size_t column = 0; column < table.column_count(); ++column)
        sortable = sortable || table.sortable(column);
    // Unsorted until a heading is clicked: no indicator, and no sort when sorting is switched on.
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Sorting goes off before the model is reset and back on after it. The new table then arrives
    // in declared order rather than being sorted by the old indicator.
    setSortingEnabled(false);
    model_->set_table(std::move(table));
    setSortingEnabled(sortable);
    size_columns();
}

void ResultsView::size_columns() {
    const QFontMetrics metrics(font());
    const int rows = model_->rowCount();
    for (int column = 0; column < model_->columnCount(); ++column) {
        int widest =
            metrics.horizontalAdvance(model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
        // With more than 200 rows, row 99 jumps to rows - 100. For 1000 rows this measures rows
        // 0–99 and 900–999; with 200 or fewer, every row is measured.
        for (int row = 0; row < rows; row = (row == 99 && rows > 200) ? rows - 100 : row + 1)
            widest =
                std::max(widest, metrics.horizontalAdvance(model_->index(row, column).data().toString()));
        // Each column gets two line heights of padding beyond its widest measured text.
        setColumnWidth(column, widest + metrics.height() * 2);
    }
    // Row height is fixed at one and a half line heights, matching the Fixed resize mode set in
    // the constructor.
    verticalHeader()->setDefaultSectionSize(metrics.height() + metrics.height() / 2);
}

QString ResultsView::copied_text() const {
    const results::ResultsTable& table = model_->table();
    std::size_t first_row = 0, end_row = table.row_count(), first_column = 0,
                end_column = table.column_count();
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (!selected.isEmpty()) {
        // The minimums start at the ends and the maximums at 0, so the first selected index sets
        // all four bounds.
        first_row = end_row;
        first_column = end_column;
        end_row = end_column = 0;
        for (const QModelIndex& index : selected) {
            first_row = std::min(first_row, std::size_t(index.row()));
            end_row = std::max(end_row, std::size_t(index.row()) + 1);
            first_column = std::min(first_column, std::size_t(index.column()));
            end_column = std::max(end_column, std::size_t(index.column()) + 1);
        }
    }
    const std::vector<std::size_t>& shown = model_->rows();
    // The copied block spans from the first to the last selected row and column, so unselected
    // cells inside it are copied too. Taking the max keeps the range from running backwards.
    const std::vector<std::size_t> rows(shown.begin() + std::ptrdiff_t(first_row),
                                        shown.begin() + std::ptrdiff_t(std::max(first_row, end_row)));
    // Columns are passed as the table's own indexes, while rows follow the shown order.
    return text_of(table.tab_separated(rows, first_column, end_column));
}

void ResultsView::copy() const {
    // A table with no columns leaves the clipboard as it was.
    if (model_->columnCount() > 0) QGuiApplication::clipboard()->setText(copied_text());
}

}  // namespace window_kit
