// The crossing between the roster box and the files: the box's line breaks become CR LF exactly
// once, and the file's CR LF pairs come back as the box's own line breaks.

#include "fitness_frontend/editor_text.h"

#include <ostream>

#include <QString>
#include <gtest/gtest.h>

// A failed comparison prints the text, where it would print each character's bytes.
void PrintTo(const QString& text, std::ostream* out) { *out << testing::PrintToString(text.toStdString()); }

namespace vemo_gui {
namespace {

TEST(VemoGuiEditorTextTest, LineBreaksBecomeCrLfExactlyOnce) {
    EXPECT_EQ(file_text(QStringLiteral("Ted 23\nAnn 31\n")), "Ted 23\r\nAnn 31\r\n");
    // Text pasted with its own CR LF pairs.
    EXPECT_EQ(file_text(QStringLiteral("Ted 23\r\nAnn 31")), "Ted 23\r\nAnn 31");
    EXPECT_EQ(editor_text("Ted 23\r\nAnn 31\r\n"), QStringLiteral("Ted 23\nAnn 31\n"));
    EXPECT_EQ(file_text(editor_text("Ted 23\r\n\r\nAnn\t31\r\n")), "Ted 23\r\n\r\nAnn\t31\r\n");
}

}  // namespace
}  // namespace vemo_gui
