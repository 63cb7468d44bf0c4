/*
 * Asks where to save and as which kind. The dialog offers one name filter per kind and keeps its
 * default suffix in step with the chosen filter. save_place_of then settles the final name and
 * kind from the typed suffix, or else from the filter. Only when that completion changes the name
 * after the dialog closes does it ask about replacing a file, since the dialog's own check saw the
 * earlier name.
 */
#include "window_kit/save_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace window_kit {

SavePlace save_place_of(const QString& path, const QString& filter, const std::vector<FileKind>& kinds) {
    // The suffix is lowercased before comparing, so "scores.PDF" matches a kind whose suffix is
    // "pdf" and keeps its name.
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (std::size_t kind = 0; kind < kinds.size(); ++kind)
        if (suffix == kinds[kind].suffix) return {path, kind};
    std::size_t chosen = 0;
    // Without a matching filter the first kind is chosen. If several kinds share a filter, the
    // last of them wins. kinds must not be empty.
    for (std::size_t kind = 0; kind < kinds.size(); ++kind)
        if (filter == kinds[kind].filter) chosen = kind;
    // For example, "scores.txt" with the PDF filter becomes "scores.txt.pdf", saved as PDF.
    return {path + QLatin1Char('.') + kinds[chosen].suffix, chosen};
}

std::optional<SavePlace> ask_save_place(QWidget* parent, const QString& caption,
                                        const QString& suggested_name, const std::vector<FileKind>& kinds) {
    if (kinds.empty()) return std::nullopt;
    QFileDialog dialog(parent, caption);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const FileKind& kind : kinds) filters << kind.filter;
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(kinds.front().filter);
    dialog.setDefaultSuffix(kinds.front().suffix);
    // The suffix follows the type chosen, so that the dialog completes the name as it will be saved.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
        for (const FileKind& kind : kinds)
            if (kind.filter == filter) dialog.setDefaultSuffix(kind.suffix);
    });
    dialog.selectFile(suggested_name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString chosen = dialog.selectedFiles().front();
    const SavePlace place = save_place_of(chosen, dialog.selectedNameFilter(), kinds);
    if (place.path != chosen && QFileInfo::exists(place.path)) {
        const auto answer =
            QMessageBox::question(parent, caption,
                                  QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                      .arg(QFileInfo(place.path).fileName()));
        if (answer != QMessageBox::Yes) return std::nullopt;
    }
    return place;
}

}  // namespace window_kit
