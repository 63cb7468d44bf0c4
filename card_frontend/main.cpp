// mervak_win: the window front-end of the card payoff engine.

#include "card_frontend/application_font.h"
#include "card_frontend/form1.h"
#include "platform/error_output.h"
#include "window_kit/message_presenter.h"
#include "window_kit/system_launcher.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    platform::keep_standard_error();
    QApplication app(argc, argv);
    mervak_win::use_application_font(app);
    window_kit::SystemLauncher launcher;
    window_kit::DialogPresenter presenter;
    mervak_win::Form1 form(launcher, presenter);
    form.show();
    return app.exec();
}
