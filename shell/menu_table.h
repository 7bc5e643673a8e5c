// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window's menu in three languages: four pop-ups with the command ids of the
// main window. "&" marks the access key.

struct MenuItem {
    int id;
    const char* text[3];  // English, Catalan, Spanish (UTF-8)
    // The key sequence, in QKeySequence's portable text; it works from every window of
    // the program that no modal dialog blocks.
    const char* shortcut = nullptr;
};

struct MenuPopup {
    const char* text[3];
    const MenuItem* items;
    int itemCount;
};

inline constexpr int menuPopupCount = 4;
extern const MenuPopup menuTable[menuPopupCount];

// The file menu's list of the projects last used, shown after command 101.
inline constexpr const char* recentProjectsTexts[3] = {"recent &projects", "projectes &recents",
                                                       "proyectos &recientes"};

// The menus' names, kept for the language they belong to.
inline constexpr const char* menuNames[3] = {"MENUZENTHARAENG", "MENUZENTHARACAT",
                                             "MENUZENTHARACAS"};
