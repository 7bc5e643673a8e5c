#pragma once

// The main window's menu in three languages: four pop-ups with the command ids of the
// main window. "&" marks the access key.

struct MenuItem {
    int id;
    const char* text[3];  // English, Catalan, Spanish (UTF-8)
};

struct MenuPopup {
    const char* text[3];
    const MenuItem* items;
    int itemCount;
};

inline constexpr int menuPopupCount = 4;
extern const MenuPopup menuTable[menuPopupCount];

// The menus' names, kept for the language they belong to.
inline constexpr const char* menuNames[3] = {"MENUZENTHARAENG", "MENUZENTHARACAT",
                                             "MENUZENTHARACAS"};
