#pragma once

class QWidget;

// Places a window over the middle of the main window's client area left of the summary
// panel, where the site windows open (location, climate data, surroundings).
void centreLeftOfSummaryPanel(QWidget* window);
