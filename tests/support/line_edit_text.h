// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFontMetrics>
#include <QLineEdit>
#include <QVariant>

// Whether the box shows the whole of its text. A line edit too narrow for its text
// scrolls it, while it paints, to keep the cursor in view: with the cursor at the end of
// a text that fits, the text still starts where it starts with the cursor at its
// beginning.
inline bool showsWholeText(QLineEdit& box) {
    box.setCursorPosition(box.text().size());
    box.grab();
    const int end = box.inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
    box.setCursorPosition(0);
    box.grab();
    const int start = box.inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
    return end - start >= box.fontMetrics().horizontalAdvance(box.text()) - 1;
}
