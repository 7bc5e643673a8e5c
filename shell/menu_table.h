// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window's menu in three languages: five pop-ups with the command ids of the
// main window. "&" marks the access key.

#include <vector>

struct MenuItem {
    int id;
    const char* text[3];  // English, Catalan, Spanish (UTF-8)
    // The key sequences, in QKeySequence's portable text ("; " between two); they work
    // from every window of the program that no modal dialog blocks.
    const char* shortcut = nullptr;
};

struct MenuPopup {
    const char* text[3];
    const MenuItem* items;
    int itemCount;
    // The pop-up of the windows: the commands of the window table (shell/slot_windows.cpp).
    bool windowCommands = false;
};

inline constexpr int menuPopupCount = 5;
extern const MenuPopup menuTable[menuPopupCount];

// The edit menu's commands; the main window names the edit they would undo or redo
// after the item's text.
inline constexpr int undoCommand = 150;
inline constexpr int redoCommand = 151;

// The item of the fixed pop-ups with this command id, or nullptr.
const MenuItem* findMenuItem(int id);

// The items of the pop-up in their order; the windows' in the order of their ids.
std::vector<MenuItem> popupItems(const MenuPopup& popup);

// The file menu's list of the projects last used, shown after command 101.
inline constexpr const char* recentProjectsTexts[3] = {"recent &projects", "projectes &recents",
                                                       "proyectos &recientes"};

// The menus' names, kept for the language they belong to.
inline constexpr const char* menuNames[3] = {"MENUZENTHARAENG", "MENUZENTHARACAT",
                                             "MENUZENTHARACAS"};
