// mervak_win: the window front-end of the card payoff engine.

#include <QApplication>

#include "card_frontend/application_font.h"
#include "card_frontend/form1.h"
#include "window_kit/message_presenter.h"
#include "window_kit/program_start.h"
#include "window_kit/system_launcher.h"

namespace {

// The text run_window_program is given as this program's help; the exit statuses and working files
// it lists are its promises to the user, so it has to change along with the behaviour it
// describes.
constexpr char help[] = R"(Usage: mervak_win [--user-data]
  or:  mervak_win --help | --version
The window front-end of the card payoff engine mervak: up to six cards and a monthly budget;
GO runs mervak and u2d through runbat, all found beside mervak_win, and opens the report in the
desktop's text viewer.

  --user-data  keep the working files in $XDG_DATA_HOME/calculator-suite/mervak_win, by default
               ~/.local/share/calculator-suite/mervak_win, made on first use; its desktop entry
               starts it so. Without it they are kept in the current folder
  --help       show this help and exit
  --version    show the version and exit

Working files: temp.txt (the answers), temp.bat, temp2.txt and out.txt (the report), written at
each GO. Other arguments are ignored.

Exit status: 0 when the window is closed, 1 when the working folder cannot be made or entered.

Manual: man mervak_win
)";

}  // namespace

// The window and the two services it is given are locals of the lambda, so all of them live until
// app.exec() returns.
int main(int argc, char* argv[]) {
    return window_kit::run_window_program(argc, argv, "mervak_win", {}, help, [](QApplication& app) {
        mervak_win::use_application_font(app);
        window_kit::SystemLauncher launcher;
        window_kit::DialogPresenter presenter;
        // Declared after launcher and presenter, so it is destroyed before them, as locals are
        // destroyed in reverse order of declaration.
        mervak_win::Form1 form(launcher, presenter);
        form.show();
        return app.exec();
    });
}
