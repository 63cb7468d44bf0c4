/*
 * Gives a window the suite's standard keys: F1 opens a non-blocking About box, and Ctrl+Q closes
 * every window. Secondary windows also close on Ctrl+W and Escape. Each shortcut is a child of the
 * window, so it goes with it.
 */
#include "window_kit/standard_keys.h"

#include <functional>

#include <QApplication>
#include <QKeySequence>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QWidget>

#include "command_line/help_version.h"

namespace window_kit {

namespace {

void add_shortcut(QWidget& window, const QKeySequence& keys, const std::function<void()>& action) {
    auto* shortcut = new QShortcut(keys, &window);
    // WindowShortcut fires the keys whichever widget in the window has focus.
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, &window, action);
}

}  // namespace

QString about_text(const ProgramAbout& about) {
    const std::string_view version = command_line::suite_version();
    const QString keys = about.keys.isEmpty() ? QString() : QStringLiteral("\n\nKeys: ") + about.keys;
    return QStringLiteral("%1\n\n%2%3\n\nVersion %4 of the calculator suite.\nLicence: MIT.")
        .arg(about.program, about.summary, keys,
             QString::fromUtf8(version.data(), qsizetype(version.size())));
}

QMessageBox* open_about_box(QWidget& parent, const ProgramAbout& about) {
    auto* box = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("About %1").arg(about.program),
                                about_text(about), QMessageBox::Ok, &parent);
    // The box deletes itself once closed, so the returned pointer is valid only until then.
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* about_qt = box->addButton(QStringLiteral("About Qt"), QMessageBox::HelpRole);
    // With two buttons Qt picks no escape button of its own.
    box->setEscapeButton(QMessageBox::Ok);
    QWidget* owner = &parent;
    // finished fires for either button. Qt's own About box opens only when About Qt was the one
    // pressed.
    QObject::connect(box, &QMessageBox::finished, owner, [box, about_qt, owner] {
        if (box->clickedButton() == about_qt) QMessageBox::aboutQt(owner);
    });
    // open() shows the box window-modal without blocking, unlike exec().
    box->open();
    return box;
}

void install_standard_keys(QWidget& window, const ProgramAbout& about, WindowRole role) {
    // about is captured by copy, so the shortcut keeps its text after this call returns.
    add_shortcut(window, QKeySequence(Qt::Key_F1), [&window, about] { open_about_box(window, about); });
    add_shortcut(window, QKeySequence(Qt::CTRL | Qt::Key_Q), [] { QApplication::closeAllWindows(); });
    if (role == WindowRole::secondary) {
        for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::Key_Escape)})
            add_shortcut(window, keys, [&window] { window.close(); });
    }
}

}  // namespace window_kit
