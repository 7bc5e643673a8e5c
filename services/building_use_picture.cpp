// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/building_use_picture.h"

#include <QFont>
#include <QFontMetrics>
#include <QPoint>
#include <QString>
#include <algorithm>

#include "services/use_schedules.h"
#include "shell/graphics.h"
#include "shell/ui_text.h"

namespace {

// The plot's limits in picture pixels; y grows downwards, so the axis runs up from 100 to 20.
constexpr int axisBottom = 100, axisTop = 20, axisRight = 256;
// Four marks of 7 pixels make the 28 pixels of a day.
constexpr int markPixels = 7;  // four marks a day
constexpr int firstDayName = 25;

// One level of the vertical axis: the height of its tick, which is the level's height in the curve
// too, and where its label is written.
struct LevelMark {
    int y;
    int labelX;
    int labelY;
    const char* label;
};

// The names lie one after another in the text table, so day 0 is text 25 and day 3 is text 28.
QString dayName(int day) {
    return QString::fromUtf8(uiText(firstDayName + day, currentLanguage()));
}

// Font 2, made smaller where the day names of the language would run into each other
// within their 28 pixels (after the 4 they start to the right of the day's line).
QFont dayNameFont() {
    QFont font = uiFont(2);
    // Stops at the first size that fits, and at 7 pixels even if the names are still too wide. A
    // font given in points reports a pixel size of -1, skips the loop and is returned unchanged.
    for (int pixels = font.pixelSize(); pixels > 6; --pixels) {
        font.setPixelSize(pixels);
        const QFontMetrics metrics(font);
        int widest = 0;
        for (int day = 0; day < weekDays; ++day)
            widest = std::max(widest, metrics.horizontalAdvance(dayName(day)));
        // Of a day's 28 pixels, 4 go to the offset from the day's line and 1 to a gap, so the
        // widest name may take 23.
        if (widest <= dayPixels - 5) break;
    }
    return font;
}

// The frame, the days with their names and marks, the axes and the level marks.
void drawWeekGrid(Device& device, const LevelMark* marks, int markCount) {
    selectPen(device, 1, 0, 0, 0);
    selectBrush(device, 255, 255, 255);
    drawFilledFrame(device, 0, 0, schedulePictureWidth, schedulePictureHeight);
    selectFont(device, 2, true, 0, 0, 0, 0, 0, 0);
    // Kept so that the level labels at the end are written in the full-size font and not in the
    // one shrunk for the day names.
    const QFont labels = device.painter.font();
    device.painter.setFont(dayNameFont());
    // The position counts quarter days. Position 9 is day 2, remainder 1, and gets a short tick;
    // position 8 is the start of day 2 and gets the full line.
    for (int x = curveLeft, position = 0; x <= axisRight; x += markPixels, ++position) {
        const int day = position / 4;
        if (position % 4 != 0) {
            selectPen(device, 1, 255, 0, 0);
            drawLine(device, x, axisBottom, x, 105);
            continue;
        }
        // The line that closes the week has a day number equal to weekDays, for which there is no
        // name.
        if (day < weekDays) drawText(device, x + 4, 110, dayName(day));
        selectPen(device, 1, 128, 128, 128);
        drawLine(device, x, axisBottom, x, axisTop);
        if (day < weekDays)
            selectPen(device, 1, 100, 0, 0);
        else
            selectPen(device, 1, 255, 0, 0);
        drawLine(device, x, axisBottom, x, 110);
    }
    device.painter.setFont(labels);
    selectPen(device, 1, 255, 0, 0);
    // The axes come after the day lines, so the red vertical axis covers the grey line of the
    // first day.
    drawLine(device, curveLeft, axisBottom, axisRight, axisBottom);
    drawLine(device, curveLeft, axisBottom, curveLeft, axisTop);
    selectPen(device, 1, 100, 0, 0);
    for (int i = 0; i < markCount; ++i) {
        drawLine(device, 50, marks[i].y, curveLeft, marks[i].y);
        drawText(device, marks[i].labelX, marks[i].labelY, QString::fromUtf8(marks[i].label));
    }
}

// Copies the curve into a fixed array of the curve's own capacity, so count must not exceed it.
// The pen is the caller's.
void drawCurve(Device& device, const WeekCurve& curve) {
    QPoint points[WeekCurve::capacity];
    for (int i = 0; i < curve.count; ++i)
        points[i] = QPoint(curve.points[i].x, curve.points[i].y);
    drawPolyline(device, points, curve.count);
}

}  // namespace

void drawInsulationSchedule(QImage& target, int schedule) {
    // guard: without buffer 0 (start-up not done) there is nothing to draw into.
    if (target.isNull()) return;
    Device device(&target);
    static const LevelMark marks[] = {{insulationDayLevel, 20, 31, "Gt d"},
                                      {insulationNightLevel, 20, 61, "Gt n"}};
    // The count is passed by hand and must match the array above, since a pointer carries no
    // length.
    drawWeekGrid(device, marks, 2);
    // Selected after the grid, which leaves its own pen behind; the curve then lies on top of the
    // grid lines.
    selectPen(device, 1, 82, 132, 19);
    drawCurve(device, insulationCurve(schedule));
}

void drawGainSchedule(QImage& target, int schedule) {
    if (target.isNull()) return;
    Device device(&target);
    static const LevelMark marks[] = {{gainLowLevel, 24, 71, "Dm"},
                                      {gainMiddleLevel, 24, 51, "D"},
                                      {gainHighLevel, 24, 31, "DM"}};
    // Three levels here; this count too has to follow the array.
    drawWeekGrid(device, marks, 3);
    selectPen(device, 1, 0, 105, 179);
    drawCurve(device, gainCurve(schedule));
}
