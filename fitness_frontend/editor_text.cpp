#include "fitness_frontend/editor_text.h"

#include <QByteArray>

namespace vemo_gui {

std::string file_text(const QString& editor_text) {
    QString text = editor_text;
    // Pasted text may bring its own CR LF pairs along; they must not become CR CR LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text.toLocal8Bit().toStdString();
}

QString editor_text(std::string_view file_text) {
    QString text = QString::fromLocal8Bit(file_text.data(), static_cast<qsizetype>(file_text.size()));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

}  // namespace vemo_gui
