// vemo_gui: the window in which a roster is typed and sent to the fitness test scorer.

#include <QApplication>

#include "fitness_frontend/form1.h"
#include "fitness_scores/files.h"
#include "window_kit/message_presenter.h"
#include "window_kit/program_start.h"
#include "window_kit/system_launcher.h"

namespace {

constexpr char help[] = R"(Usage: vemo_gui [--user-data]
  or:  vemo_gui --help | --version
The window front-end of the fitness test scorer vemo: a roster box and a 100-point cap; the
button runs vemo and u2d through runbat, all found beside vemo_gui, and opens the report in the
desktop's text viewer, and the scores in a window of their own (a table and a chart, saved as
CSV or PDF). Ctrl+O reads a roster from a spreadsheet's CSV file into the box.

  --user-data  keep the working files in $XDG_DATA_HOME/calculator-suite/vemo_gui, by default
               ~/.local/share/calculator-suite/vemo_gui, made on first use; its desktop entry
               starts it so. Without it they are kept in the current folder
  --help       show this help and exit
  --version    show the version and exit

Working files: vemo.txt (the roster), vemo_val.bat and output.txt (the report), written at each
run, and vemo.ini, the roster kept from one start to the next. Other arguments are ignored.

Exit status: 0 when the window is closed, 1 when the working folder cannot be made or entered.

Manual: man vemo_gui
)";

}  // namespace

// main hands the arguments, the program name, the settings file's name and the help text to
// run_window_program, together with a lambda that builds the window from the application it is
// given; the lambda's result is what app.exec returns once the event loop ends.
int main(int argc, char* argv[]) {
    return window_kit::run_window_program(argc, argv, "vemo_gui", {fitness_scores::settings_file_name}, help,
                                          [](QApplication& app) {
                                              // The launcher and the message presenter are
                                              // declared before the window, so they are destroyed
                                              // after it, which keeps the references that Form1
                                              // holds valid for the window's whole life.
                                              window_kit::SystemLauncher launcher;
                                              window_kit::DialogPresenter messages;
                                              vemo_gui::Form1 window(launcher, messages);
                                              // show only queues the window; nothing is drawn
                                              // until exec runs the event loop.
                                              window.show();
                                              return app.exec();
                                          });
}
