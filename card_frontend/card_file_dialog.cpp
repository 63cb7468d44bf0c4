/*
 * Answers the card window's file questions with desktop dialogs. Saving goes through window_kit's
 * save dialog with a CSV filter and a default name; opening goes through Qt's open dialog.
 */
#include "card_frontend/card_file_dialog.h"

#include <QFileDialog>

#include "window_kit/save_dialog.h"

namespace mervak_win {

std::optional<QString> DialogCardFileChooser::save_path(QWidget* parent) {
    const auto place =
        window_kit::ask_save_place(parent, QStringLiteral("Save the cards"), QStringLiteral("cards.csv"),
                                   {{QStringLiteral("CSV for spreadsheets (*.csv)"), QStringLiteral("csv")}});
    // A cancelled save gives no place, and only the place's path is passed on.
    if (!place) return std::nullopt;
    return place->path;
}

std::optional<QString> DialogCardFileChooser::open_path(QWidget* parent) {
    // A spreadsheet's list may have been saved as text; any name can be chosen.
    const QString path =
        QFileDialog::getOpenFileName(parent, QStringLiteral("Open cards"), QString(),
                                     QStringLiteral("CSV files (*.csv *.txt);;All files (*)"));
    // `QFileDialog` returns an empty path when the user cancels.
    if (path.isEmpty()) return std::nullopt;
    return path;
}

}  // namespace mervak_win
