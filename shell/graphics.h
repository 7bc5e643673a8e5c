// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The graphics module: bitmap slots, the off-screen buffers, the seven fonts, the
// cursor table and the few drawing primitives every picture shares. Pictures draw into
// buffer 0 at its top-left corner through a Device and then copy the part they drew.

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QSize>
#include <QString>

// A drawing surface with the state that the primitives below read, as a device context
// keeps it: QPainter's pen, brush and font, plus the text colour and background that
// selectFont chooses. Starts with a black one-pixel pen, a white brush, black text on an
// opaque white background, and no antialiasing.
struct Device {
    explicit Device(QPaintDevice* target);
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    QPainter painter;
    QColor textColour{0, 0, 0};
    QColor backgroundColour{255, 255, 255};
    bool transparentText = false;
};

// False for an image that was never made, which no picture can be drawn into.
bool drawable(const QPaintDevice& target);

// True when the painter records shapes and text rather than pixels (an SVG or PDF file,
// a QPicture): lines are drawn as lines there and texts as texts, not as their pixels.
bool vectorTarget(const QPainter& painter);

// Bitmap slots 0..24, each filled from a bitmap resource by name.
inline constexpr int bitmapSlotCount = 25;

struct BitmapSlot {
    int width = 0;
    int height = 0;
    QImage bitmap;  // null while the slot is empty
};

extern BitmapSlot bitmapSlots[bitmapSlotCount];

// Fills the slot from the resource (":/bitmaps/<name>.png"); a resource that cannot be
// loaded leaves the slot's bitmap empty and returns false.
bool loadBitmapSlot(int slot, const char* resourceName);
void freeBitmapSlot(int slot);

// Start-up stage 8: slots 1 to 3 and 7 to 24.
void loadGraphics();

// Copies the part of the slot's bitmap at (sourceX, sourceY) of size width x height to
// (x, y) of the device. An empty slot draws nothing.
void drawBitmap(int slot, Device& device, int x, int y, int width, int height, int sourceX,
                int sourceY);
// The same with scaling of the source rectangle into the target rectangle, without
// smoothing.
void stretchBitmap(int slot, Device& device, int x, int y, int width, int height, int sourceX,
                   int sourceY, int sourceWidth, int sourceHeight);

// Off-screen buffers 0..9; only buffer 0 (1280 x 1024) is created by the start-up.
inline constexpr int bufferCount = 10;
inline constexpr int bufferWidth = 1280;
inline constexpr int bufferHeight = 1024;

// Creates buffer index of width x height (RGB, filled white); false when the memory for
// it cannot be had, the caller then shows "not enough memory!!".
bool createBuffer(int index, int width, int height);
void deleteBuffer(int index);
// The buffer's picture; a null image when it was not created.
QImage& offscreenBuffer(int index);
// Copies the part of the buffer at (sourceX, sourceY) of size width x height to (x, y).
void copyBuffer(Device& device, int index, int x, int y, int width, int height, int sourceX,
                int sourceY);

// The seven fonts: 0 Verdana 50, 1 Verdana 20, 2 Arial 14, 3 Verdana 12, 4 Verdana 16,
// 5 Verdana 24, 6 Verdana 20 (pixel heights; Verdana is DejaVu Sans here, Arial is
// Liberation Sans).
inline constexpr int fontCount = 7;
void createFonts();
void deleteFonts();
const QFont& uiFont(int font);

// Selects the font with a transparent (transparent true) or opaque background of the
// colour (backR, backG, backB) and the text colour (textR, textG, textB).
void selectFont(Device& device, int font, bool transparent, int backR, int backG, int backB,
                int textR, int textG, int textB);
// Extent of the text in the selected font, pixels.
QSize measureText(Device& device, const QString& text);
// Writes the text with its top-left corner at (x, y), in the selected font and colours.
void drawText(Device& device, int x, int y, const QString& text);

// Pen and brush of the device: a solid pen of the width in pixels, a solid brush.
void selectPen(Device& device, int width, int r, int g, int b);
void selectBrush(Device& device, int r, int g, int b);

// A line from (x1, y1) to (x2, y2) with the current pen, without its end point.
void drawLine(Device& device, int x1, int y1, int x2, int y2);
// Lines from each point to the next, each without its end point.
void drawPolyline(Device& device, const QPoint* points, int count);

// The outline of the rectangle: from (x, y) to (right - 1, y), (right - 1, bottom - 1),
// (x, bottom - 1) and back, with the current pen.
void drawFrame(Device& device, int x, int y, int right, int bottom);
// The same outline stroked with the current pen and filled with the current brush.
void drawFilledFrame(Device& device, int x, int y, int right, int bottom);

// An ellipse of half-axes a and b (pixels) about (centreX, centreY), turned by angle
// degrees, as a polyline of 37 points with the angle factor 3.1415 / 180; at angle 0 the
// axis a lies along y and b along x.
void drawEllipse(Device& device, double angle, int centreX, int centreY, double a, double b);
// The same polyline filled with the current brush and stroked with the current pen.
void drawFilledEllipse(Device& device, double angle, int centreX, int centreY, double a, double b);

// The cursor table: 0 the standard arrow, 1..22 the cursor resources CUR_*.
inline constexpr int cursorCount = 23;
inline constexpr int helpCursor = 10;
extern QCursor cursorTable[cursorCount];
// The entry the map tools select (the location and surroundings maps, the season graph).
extern int toolCursor;
// Start-up stage 7.
void loadCursors();
