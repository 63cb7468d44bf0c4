#pragma once
// Where the plan window saves and as what: behind an interface, so that tests answer without a
// dialog.

#include <optional>
#include <vector>

#include <QString>

class QWidget;

namespace mervak_win {

/// The kinds of file a plan is saved as.
enum class SaveFormat { csv, png, pdf };

/// Asks where to save and as what.
class SaveChooser {
public:
    struct Choice {
        QString path;
        SaveFormat format = SaveFormat::csv;
    };
    virtual ~SaveChooser() = default;
    /// The file and its kind, chosen among `formats`; nothing when the user cancels.
    virtual std::optional<Choice> choose(QWidget* parent, const QString& suggested_name,
                                         const std::vector<SaveFormat>& formats) = 0;
};

/// The desktop's save dialog (window_kit/save_dialog.h), the kind chosen by its file type filter.
class DialogSaveChooser final : public SaveChooser {
public:
    std::optional<Choice> choose(QWidget* parent, const QString& suggested_name,
                                 const std::vector<SaveFormat>& formats) override;
};

}  // namespace mervak_win
