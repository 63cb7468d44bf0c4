#pragma once
// The scores on paper: a class summary with the table and the average, then a score card per
// person, eight to a page with dashed lines to cut along.

#include <cstddef>
#include <vector>

#include <QByteArray>

#include "fitness_frontend/scores.h"

namespace vemo_gui {

/// The PDF document, on the paper of the user's country (Letter where inches are used, A4
/// elsewhere): first the summary (the caption, whether the points were capped, the average and the
/// table, over as many pages as it takes), then the cards: each person's name, age and sex, each
/// event's result and points, the total and whether the points were capped at 100, or why the
/// person was not scored. The table and the cards follow `rows`, the table's rows in the order shown
/// (the report's order when it is empty). Empty when it could not be made.
QByteArray scores_pdf(const Scores& scores, const std::vector<std::size_t>& rows = {});

}  // namespace vemo_gui
