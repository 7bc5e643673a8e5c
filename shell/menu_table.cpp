// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/menu_table.h"

namespace {

constexpr MenuItem fileItems[] = {
    {100, {"&new project", "&nou", "&nuevo"}, "Ctrl+N"},
    {101, {"&load project", "&carregar projecte", "&cargar proyecto"}, "Ctrl+O"},
    {102, {"&save project", "&guardar projecte", "&guardar proyecto"}, "Ctrl+S"},
    {103, {"&report", "&report", "&reporte"}},
    {104, {"&exit", "&sortir", "&salir"}, "Ctrl+Q"},
};

constexpr MenuItem optionItems[] = {
    {200, {"&location", "&ubicació", "&ubicación"}}, {300, {"&environmnt", "&entorn", "&entorno"}},
    {400, {"&shape", "&forma", "&forma"}},           {500, {"s&kin", "&pell", "&piel"}},
    {600, {"&interior", "&interior", "&interior"}},
};

constexpr MenuItem languageItems[] = {
    {800, {"&english", "&anglés", "&inglés"}},
    {801, {"&català", "&català", "&catalán"}},
    {802, {"&spanish", "ca&stellà", "c&astellano"}},
};

constexpr MenuItem helpItems[] = {
    {700, {"&help", "&ajuda", "&ayuda"}, "F1"},
    {701, {"&about zenthara...", "&sobre zenthara...", "a&cerca de zenthara..."}},
};

}  // namespace

const MenuPopup menuTable[menuPopupCount] = {
    {{"&file", "&arxiu", "&archivo"}, fileItems, 5},
    {{"&options", "&opcions", "&opciones"}, optionItems, 5},
    {{"&language", "&idioma", "&idioma"}, languageItems, 3},
    {{"&help", "a&juda", "&ayuda"}, helpItems, 2},
};
