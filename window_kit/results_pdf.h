#pragma once
// A table of results on PDF pages (results/results_text.h declares it): on the paper of the
// user's country (A4, or Letter where inches are used), the headings at the top of every page and
// wrapped rather than cut, every figure whole. A table too wide for the page turns the paper to
// landscape; one too wide for that too goes on in its further columns on the pages that follow,
// each slice of columns starting again with the first column (the month, the name) so that its
// rows can be told apart.

#include <functional>
#include <vector>

#include <QByteArray>
#include <QRectF>
#include <QString>

#include "results/results_text.h"

class QPainter;
class QPdfWriter;

namespace window_kit {

struct ResultsPdfOptions {
    QString title;    // the document's title
    QString creator;  // the program that made it
    double point_size = 9;
    /// Draws what goes above the table on the first page into `page` (the printable area, from
    /// (0, 0)) and returns where the table begins below it; nothing draws no such part.
    std::function<double(QPainter& painter, const QRectF& page)> top_matter{};
    /// Draws what follows the table, from `y` on the table's last page and on pages it adds
    /// (writer.newPage()); false ends the document unmade. Nothing draws no such part.
    std::function<bool(QPdfWriter& writer, QPainter& painter, double y)> end_matter{};
    /// The most characters of a cell on paper: a longer one is cut keeping its first and last
    /// characters (cut_keeping_ends in window_kit/results_table.h), so that cells alike at their
    /// start stay apart; 0 prints every cell whole.
    qsizetype longest_cell = 0;
    /// Called after every `slice_rows` rows measured or drawn with the steps done and all there are
    /// (window_kit/save_progress.h); false ends the document unmade. Nothing makes it at one go.
    std::function<bool(std::size_t done, std::size_t total)> progress{};
    std::size_t slice_rows = 200;
};

/// The PDF document of `table`'s rows in `rows` (each a row of the table, in that order); empty
/// when the document could not be made or `options.progress` ended it.
QByteArray results_pdf(const results::ResultsTable& table, const std::vector<std::size_t>& rows,
                       const ResultsPdfOptions& options);

}  // namespace window_kit
