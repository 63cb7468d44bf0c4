// The files' 8-bit text: UTF-8 both ways, and a settings file that an earlier version wrote in the
// system's code page read in it.

#include "window_kit/file_text.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "platform/system_code_page.h"

namespace {

struct TextCase {
    const char* name;
    std::u16string text;  // in the box
    std::string bytes;    // in the file
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

const TextCase text_cases[] = {
    {"plain_letters", u"Ann 31 F 20 40 15 0", "Ann 31 F 20 40 15 0"},
    {"polish_chinese_and_a_diaeresis", u"\u0141ukasz \u674E\u660E Zo\u00EB",
     "\xC5\x81ukasz \xE6\x9D\x8E\xE6\x98\x8E Zo\xC3\xAB"},
    {"greek", u"\u0391\u03B8\u03B7\u03BD\u03AC", "\xCE\x91\xCE\xB8\xCE\xB7\xCE\xBD\xCE\xAC"},
    {"empty", u"", ""},
};

class FileText : public testing::TestWithParam<TextCase> {};

// Written and read as UTF-8 on every system, whatever the system's code page: a letter outside it
// is kept, and UTF-8 that would also be text in a Western code page is not taken for it.
TEST_P(FileText, IsUtf8BothWays) {
    const TextCase& c = GetParam();
    EXPECT_EQ(window_kit::text_for_file(QString::fromStdU16String(c.text)), c.bytes);
    EXPECT_EQ(window_kit::text_from_file(c.bytes).toStdU16String(), c.text);
}

INSTANTIATE_TEST_SUITE_P(Cases, FileText, testing::ValuesIn(text_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// "Zoë" as an earlier version wrote it on a Western Windows: no UTF-8, so read in the system's
// code page there; elsewhere the broken byte is shown as such, as it always was.
TEST(FileText, EarlierCodePageTextIsReadInIt) {
    const std::string earlier = "Zo\xEB 23 M";
    const QString read = window_kit::text_from_file(earlier);
    if (const auto in_code_page = platform::text_in_system_code_page(earlier)) {
        EXPECT_EQ(read.toStdU16String(), *in_code_page);
        // The Western code page of wine's and Windows' English setups.
        if (in_code_page->size() == earlier.size() && (*in_code_page)[2] == u'\u00EB') {
            EXPECT_EQ(read, QStringLiteral("Zo\u00EB 23 M"));
        }
    } else {
        EXPECT_EQ(read, QStringLiteral("Zo\uFFFD 23 M"));
    }
}

}  // namespace
