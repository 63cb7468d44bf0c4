#pragma once
// The desktop's save dialog for a file that can be saved as several kinds (CSV, PDF, a picture),
// the kind chosen by the dialog's file type filter. The filter's suffix is the dialog's default
// suffix, so that a name typed without one gets it before the dialog asks whether to replace an
// existing file; where the name still changes after the dialog (a suffix that names no offered
// kind, to which the chosen kind's is added), the user is asked before an existing file of that
// name is replaced.

#include <cstddef>
#include <optional>
#include <vector>

#include <QString>

class QWidget;

namespace window_kit {

/// One kind of file offered.
struct FileKind {
    QString filter;  // as the type filter shows it: "PDF document (*.pdf)"
    QString suffix;  // without the dot: "pdf"
};

/// Where to save, and as which of the offered kinds (an index into them).
struct SavePlace {
    QString path;
    std::size_t kind = 0;
};

/// The kind that a name chosen with `filter` selected saves as, and the name: a suffix that names
/// an offered kind decides; otherwise the filter's kind, its suffix added to the name.
SavePlace save_place_of(const QString& path, const QString& filter, const std::vector<FileKind>& kinds);

/// Shows the save dialog with `caption`, `suggested_name` and the kinds (the first selected);
/// nothing when the user cancels, or declines to replace a file whose name was completed after
/// the dialog.
std::optional<SavePlace> ask_save_place(QWidget* parent, const QString& caption,
                                        const QString& suggested_name, const std::vector<FileKind>& kinds);

}  // namespace window_kit
