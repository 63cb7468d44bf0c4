#include "fitness_frontend/editor_text.h"

#include "window_kit/file_text.h"

namespace vemo_gui {

std::string file_text(const QString& editor_text) {
    QString text = editor_text;
    // Pasted text may bring its own CR LF pairs along; they must not become CR CR LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return window_kit::text_for_file(text);
}

QString editor_text(std::string_view file_text) {
    QString text = window_kit::text_from_file(file_text);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

}  // namespace vemo_gui
