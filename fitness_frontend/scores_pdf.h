#pragma once
// The scores on paper: a class summary with the table and the average, then a score card per
// person, eight to a page with dashed lines to cut along.

#include <cstddef>
#include <functional>
#include <vector>

#include <QByteArray>

#include "fitness_scores/scores.h"

namespace vemo_gui {

/// The PDF document, on the paper of the user's country (Letter where inches are used, A4
/// elsewhere): first the summary (the caption; how many persons, or where and why the scorer
/// stopped; whether the points were capped; the average; then the scores' table on the results
/// kit's pages, window_kit/results_pdf.h, its headings on every page and a cell too long cut
/// keeping its first and last characters), then the cards: each person's whole name, age and sex,
/// each event's result as typed and its points, the total and whether the points were capped at
/// 100, or why the person was not scored. The table and the cards follow `rows`, the table's rows
/// in the order shown (the report's order when it is empty). Empty when it could not be made.
/// `progress` is called every `slice_rows` rows and cards made with the steps done and all there
/// are; answering false ends the document unmade (window_kit/save_progress.h).
QByteArray scores_pdf(const fitness_scores::Scores& scores, const std::vector<std::size_t>& rows = {},
                      const std::function<bool(std::size_t done, std::size_t total)>& progress = {},
                      std::size_t slice_rows = 100);

}  // namespace vemo_gui
