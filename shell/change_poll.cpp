// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/change_poll.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "calc/calculation.h"
#include "calc/fourier.h"
#include "project/project_record.h"
#include "shell/modeless_slots.h"

namespace {

// Recomputes the project when its record differs from the last computed snapshot, then has the
// open windows redraw. A request only queues the work on the event loop; it then passes the same
// comparison as a poll, so a request that finds nothing changed calculates nothing. Both hooks
// stay optional and are tested before each call.
void (*beforeCalculation)() = nullptr;
void (*afterRequestedCalculation)(bool) = nullptr;
bool calculationRequested = false;

}  // namespace

void requestCalculation() {
    if (calculationRequested) return;
    calculationRequested = true;
    QTimer::singleShot(0, qApp, [] {
        // Cleared before the calculation, so that a request made while it runs or redraws queues
        // another one instead of being dropped.
        calculationRequested = false;
        const bool calculated = recomputeIfChanged();
        if (afterRequestedCalculation) afterRequestedCalculation(calculated);
    });
}

void setAfterRequestedCalculation(void (*hook)(bool calculated)) {
    afterRequestedCalculation = hook;
}

void setBeforeCalculation(void (*hook)()) {
    beforeCalculation = hook;
}

bool recomputeIfChanged() {
    if (!differsFromComputed()) return false;
    recomputeAndRedraw();
    takeComputedSnapshot();
    return true;
}

void recomputeAndRedraw() {
    {
        // The inner block ends this object's lifetime before the redraw starts.
        HarmonicCountScope harmonics(maxHarmonics);
        if (beforeCalculation) beforeCalculation();
        runCalculation();
    }
    redrawAllViews(nullptr);
}

void redrawAllViews(QWidget* except) {
    std::vector<const WindowRow*> views;
    for (const WindowRow& row : windowTable())
        if (row.redrawRank > 0) views.push_back(&row);
    std::ranges::sort(views, {}, &WindowRow::redrawRank);
    for (const WindowRow* row : views) {
        QWidget* window = slotWindow(row->slot);
        if (!window || (window == except && row->slot != summarySlot)) continue;
        // A closed window has been skipped by now; an open one that is no RedrawnView is passed
        // over here.
        if (auto* view = dynamic_cast<RedrawnView*>(window)) view->redrawView();
    }
}
