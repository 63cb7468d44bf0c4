// Saves a picture of vemo_gui's scores window showing a report, for its manual page:
// vemo_gui_screenshots FOLDER REPORT [ROSTER] writes scores.png (scores@2x.png on a screen scaled
// to 200 %) into FOLDER, ROSTER being the roster box's text that was scored. Run it on a real
// display (Xvfb will do) or offscreen to see this platform's fonts.

#include <cstdio>
#include <memory>
#include <string>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTimer>

#include "fitness_frontend/scores_window.h"
#include "window_kit/message_presenter.h"

namespace {

std::string bytes_of(const char* path) {
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 3 && argc != 4) {
        std::fputs("usage: vemo_gui_screenshots FOLDER REPORT [ROSTER]\n", stderr);
        return 2;
    }
    auto scores = std::make_shared<fitness_scores::Scores>();
    std::string err;
    if (!fitness_scores::read_report(QString::fromLocal8Bit(argv[2]).toStdU16String(), scores->report, err)) {
        std::fprintf(stderr, "vemo_gui_screenshots: %s\n", err.c_str());
        return 1;
    }
    if (argc == 4) scores->roster = fitness_scores::roster_persons(bytes_of(argv[3]));
    window_kit::DialogPresenter presenter;
    vemo_gui::DialogScoresSaveChooser chooser;
    vemo_gui::ScoresWindow window(chooser, presenter);
    window.show_scores(std::move(scores));
    window.resize(640, 480);
    window.show();
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    int status = 0;
    // Once the window has been laid out and painted.
    QTimer::singleShot(500, &app, [&] {
        const qreal ratio = window.devicePixelRatioF();
        const QString name =
            ratio == 1.0 ? QStringLiteral("scores.png") : QStringLiteral("scores@%1x.png").arg(ratio);
        if (!window.grab().save(folder.filePath(name))) status = 1;
        app.quit();
    });
    app.exec();
    return status;
}
