// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstring>

#include "project/text_encoding.h"

namespace {

// Checks the conversion of texts between UTF-8 and the one-byte Windows-1252 form, and the reading
// and writing of fixed-size text fields. What has no counterpart in the other encoding becomes a
// question mark.
TEST(TextEncoding, ConvertsBetweenUtf8AndWindows1252) {
    struct Case {
        const char* utf8;
        const char* windows1252;
    };
    // The literals are split after some hex escapes because a, b and d are hex digits too and
    // would otherwise be read as part of the escape.
    const Case cases[] = {
        {"plain", "plain"},
        {"oto\xc3\xb1o", "oto\xf1o"},
        {"Al\xc3\xa7"
         "ada",
         "Al\xe7"
         "ada"},
        {"\xe2\x82\xac 5", "\x80 5"},
        {"\xe2\x80\x9cq\xe2\x80\x9d", "\x93q\x94"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toWindows1252(c.utf8), c.windows1252) << c.utf8;
        EXPECT_EQ(fromWindows1252(c.windows1252), c.utf8) << c.utf8;
    }
}

// One question mark stands for a whole character, whether it took three bytes or four.
TEST(TextEncoding, UnmappableAndBrokenInputBecomesQuestionMarks) {
    EXPECT_EQ(toWindows1252("a\xe5\x90\x8d"
                            "b"),
              "a?b");  // no Windows-1252 form
    EXPECT_EQ(toWindows1252("a\xf0\x9f\x8f\xa0"
                            "b"),
              "a?b");  // four-byte character
    // The first byte announces a second that does not follow; the b after it is kept.
    EXPECT_EQ(toWindows1252("a\xc3"
                            "b"),
              "a?b");  // broken sequence
    EXPECT_EQ(fromWindows1252("a\x81"
                              "b"),
              "a?b");  // undefined byte
}

TEST(TextEncoding, FixedFieldsAreCutAndTerminated) {
    char field[8];
    std::memset(field, 'x', sizeof field);
    // A size of 6 leaves room for five characters and the terminating zero.
    writeFixedText(field, 6, "abcdefgh");
    EXPECT_STREQ(field, "abcde");
    EXPECT_EQ(field[6], 'x') << "nothing past the field";
    EXPECT_EQ(readFixedText(field, 6), "abcde");
    // A field filled to its last byte has no terminator, so the reader has to stop at the given
    // size.
    const char unterminated[3] = {'a', 'b', 'c'};
    EXPECT_EQ(readFixedText(unterminated, 3), "abc");
}

}  // namespace
