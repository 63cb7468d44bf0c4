// sendral: a window that counts down the days and hours to a date.

#include <QApplication>

#include "countdown/form1.h"
#include "window_kit/clock.h"
#include "platform/error_output.h"

int main(int argc, char* argv[]) {
    platform::keep_standard_error();
    QApplication app(argc, argv);
    window_kit::SystemClock clock;
    sendral::Form1 window(clock);
    window.show();
    return QApplication::exec();
}
