// The yardstick of bench/startup: a bare Qt window of the size given, made and shown as a window
// program's main() would, with nothing else, so that what a program adds to Qt's own start shows.
//   bare_window WIDTH HEIGHT

#include <algorithm>
#include <cstdlib>

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const int width = argc > 2 ? std::max(1, std::atoi(argv[1])) : 400;
    const int height = argc > 2 ? std::max(1, std::atoi(argv[2])) : 200;
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.setFixedSize(width, height);
    window.show();
    return app.exec();
}
