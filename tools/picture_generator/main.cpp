// howto_read_picture REPORT.txt OUT.png [RATIO]: draws the report explanation picture from the
// report of a real engine run, so that the picture shows what the engine prints; with RATIO (1.5,
// 2, ...) for screens of that many device pixels to the pixel.

#include <cstdio>
#include <cstdlib>
#include <exception>

#include <QFile>
#include <QGuiApplication>

#include "tools/picture_generator/picture.h"
#include "tools/picture_generator/report_layout.h"

int main(int argc, char* argv[]) {
    // No window is ever shown; the offscreen platform lets the generator run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const double ratio = argc == 4 ? std::atof(argv[3]) : 1.0;
    if ((argc != 3 && argc != 4) || !(ratio >= 1.0 && ratio <= 4.0)) {
        std::fprintf(stderr, "usage: howto_read_picture REPORT.txt OUT.png [RATIO from 1 to 4]\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    QFile report_file(QString::fromLocal8Bit(argv[1]));
    if (!report_file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "howto_read_picture: cannot read %s\n", argv[1]);
        return 1;
    }
    const QByteArray report = report_file.readAll();
    try {
        const mervak_win::ReportExcerpt excerpt =
            mervak_win::take_excerpt(std::string_view(report.constData(), report.size()), 3);
        QStringList warnings;
        const QImage picture = mervak_win::draw_howto_read(excerpt, warnings, ratio);
        for (const QString& warning : warnings) {
            std::fprintf(stderr, "howto_read_picture: warning: %s\n", qPrintable(warning));
        }
        if (!picture.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
            std::fprintf(stderr, "howto_read_picture: cannot write %s\n", argv[2]);
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "howto_read_picture: %s\n", e.what());
        return 1;
    }
    return 0;
}
