// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

enum : int { languageEnglish = 0, languageCatalan = 1, languageSpanish = 2 };

// The current user-interface language: 0 English, 1 Catalan, 2 Spanish.
extern int Language;

// A language as an index into a table of three texts: a value outside 0..2 means English.
inline int validLanguage(int language) {
    return language >= languageEnglish && language <= languageSpanish ? language : languageEnglish;
}

// The current language, always 0..2.
inline int currentLanguage() {
    return validLanguage(Language);
}

// The entry of a table of three (English, Catalan, Spanish) for the current language.
template <typename Text>
const Text& localized(const Text (&texts)[3]) {
    return texts[currentLanguage()];
}

// The compass letter of west in each language: "W", and "O" for oest and oeste. The other
// three letters are the same in the three languages.
inline constexpr const char* westLetters[3] = {"W", "O", "O"};

// What the program shows in place of a value that came out as no number, in the current
// language: "no result", "sense resultat", "sin resultado".
const char* noResultWords();

inline constexpr int uiTextCount = 113;

// The short texts the program draws itself (UTF-8), by index 0..112 and language.
const char* uiText(int index, int language);

// The language stored in zenthara.lan of the application folder; English when the
// file is missing, short or holds a value other than 0, 1 or 2.
int readLanguageFile();

// Stores Language through a temporary file renamed over zenthara.lan; false when the
// file cannot be written (the switch then lasts for this run only).
bool writeLanguageFile();

// zenthara.lan in the application folder.
std::string languageFilePath();
