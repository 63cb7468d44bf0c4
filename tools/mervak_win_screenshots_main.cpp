// Saves pictures of the two windows as they first appear into the folder given: form1.png and
// form2.png (at half size) on a screen at 100 %; on a scaled screen (QT_SCALE_FACTOR=2, say)
// form1@2x.png and form2_detail@2x.png, a part of the explanation picture, at the screen's device
// pixels. Given a report as well, plan.png (plan@2x.png scaled) shows the plan window with it, the
// cursor on the third month. Run it on a real display (Xvfb will do) or offscreen to see this
// platform's fonts.

#include <cstdio>

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTimer>

#include "card_frontend/application_font.h"
#include "card_frontend/form1.h"
#include "card_frontend/form2.h"
#include "card_frontend/plan_window.h"
#include "test_support/qt/recording_fakes.h"
#include "window_kit/message_presenter.h"

namespace {

// The part of the explanation picture with the first notes and the report's first month, in pixels.
constexpr QRect form2_detail{0, 80, 420, 250};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fputs("usage: mervak_win_screenshots FOLDER [REPORT]\n", stderr);
        return 2;
    }
    mervak_win::use_application_font(app);
    test_support::RecordingLauncher launcher;  // GO is never pressed
    window_kit::DialogPresenter presenter;
    mervak_win::Form1 form1(launcher, presenter);
    auto* form2 = new mervak_win::Form2;
    form2->show();
    form1.show();
    form1.activateWindow();  // the focus at the start shows as on a desktop
    mervak_win::DialogSaveChooser chooser;
    mervak_win::PlanWindow plan(chooser, presenter);
    if (argc == 3) {
        plan.show_report(QString::fromLocal8Bit(argv[2]).toStdU16String());
        plan.show();
        plan.chart()->set_cursor(2);
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    int status = 0;
    // Once both windows have been laid out and painted.
    QTimer::singleShot(500, &app, [&] {
        const qreal ratio = form1.devicePixelRatioF();
        if (ratio == 1.0) {
            if (!form1.grab().save(folder.filePath(QStringLiteral("form1.png")))) status = 1;
            // Halved: the picture's details are legible in the program itself, and the README stays light.
            const QPixmap form2_half =
                form2->grab().scaled(form2->size() / 2, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            if (!form2_half.save(folder.filePath(QStringLiteral("form2.png")))) status = 1;
        } else {
            const QString suffix = QStringLiteral("@%1x.png").arg(ratio);
            if (!form1.grab().save(folder.filePath(QStringLiteral("form1") + suffix))) status = 1;
            if (!form2->grab(form2_detail).save(folder.filePath(QStringLiteral("form2_detail") + suffix)))
                status = 1;
        }
        if (argc == 3) {
            const QString name =
                ratio == 1.0 ? QStringLiteral("plan.png") : QStringLiteral("plan@%1x.png").arg(ratio);
            if (!plan.grab().save(folder.filePath(name))) status = 1;
        }
        form2->close();
        app.quit();
    });
    app.exec();
    return status;
}
