#include "window_kit/program_start.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

#include <cstdio>

namespace window_kit {

QIcon program_icon(const QString& program) {
    QIcon icon;
    const QString file_name = program + QStringLiteral(".png");
    for (const QString& size : QDir(QStringLiteral(":/icon")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString path = QStringLiteral(":/icon/%1/%2").arg(size, file_name);
        if (QFileInfo::exists(path)) icon.addFile(path);
    }
    return icon;
}

bool start_program(const QString& program, const std::string& folder_failure) {
    QApplication::setWindowIcon(program_icon(program));
    QGuiApplication::setDesktopFileName(program);
    if (folder_failure.empty()) return true;
    std::fprintf(stderr, "%s: %s\n", program.toLocal8Bit().constData(), folder_failure.c_str());
    QMessageBox box(QMessageBox::Critical, program,
                    QStringLiteral("%1 cannot keep its files in your data folder: %2.")
                        .arg(program, QString::fromStdString(folder_failure)));
    box.setAccessibleName(program);
    box.exec();
    return false;
}

}  // namespace window_kit
