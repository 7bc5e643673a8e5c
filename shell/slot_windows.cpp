// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/slot_windows.h"

#include "building/interior_window.h"
#include "building/shape_window.h"
#include "building/skin_window.h"
#include "climate/location_window.h"
#include "helpview/help_regions.h"
#include "helpview/help_viewer.h"
#include "services/summary_panel.h"
#include "surroundings/surroundings_window.h"
#include "views/detailed_data_view.h"
#include "views/season_graph_window.h"

namespace {

// The redraw ranks keep the views' order after a calculation: the three building windows,
// the detailed data, the summary panel, then the season graph that the detailed data
// opens.
constexpr WindowRow windows[] = {
    {.slot = summarySlot,
     .dialog = "DLG_RESUM",
     .procedure = openSummaryPanel,
     .redrawRank = 5,
     .helpContext = helpSummary},
    {.slot = locationSlot,
     .dialog = "DLG_UBICACION",
     .procedure = openLocationWindow,
     .command = {200, {"&location", "&ubicació", "&ubicación"}},
     .helpContext = helpLocation},
    {.slot = environmentSlot,
     .dialog = "DLG_ENTORNO",
     .procedure = openSurroundingsWindow,
     .command = {300, {"s&urroundings", "&entorn", "&entorno"}},
     .helpContext = helpSurroundings},
    {.slot = shapeSlot,
     .dialog = "DLG_FORMA",
     .procedure = openShapeWindow,
     .redrawRank = 1,
     .command = {400, {"&shape", "&forma", "&forma"}},
     .helpContext = helpShape},
    {.slot = skinSlot,
     .dialog = "DLG_PIEL",
     .procedure = openSkinWindow,
     .redrawRank = 2,
     .command = {500, {"s&kin", "&pell", "&piel"}},
     .helpContext = helpSkin},
    {.slot = interiorSlot,
     .dialog = "DLG_INTERIOR",
     .procedure = openInteriorWindow,
     .redrawRank = 3,
     .command = {600, {"&interior", "&interior", "&interior"}},
     .helpContext = helpInterior},
    {.slot = detailedDataSlot,
     .dialog = "DLG_DETAILEDDATA",
     .procedure = openDetailedDataView,
     .redrawRank = 4,
     .helpContext = helpDetailedData},
    {.slot = seasonGraphSlot,
     .dialog = "DLG_GRAFICA",
     .procedure = openSeasonGraph,
     .redrawRank = 6},
    {.slot = helpSlot, .dialog = "DLG_HELP", .oneTemplate = true, .procedure = createHelpArea},
};

}  // namespace

// The span views the static array itself, so it stays valid for the whole run and its length
// follows the rows written. Rows come in written order, which is not redraw order: the summary
// panel is first with rank 5, while the shape window, fourth, has rank 1. Rows that leave out a
// rank, command or help context keep WindowRow's defaults for it.
std::span<const WindowRow> programWindowTable() {
    return windows;
}

// Passes on the same array that programWindowTable returns, so a check of that table covers the
// rows the program runs with. The array has static storage and outlives this call, whether
// installWindowTable copies the rows or keeps a view of them.
void installSlotWindows() {
    installWindowTable(windows);
}
