#include "window_kit/program_start.h"

#include <cstdio>
#include <string>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

#include "command_line/help_version.h"
#include "platform/error_output.h"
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
    QApplication app(argc, argv);
    const QString name = QString::fromUtf8(program.data(), static_cast<qsizetype>(program.size()));
    QApplication::setWindowIcon(program_icon(name));
    QGuiApplication::setDesktopFileName(name);
    if (!in_folder) {
        report_folder_failure(name, folder_failure);
        return 1;
    }
    return run(app);
}

}  // namespace window_kit
