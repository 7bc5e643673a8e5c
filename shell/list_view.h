// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Report-style lists with a header row (the detailed interior divisions).

#include <QString>

class QTreeWidget;
class QWidget;

inline constexpr int listColumnCapacity = 16;

// Stores the title of a column for the next createListView (at most 254 characters).
void setListColumnTitle(int column, const QString& text);
// A list at (x, y) of width x height in parent, not yet shown, with columnCount columns
// of the stored titles and the given widths; nullptr when the columns do not fit.
QTreeWidget* createListView(QWidget* parent, int x, int y, int width, int height, int columnCount,
                            const int* columnWidths);
// Appends a row whose cells are separated by "*" in text; cell 0 carries itemData.
// Missing cells stay empty.
void addListRow(QTreeWidget* list, int columnCount, const QString& text, int itemData);
void clearList(QTreeWidget* list);
// The value given with a row to addListRow.
int listRowData(QTreeWidget* list, int row);
