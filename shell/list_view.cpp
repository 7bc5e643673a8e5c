// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/list_view.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace {

// Builds tree widgets used as flat tables, with header texts taken from one shared array. Titles
// must be stored before createListView, which copies them into the header, so later changes do not
// reach an existing list. Each row carries an integer behind its first cell, which listRowData
// reads back by row index.
QString columnTitles[listColumnCapacity];

}  // namespace

void setListColumnTitle(int column, const QString& text) {
    if (column >= 0 && column < listColumnCapacity) columnTitles[column] = text.left(254);
}

QTreeWidget* createListView(QWidget* parent, int x, int y, int width, int height, int columnCount,
                            const int* columnWidths) {
    // columnWidths must hold at least columnCount entries; nothing here checks it.
    if (columnCount < 1 || columnCount > listColumnCapacity) return nullptr;
    auto* list = new QTreeWidget(parent);
    list->hide();
    list->setGeometry(x, y, width, height);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->header()->setStretchLastSection(false);
    list->setColumnCount(columnCount);
    QStringList titles;
    for (int i = 0; i < columnCount; ++i)
        titles << columnTitles[i];
    list->setHeaderLabels(titles);
    for (int i = 0; i < columnCount; ++i)
        list->setColumnWidth(i, columnWidths[i]);
    return list;
}

void addListRow(QTreeWidget* list, int columnCount, const QString& text, int itemData) {
    if (!list) return;
    // With three columns, "a*b" fills two cells and leaves the third empty; with one column, b is
    // dropped.
    QStringList cells = text.split(QLatin1Char('*'));
    auto* row = new QTreeWidgetItem(list);
    for (int i = 0; i < columnCount; ++i)
        row->setText(i, i < cells.size() ? cells[i] : QString());
    row->setData(0, Qt::UserRole, itemData);
}

void clearList(QTreeWidget* list) {
    if (list) list->clear();
}

int listRowData(QTreeWidget* list, int row) {
    // A missing row also gives 0, so a stored 0 cannot be told from it.
    if (!list || row < 0 || row >= list->topLevelItemCount()) return 0;
    return list->topLevelItem(row)->data(0, Qt::UserRole).toInt();
}
