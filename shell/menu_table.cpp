// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/menu_table.h"

#include <algorithm>

#include "shell/modeless_slots.h"

namespace {

// Holds the menu bar's fixed items as constant tables and hands them out by pop-up or by command
// id. The entries of menuTable point at the item arrays, except the one flagged windowCommands,
// whose items popupItems gathers from the window table on each call. findMenuItem searches the
// constant arrays alone, so the command of a window is not found there.
constexpr MenuItem fileItems[] = {
    {100, {"&new project", "&nou projecte", "&nuevo proyecto"}, "Ctrl+N"},
    {101, {"&load project...", "&carregar projecte...", "&cargar proyecto..."}, "Ctrl+O"},
    {102, {"&save project", "&guardar projecte", "&guardar proyecto"}, "Ctrl+S"},
    {106, {"save &as...", "guardar &com...", "guardar c&omo..."}, "Ctrl+Shift+S"},
    {103, {"&report...", "&informe...", "&informe..."}},
    {107,
     {"e&xport report as PDF...", "e&xportar l'informe en PDF...",
      "e&xportar el informe en PDF..."}},
    {105,
     {"&import weather file...", "im&portar fitxer meteorològic...",
      "im&portar archivo meteorológico..."}},
    {104, {"&exit", "&sortir", "&salir"}, "Ctrl+Q"},
};

constexpr MenuItem editItems[] = {
    {undoCommand, {"&undo", "&desfés", "&deshacer"}, "Ctrl+Z"},
    {redoCommand, {"&redo", "&refés", "&rehacer"}, "Ctrl+Shift+Z; Ctrl+Y"},
};

constexpr MenuItem languageItems[] = {
    {800, {"&english", "&anglès", "&inglés"}},
    {801, {"&catalan", "&català", "&catalán"}},
    {802, {"&spanish", "ca&stellà", "c&astellano"}},
};

constexpr MenuItem helpItems[] = {
    {700, {"&help", "&ajuda", "&ayuda"}, "F1"},
    {701, {"&about zenthara...", "&sobre zenthara...", "a&cerca de zenthara..."}},
};

}  // namespace

// The count after each array is kept by hand: an item added to fileItems stays out of the menu and
// of findMenuItem until the 8 is raised, and a count above the array's length reads past its end.
const MenuPopup menuTable[menuPopupCount] = {
    {{"&file", "&arxiu", "&archivo"}, fileItems, 8},
    {{"&edit", "&edició", "&edición"}, editItems, 2},
    {{"&options", "&opcions", "&opciones"}, nullptr, 0, true},
    {{"&language", "&idioma", "&idioma"}, languageItems, 3},
    {{"&help", "a&juda", "&ayuda"}, helpItems, 2},
};

std::vector<MenuItem> popupItems(const MenuPopup& popup) {
    // A null items pointer with a count of 0 gives an empty list, which the rows below then fill.
    std::vector<MenuItem> items(popup.items, popup.items + popup.itemCount);
    if (!popup.windowCommands) return items;
    for (const WindowRow& row : windowTable())
        if (const WindowCommand& command = row.command; command.id != 0)
            items.push_back({command.id, {command.text[0], command.text[1], command.text[2]}});
    // Only the windows' pop-up gets this far; the others keep their written order, such as 102,
    // 106, 103.
    std::ranges::sort(items, {}, &MenuItem::id);
    return items;
}

const MenuItem* findMenuItem(int id) {
    for (const MenuPopup& popup : menuTable)
        for (int i = 0; i < popup.itemCount; ++i)
            if (popup.items[i].id == id) return &popup.items[i];
    return nullptr;
}
