#pragma once

class QWidget;

// Centres a window over the part of its owner's client area left of the summary panel:
// horizontally in the client width less the panel's, vertically in the client height.
// A window without an owner stays where the system puts it.
void placeLeftOfSummaryPanel(QWidget* window);
