// vemo_gui: the window in which a roster is typed and sent to the fitness test scorer.

#include <QApplication>

#include "fitness_frontend/form1.h"
#include "platform/error_output.h"
#include "window_kit/message_presenter.h"
#include "window_kit/system_launcher.h"

int main(int argc, char* argv[]) {
    platform::keep_standard_error();
    QApplication app(argc, argv);
    window_kit::SystemLauncher launcher;
    window_kit::DialogPresenter messages;
    vemo_gui::Form1 window(launcher, messages);
    window.show();
    return QApplication::exec();
}
