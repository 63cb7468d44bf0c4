/*
 * Converts between window text and file bytes: text is always written as UTF-8, and bytes are read
 * as UTF-8 unless the decoder reports an error, when the system code page's reading is tried
 * first.
 */
#include "window_kit/file_text.h"

#include <QStringDecoder>

#include "platform/system_code_page.h"

namespace window_kit {

std::string text_for_file(const QString& text) { return text.toUtf8().toStdString(); }

QString text_from_file(std::string_view bytes) {
    const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(view);
    if (!utf8.hasError()) return text;
    // When that reading gives nothing, the UTF-8 decoding is returned as it is, broken sequences
    // included.
    if (const auto earlier = platform::text_in_system_code_page(bytes))
        return QString::fromStdU16String(*earlier);
    return text;
}

}  // namespace window_kit
