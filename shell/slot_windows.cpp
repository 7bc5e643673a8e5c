// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/slot_windows.h"

#include "building/interior_window.h"
#include "building/shape_window.h"
#include "building/skin_window.h"
#include "climate/location_window.h"
#include "helpview/help_viewer.h"
#include "services/summary_panel.h"
#include "shell/modeless_slots.h"
#include "surroundings/surroundings_window.h"
#include "views/detailed_data_view.h"
#include "views/season_graph_window.h"

void installSlotWindows() {
    const struct {
        int slot;
        SlotProcedure procedure;
    } windows[] = {
        {summarySlot, openSummaryPanel},
        {helpSlot, createHelpArea},
        {shapeSlot, openShapeWindow},
        {skinSlot, openSkinWindow},
        {interiorSlot, openInteriorWindow},
        {locationSlot, openLocationWindow},
        {environmentSlot, openSurroundingsWindow},
        {detailedDataSlot, openDetailedDataView},
        {seasonGraphSlot, openSeasonGraph},
    };
    for (const auto& window : windows)
        setSlotProcedure(window.slot, window.procedure);
}
