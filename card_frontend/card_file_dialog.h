#pragma once
// Where the card window's file is saved and opened from: behind an interface, so that tests answer
// without a dialog.

#include <optional>

#include <QString>

class QWidget;

namespace mervak_win {

class CardFileChooser {
public:
    virtual ~CardFileChooser() = default;
    /// The file to save the cards in, the user asked before an existing one is replaced; nothing
    /// when the user cancels.
    virtual std::optional<QString> save_path(QWidget* parent) = 0;
    /// The file to open; nothing when the user cancels.
    virtual std::optional<QString> open_path(QWidget* parent) = 0;
};

/// The desktop's save and open dialogs (window_kit/save_dialog.h for the save).
class DialogCardFileChooser final : public CardFileChooser {
public:
    std::optional<QString> save_path(QWidget* parent) override;
    std::optional<QString> open_path(QWidget* parent) override;
};

}  // namespace mervak_win
