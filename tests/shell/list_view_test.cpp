// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTreeWidget>
#include <QWidget>

#include "shell/list_view.h"

namespace {

// Fills a three-column list built under a plain parent widget, then reads back its titles, widths,
// cells and the integer kept with each row. The titles are stored before createListView is called
// because the new list takes the ones already set.
TEST(ListView, ColumnsTakeTheStoredTitlesAndRowsSplitAtStars) {
    QWidget parent;
    setListColumnTitle(0, QStringLiteral("name"));
    setListColumnTitle(1, QStringLiteral("area"));
    setListColumnTitle(2, QStringLiteral("weight"));
    const int widths[] = {120, 60, 70};
    QTreeWidget* list = createListView(&parent, 10, 20, 300, 100, 3, widths);
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->isVisibleTo(&parent)) << "the caller shows it";
    EXPECT_EQ(list->geometry(), QRect(10, 20, 300, 100));
    EXPECT_EQ(list->headerItem()->text(1).toStdString(), "area");
    EXPECT_EQ(list->columnWidth(2), 70);

    const struct {
        const char* text;
        int data;
        const char* cells[3];
    } rows[] = {
        {"wall*12.5*300", 7, {"wall", "12.5", "300"}},
        {"floor*4", 8, {"floor", "4", ""}},
        {"", 9, {"", "", ""}},
    };
    // A text with fewer parts than columns leaves the rest of its cells empty: "floor*4" gives
    // "floor", "4" and "", and an empty text still makes a row with its own data.
    for (const auto& row : rows)
        addListRow(list, 3, QString::fromUtf8(row.text), row.data);
    ASSERT_EQ(list->topLevelItemCount(), 3);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(list->topLevelItem(r)->text(c).toStdString(), rows[r].cells[c])
                << "row " << r << " cell " << c;
        EXPECT_EQ(listRowData(list, r), rows[r].data);
    }
    clearList(list);
    EXPECT_EQ(list->topLevelItemCount(), 0);
    // With zero columns there is no list to show, so a caller has to expect nullptr.
    EXPECT_EQ(createListView(&parent, 0, 0, 10, 10, 0, widths), nullptr);
}

}  // namespace
