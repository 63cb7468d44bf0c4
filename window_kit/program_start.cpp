#include "window_kit/program_start.h"

#if SUITE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <cstdio>
#include <string>
#include <thread>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

#include "command_line/help_version.h"
#include "platform/error_output.h"
#include "window_kit/first_frame.h"
#include "window_kit/working_folder.h"

namespace window_kit {
namespace {

void report_folder_failure(const QString& program, const std::string& failure) {
    std::fprintf(stderr, "%s: %s\n", program.toLocal8Bit().constData(), failure.c_str());
    QMessageBox box(QMessageBox::Critical, program,
                    QStringLiteral("%1 cannot keep its files in your data folder: %2.")
                        .arg(program, QString::fromStdString(failure)));
    box.setAccessibleName(program);
    box.exec();
}

// Qt reads the desktop's font configuration, some hundred files, when the window first needs a
// font, after the application is made. Read on the side while the application connects to the
// display, it is there by then: the window's first frame comes that much sooner.
class FontConfigurationRead {
public:
    FontConfigurationRead() {
#if SUITE_FONTCONFIG
        thread_ = std::thread([] { FcInit(); });
#endif
    }
    void wait() {
        if (thread_.joinable()) thread_.join();
    }
    ~FontConfigurationRead() { wait(); }

private:
    std::thread thread_;
};

}  // namespace

QIcon program_icon(const QString& program) {
    QIcon icon;
    const QString file_name = program + QStringLiteral(".png");
    for (const QString& size : QDir(QStringLiteral(":/icon")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString path = QStringLiteral(":/icon/%1/%2").arg(size, file_name);
        if (QFileInfo::exists(path)) icon.addFile(path);
    }
    return icon;
}

int run_window_program(int argc, char* argv[], std::string_view program,
                       std::initializer_list<std::string_view> settings, std::string_view help,
                       const std::function<int(QApplication& app)>& run) {
    if (const auto status = command_line::answer_help_or_version(argc, argv, program, help)) return *status;
    // Before the application exists, which may already write files (its caches) where it starts.
    std::string folder_notice;
    std::string folder_failure;
    const bool in_folder =
        choose_working_folder(program, settings, argc, argv, folder_notice, folder_failure);
    platform::keep_standard_error();
    if (!folder_notice.empty())
        std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program.size()), program.data(),
                     folder_notice.c_str());
    FontConfigurationRead fonts;
    QApplication app(argc, argv);
    fonts.wait();
    const QString name = QString::fromUtf8(program.data(), static_cast<qsizetype>(program.size()));
    QGuiApplication::setDesktopFileName(name);
    if (!in_folder) {
        QApplication::setWindowIcon(program_icon(name));
        report_folder_failure(name, folder_failure);
        return 1;
    }
    // Reading every size of the icon costs as much as a tenth of Qt's own start; the window's frame
    // and the taskbar take it from the shown window just as well.
    after_first_frame([name] { QApplication::setWindowIcon(program_icon(name)); });
    return run(app);
}

}  // namespace window_kit
