// Saves form1.png and form2.png, pictures of the two windows as they first appear, into the
// folder given (form2.png at half size). Run it on a real display (Xvfb will do) to see this platform's fonts.

#include "card_frontend/application_font.h"
#include "card_frontend/form1.h"
#include "card_frontend/form2.h"
#include "platform/launcher.h"
#include "platform/message_presenter.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTimer>

#include <cstdio>

namespace {

class NoLauncher final : public platform::Launcher {
public:
    QString start(const QString&, platform::WindowStyle, Finished) override { return QStringLiteral("not here"); }
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: mervak_win_screenshots FOLDER\n", stderr);
        return 2;
    }
    mervak_win::use_application_font(app);
    NoLauncher launcher;
    platform::DialogPresenter presenter;
    mervak_win::Form1 form1(launcher, presenter);
    auto* form2 = new mervak_win::Form2;
    form1.show();
    form2->show();
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    int status = 0;
    // Once both windows have been laid out and painted.
    QTimer::singleShot(500, &app, [&] {
        if (!form1.grab().save(folder.filePath(QStringLiteral("form1.png")))) status = 1;
        // Halved: the picture's details are legible in the program itself, and the README stays light.
        const QPixmap form2_half = form2->grab().scaled(form2->size() / 2, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (!form2_half.save(folder.filePath(QStringLiteral("form2.png")))) status = 1;
        form2->close();
        app.quit();
    });
    app.exec();
    return status;
}
