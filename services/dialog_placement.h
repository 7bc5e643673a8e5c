#pragma once

class QWidget;

// Centres a dialog over the part of its owner's client area that the docked summary
// panel leaves free (the whole owner when the panel is not open).
void centreLeftOfSummaryPanel(QWidget* dialog, QWidget* owner);
