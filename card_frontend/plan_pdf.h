#pragma once
// The plan on paper: the headline, the chart and the table of months as a PDF document.

#include <cstddef>
#include <functional>

#include <QByteArray>
#include <QString>

#include "results/results_text.h"

namespace mervak_win {

class PlanChart;

/// The headline, the chart unless it is null, and the rows of `table` in `rows`, as a PDF document
/// on the locale's paper; empty when the document could not be made. `progress`, called every
/// `slice_rows` rows, ends it unmade by answering false (window_kit/results_pdf.h).
QByteArray plan_pdf(const QString& headline, const PlanChart* chart, const results::ResultsTable& table,
                    const std::vector<std::size_t>& rows,
                    std::function<bool(std::size_t done, std::size_t total)> progress = {},
                    std::size_t slice_rows = 200);

}  // namespace mervak_win
