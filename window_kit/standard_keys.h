#pragma once
// The About box and the keys people press in every desktop program: F1 for About, Ctrl+Q to quit,
// and Ctrl+W or Esc to close a secondary window. None of the designs binds these keys (their
// captions carry no accelerators, and their help buttons are clicked), so they are free.

#include <QString>

class QMessageBox;
class QWidget;

namespace window_kit {

/// What the About box says of a program besides the suite's version and licence.
struct ProgramAbout {
    QString program;  // its name, as typed to start it: "mervak_win"
    QString summary;  // what it does, in one line
    QString keys{};   // the keys of its windows, as a sentence; empty to list none
};

/// The About box's text: the program, what it does, its keys where it lists them, the suite's
/// version and the licence.
QString about_text(const ProgramAbout& about);

/// Opens the About box over `parent`'s window without waiting for it; it deletes itself when closed.
/// Esc and its OK button close it; its "About Qt" button closes it and shows Qt's own About box.
QMessageBox* open_about_box(QWidget& parent, const ProgramAbout& about);

enum class WindowRole { main, secondary };

/// While `window` is active: F1 opens the About box, and Ctrl+Q closes every window of the program,
/// each by its own close, so that a main window saves or refuses as it does when its frame is
/// closed, and the program ends with its last window. A secondary window also closes on Ctrl+W and
/// Esc.
void install_standard_keys(QWidget& window, const ProgramAbout& about, WindowRole role);

}  // namespace window_kit
