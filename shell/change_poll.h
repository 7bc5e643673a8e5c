// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What keeps every result current: no window starts the calculation itself. The main
// window's 50 ms poll compares the record with the computed snapshot; when they differ
// the project is computed again and every open view is redrawn.

class QWidget;

// One poll: the calculation and the redraw when the record changed since the last one.
// True when it calculated.
bool recomputeIfChanged();

// Asks for the calculation of an edit just applied (a commit of a window calls it): it
// runs as soon as the events already queued are handled, so that the rest of a slider's
// drag is taken in one calculation, instead of at the poll's next tick; the poll stays
// as the safety net. Requests before then make one calculation.
void requestCalculation();

// What a requested calculation tells afterwards, whether it calculated, as the poll tells
// the undo history after each tick; nullptr for nothing.
void setAfterRequestedCalculation(void (*hook)(bool calculated));

// The calculation with 113 harmonics, then the redraw of every open view.
void recomputeAndRedraw();

// What runs just before each calculation (the undo history keeps the values the
// calculation reads back); nullptr for nothing.
void setBeforeCalculation(void (*hook)());

// Redraws the open views in the order of their redraw ranks in the window table (shape,
// skin, interior, detailed data, summary panel, season graph), all but except; the
// summary panel always.
void redrawAllViews(QWidget* except);
