// The engines' blanks are the "C" locale's white space, byte for byte, whatever locale the program
// runs in.

#include "platform/c_blank.h"

#include <cctype>
#include <clocale>
#include <cstdio>

#include <gtest/gtest.h>

namespace {

TEST(CBlank, IsTheCLocalesWhiteSpaceForEveryByte) {
    ASSERT_NE(std::setlocale(LC_CTYPE, "C"), nullptr);
    for (int c = -1; c <= 255; ++c) EXPECT_EQ(platform::is_c_blank(c), std::isspace(c) != 0) << "byte " << c;
    // A char of a UTF-8 sequence is negative where char is signed: never a blank.
    for (const char c : {'\xa0', '\x85', '\xff'}) EXPECT_FALSE(platform::is_c_blank(c));
}

}  // namespace
