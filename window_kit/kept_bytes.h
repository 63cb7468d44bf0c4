#pragma once
// Bytes read from a file and shown in a text box. A box holds Unicode: bytes that are no text in
// the system's 8-bit encoding come back from it changed (as U+FFFD), and so would be rewritten by a
// start and a close with no edit. While the box still shows what it was given, the bytes it was
// given are the ones to write back; once the person edits it, what they see is what is written.

#include <string>

#include <QString>

namespace window_kit {

struct KeptBytes {
    QString shown;      // the box's text right after it was given `bytes`
    std::string bytes;  // as read

    /// `bytes` while the box's text `now` is still `shown`, otherwise `encode(now)`.
    template <class Encode>
    std::string for_text(const QString& now, Encode encode) const {
        return now == shown ? bytes : encode(now);
    }
};

}  // namespace window_kit
