/*
 * Maps each save format to a file type filter and extension and lets window_kit's save dialog pick
 * the place; the index of the chosen filter picks the format back out of `formats`, so kinds must
 * be built in the same order.
 */
#include "card_frontend/plan_save.h"

#include "window_kit/save_dialog.h"

namespace mervak_win {

namespace {

window_kit::FileKind file_kind(SaveFormat format) {
    switch (format) {
        case SaveFormat::png:
            return {QStringLiteral("PNG picture of the chart (*.png)"), QStringLiteral("png")};
        case SaveFormat::pdf:
            return {QStringLiteral("PDF document (*.pdf)"), QStringLiteral("pdf")};
        case SaveFormat::csv:
            // csv falls to the return after the switch, which also covers any value outside the
            // enum.
            break;
    }
    return {QStringLiteral("CSV for spreadsheets (*.csv)"), QStringLiteral("csv")};
}

}  // namespace

std::optional<SaveChooser::Choice> DialogSaveChooser::choose(QWidget* parent, const QString& suggested_name,
                                                             const std::vector<SaveFormat>& formats) {
    std::vector<window_kit::FileKind> kinds;
    for (const SaveFormat format : formats) kinds.push_back(file_kind(format));
    const auto place =
        window_kit::ask_save_place(parent, QStringLiteral("Save the payoff plan"), suggested_name, kinds);
    // Cancelling the dialog gives nothing.
    if (!place) return std::nullopt;
    return Choice{place->path, formats[place->kind]};
}

}  // namespace mervak_win
