// sendral: a window that counts down the days and hours to a date.

#include <QApplication>

#include "countdown/form1.h"
#include "platform/clock.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    platform::SystemClock clock;
    sendral::Form1 window(clock);
    window.show();
    return QApplication::exec();
}
