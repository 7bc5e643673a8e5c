// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "project/data_paths.h"
#include "shell/ui_text.h"

namespace {

TEST(UiText, EntriesAsStoredInEveryLanguage) {
    struct Case {
        int index, language;
        const char* text;
    };
    // The texts are UTF-8 bytes. "Al\xc3\xa7" and "ada" are separate literals because the "a" that
    // follows would otherwise be read as one more hex digit of the escape.
    const Case cases[] = {
        {0, languageSpanish, "Hola"},
        {3, languageSpanish, "oto\xc3\xb1o"},
        {15, languageEnglish, "heating: "},  // trailing blank kept
        {17, languageSpanish, "iluminaci\xc3\xb3n: "},
        {27, languageEnglish, "WED"},
        {31, languageEnglish, "SUN"},
        {31, languageCatalan, "DG"},
        {68, languageCatalan,
         "Al\xc3\xa7"
         "ada"},
        {76, languageEnglish, "Lengthening"},
        {105, languageSpanish, "ganancias internas"},
        {108, languageSpanish, "ubicaci\xc3\xb3n"},
        {112, languageCatalan, "interior"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(uiText(c.index, c.language), c.text) << c.index << "/" << c.language;
    for (int i = 0; i < uiTextCount; ++i)
        for (int l = 0; l < 3; ++l)
            EXPECT_LT(std::strlen(uiText(i, l)), 100u) << i;
    // 113 is one past the highest index in the cases; it has to give an empty string, since a null
    // pointer would fail this comparison.
    EXPECT_STREQ(uiText(113, 0), "");
    EXPECT_STREQ(uiText(1, 7), "spring") << "an unknown language reads as English";
}

// Points the application folder at a per-process path that SetUp removes but does not create. A
// test therefore starts with no folder and no language file, and writeBytes makes both when
// needed.
class LanguageFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder =
            std::filesystem::temp_directory_path() / ("zenthara-lan-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        dataPaths.applicationFolder = folder.string();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    void writeBytes(const void* bytes, std::size_t size) {
        std::filesystem::create_directories(folder);
        std::FILE* f = std::fopen((folder / "zenthara.lan").c_str(), "wb");
        std::fwrite(bytes, 1, size, f);
        std::fclose(f);
    }
    std::filesystem::path folder;
};

TEST_F(LanguageFileTest, MissingShortOrOutOfRangeMeansEnglish) {
    EXPECT_EQ(readLanguageFile(), languageEnglish) << "missing";
    const unsigned char catalan[4] = {1, 0, 0, 0};
    writeBytes(catalan, 4);
    EXPECT_EQ(readLanguageFile(), languageCatalan);
    // "wb" truncates the earlier file, leaving the bytes 1, 0. Padded with zeros they would still
    // read as Catalan, so English here shows that the length is checked.
    writeBytes(catalan, 2);
    EXPECT_EQ(readLanguageFile(), languageEnglish) << "short";
    // 3 is the first value past the three languages, 0 to 2.
    const unsigned char three[4] = {3, 0, 0, 0};
    writeBytes(three, 4);
    EXPECT_EQ(readLanguageFile(), languageEnglish) << "out of range";
    // Four 0xff bytes are -1 as a signed 32-bit number, which a check of the upper bound alone
    // would let through.
    const unsigned char minusOne[4] = {0xff, 0xff, 0xff, 0xff};
    writeBytes(minusOne, 4);
    EXPECT_EQ(readLanguageFile(), languageEnglish) << "negative";
}

TEST_F(LanguageFileTest, WriteStoresFourLittleEndianBytesInANewFolder) {
    Language = languageSpanish;
    ASSERT_TRUE(writeLanguageFile());
    // Language goes back to English before the file is read, so Spanish can only come from the
    // stored bytes.
    Language = languageEnglish;
    EXPECT_EQ(std::filesystem::file_size(folder / "zenthara.lan"), 4u);
    EXPECT_EQ(readLanguageFile(), languageSpanish);
    // Folders cannot be created under /proc, whatever the user's rights, so the write has to
    // report failure.
    dataPaths.applicationFolder = "/proc/no-such-folder";
    EXPECT_FALSE(writeLanguageFile());
}

}  // namespace
