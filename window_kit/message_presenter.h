#pragma once
// Modal message boxes, behind an interface so that tests can record them instead of blocking.

#include <QString>

class QWidget;

namespace window_kit {

class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;

    /// Shows a modal box with the title, the text and one OK button, without an icon, and returns
    /// when the user has closed it.
    virtual void show_message(QWidget* parent, const QString& title, const QString& text) = 0;
};

/// The real message boxes of the window toolkit.
class DialogPresenter final : public MessagePresenter {
public:
    void show_message(QWidget* parent, const QString& title, const QString& text) override;
};

}  // namespace window_kit
