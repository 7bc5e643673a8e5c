// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/change_poll.h"

#include <QWidget>

#include "calc/calculation.h"
#include "calc/fourier.h"
#include "project/project_record.h"
#include "shell/modeless_slots.h"

namespace {

// The views that show the project, in the order they are redrawn.
constexpr int redrawOrder[] = {shapeSlot,        skinSlot,    interiorSlot,
                               detailedDataSlot, summarySlot, seasonGraphSlot};

}  // namespace

bool recomputeIfChanged() {
    if (!differsFromComputed()) return false;
    recomputeAndRedraw();
    takeComputedSnapshot();
    return true;
}

void recomputeAndRedraw() {
    {
        HarmonicCountScope harmonics(maxHarmonics);
        runCalculation();
    }
    redrawAllViews(nullptr);
}

void redrawAllViews(QWidget* except) {
    for (int slot : redrawOrder) {
        QWidget* window = slotWindow(slot);
        if (!window || (window == except && slot != summarySlot)) continue;
        if (auto* view = dynamic_cast<RedrawnView*>(window)) view->redrawView();
    }
}
