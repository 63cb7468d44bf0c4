// sendral: a window that counts down the days and hours to a date.

#include <iostream>
#include <memory>

#include <QApplication>

#include "countdown/form1.h"
#include "countdown/notifier.h"
#include "countdown/settings.h"
#include "window_kit/clock.h"
#include "window_kit/message_presenter.h"
#include "window_kit/program_start.h"

namespace {

constexpr char help[] = R"(Usage: sendral [--user-data]
  or:  sendral --help | --version
Counts down to a date, once a second: from a start date and a target date, each with the hour
offset of its time zone, the whole days left as weeks and days and as total days, and the hours,
minutes and seconds, in the window caption and in a four-line box. When the count passes zero
while it counts, it alerts once: a desktop notification naming the date, with the alarm sound, and
the window asks for attention.

  --user-data  keep the working files in $XDG_DATA_HOME/calculator-suite/sendral, by default
               ~/.local/share/calculator-suite/sendral, made on first use; its desktop entry
               starts it so. Without it they are kept in the current folder
  --help       show this help and exit
  --version    show the version and exit

Settings: sendral.ini, the four boxes, saved when the window closes and loaded at start. Other
arguments are ignored.

Exit status: 0 when the window is closed, 1 when the working folder cannot be made or entered.

Manual: man sendral
)";

}  // namespace

int main(int argc, char* argv[]) {
    // The shared start gets the program's name, its settings file and the help text, and calls the
    // lambda with the QApplication it made; the lambda's result reaches main's caller through
    // run_window_program.
    return window_kit::run_window_program(
        argc, argv, "sendral", {sendral::settings_file_name}, help, [](QApplication& app) {
            // The clock, message presenter and notifier are declared before the window, so, as
            // locals, they are destroyed after it and stay valid as long as the window has them.
            window_kit::SystemClock clock;
            window_kit::DialogPresenter messages;
            // Each notification that cannot be shown becomes one line on std::cerr, which lives
            // past the notifier as notifier.h requires.
            const std::unique_ptr<sendral::Notifier> notifier = sendral::system_notifier(std::cerr);
            sendral::Form1 window(clock, messages, *notifier);
            window.show();
            // The event loop runs until the window closes, and its result becomes the lambda's.
            return app.exec();
        });
}
