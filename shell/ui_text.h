#pragma once

#include <cstdint>

enum : int { languageEnglish = 0, languageCatalan = 1, languageSpanish = 2 };

// The current user-interface language: 0 English, 1 Catalan, 2 Spanish.
extern int Language;

inline constexpr int uiTextCount = 113;

// The short texts the program draws itself (UTF-8), by index 0..112 and language.
const char* uiText(int index, int language);

// The language stored in zenthara.lan of the application folder; English when the
// file is missing, short or holds a value other than 0, 1 or 2.
int readLanguageFile();

// Stores Language; false when the file cannot be written (the switch then lasts for
// this run only).
bool writeLanguageFile();
