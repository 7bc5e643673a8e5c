// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <iterator>
#include <set>
#include <utility>

#include "shell/graphics.h"
#include "shell/picture_surface.h"

namespace {

// Ink is whatever differs from this colour, so something drawn in pure white would go unnoticed by
// the helpers below. The alpha byte is ff because QImage reports RGB32 pixels as opaque.
constexpr QRgb white = 0xffffffff;
constexpr QRgb black = 0xff000000;

// A new QImage holds undefined pixels, so the fill must come before any drawing or the ink helpers
// would count garbage.
QImage canvas(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(white);
    return image;
}

// A set makes comparisons independent of drawing order. Blended edge pixels count as ink too,
// since anything but exact white does.
std::set<std::pair<int, int>> inked(const QImage& image) {
    std::set<std::pair<int, int>> pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != white) pixels.insert({x, y});
    return pixels;
}

// Grows from a null rectangle, so a blank image yields a null one. QRect's right and bottom are
// inclusive: ink in columns 1 to 5 has width 5.
QRect inkBounds(const QImage& image) {
    QRect bounds;
    for (auto [x, y] : inked(image))
        bounds |= QRect(x, y, 1, 1);
    return bounds;
}

TEST(Graphics, DrawFrameOutlinesExactlyTheRectangleBeforeRightAndBottom) {
    QImage image = canvas(12, 12);
    {
        // The inner block destroys the device before the image is read, so no painting is still in
        // progress when the pixels are compared. The other tests follow the same pattern.
        Device device(&image);
        drawFrame(device, 0, 0, 10, 10);
    }
    std::set<std::pair<int, int>> expected;
    // A frame of size 10 at 0 ends in row and column 9. The 40 insertions leave 36 pixels, because
    // the four corners come up twice and the set merges them.
    for (int i = 0; i < 10; ++i)
        expected.insert({{i, 0}, {i, 9}, {0, i}, {9, i}});
    EXPECT_EQ(inked(image), expected);
}

TEST(Graphics, LinesLeaveOutTheirEndPoint) {
    struct Case {
        int x1, y1, x2, y2;
        std::set<std::pair<int, int>> pixels;
    };
    // The slanted line from (4,0) to (0,2) falls half a row per column: the ideal heights 0, 0.5,
    // 1, 1.5 become 0, 0, 1, 1, so a tie stays on the row nearer the start. A line of no length
    // has only its end point and therefore draws nothing.
    const Case cases[] = {
        {0, 0, 5, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
        {3, 6, 3, 2, {{3, 6}, {3, 5}, {3, 4}, {3, 3}}},
        {0, 0, 4, 4, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {4, 0, 0, 2, {{4, 0}, {3, 0}, {2, 1}, {1, 1}}},
        {2, 2, 2, 2, {}},
    };
    for (const Case& c : cases) {
        // A fresh canvas per case keeps the ink of one line out of the next comparison.
        QImage image = canvas(8, 8);
        {
            Device device(&image);
            drawLine(device, c.x1, c.y1, c.x2, c.y2);
        }
        EXPECT_EQ(inked(image), c.pixels)
            << "line (" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")";
    }
}

TEST(Graphics, FilledFrameStrokesWithThePenAndFillsWithTheBrush) {
    QImage image = canvas(8, 8);
    {
        Device device(&image);
        selectPen(device, 1, 0, 0, 0);
        selectBrush(device, 128, 128, 128);
        drawFilledFrame(device, 1, 1, 6, 6);
    }
    EXPECT_EQ(image.pixel(1, 1), black);
    EXPECT_EQ(image.pixel(5, 5), black);
    EXPECT_EQ(image.pixel(3, 3), qRgb(128, 128, 128));
    EXPECT_EQ(image.pixel(6, 6), white);
    // Corner 1 and limit 6 give an outline in rows and columns 1 to 5, five pixels each way.
    EXPECT_EQ(inkBounds(image), QRect(1, 1, 5, 5));

    // Without a pen only the inside of the outline's right and bottom edge is filled.
    QImage unstroked = canvas(8, 8);
    {
        Device device(&unstroked);
        // Set on the painter directly, and after the device exists, to get the state without a
        // pen.
        device.painter.setPen(Qt::NoPen);
        // This first fill uses the brush the device starts with. The bounds are taken after both
        // calls, so any ink it left beyond the black fill would show up as well.
        drawFilledFrame(device, 1, 1, 6, 6);
        selectBrush(device, 0, 0, 0);
        drawFilledFrame(device, 1, 1, 6, 6);
    }
    EXPECT_EQ(inkBounds(unstroked), QRect(1, 1, 4, 4));
}

TEST(Graphics, EllipseUsesTheShortDegreeFactorAndTruncates) {
    // a = b = 10, angle 0: starts at (cx, cy + 10) and ends at (cx, cy + 9), a point the
    // last line leaves out, so the curve stays open there.
    QImage circle = canvas(40, 40);
    {
        Device device(&circle);
        drawEllipse(device, 0, 20, 20, 10, 10);
    }
    EXPECT_EQ(circle.pixel(20, 30), black) << "start";
    EXPECT_EQ(circle.pixel(20, 29), white) << "end point, not drawn";
    // Ten degrees short of the full turn the offsets are about 10 * 0.174 = 1.74 and 10 * 0.985 =
    // 9.85. Cut to 1 and 9 they give (21,29), where rounding would give (22,30).
    EXPECT_EQ(circle.pixel(21, 29), black) << "the point at 350 degrees";

    // Angle 0 puts the axis a along y and b along x, angle 90 the other way round; the
    // short factor and truncation decide each extreme pixel.
    struct Case {
        double angle, a, b;
        QRect bounds;  // relative to the centre
    };
    // Offsets are cut towards zero before the centre is added. With angle 0, an extreme just under
    // 5 becomes 4 on both sides, and one just above -15 becomes -14, while the exact starting
    // offset of 15 is kept.
    const Case cases[] = {
        {0, 15, 5, QRect(QPoint(-4, -14), QPoint(4, 15))},
        {90, 15, 5, QRect(QPoint(-14, -5), QPoint(14, 5))},
    };
    for (const Case& c : cases) {
        QImage image = canvas(60, 60);
        {
            Device device(&image);
            drawEllipse(device, c.angle, 30, 30, c.a, c.b);
        }
        // Moving the ink by minus the centre makes it comparable with the relative bounds in the
        // table.
        EXPECT_EQ(inkBounds(image).translated(-30, -30), c.bounds)
            << "angle " << c.angle << " a " << c.a << " b " << c.b;
    }
}

TEST(Graphics, FilledEllipseFillsInsideItsOutlineWithTheBrush) {
    QImage disc = canvas(40, 40);
    {
        Device device(&disc);
        selectPen(device, 1, 0, 0, 0);
        selectBrush(device, 255, 0, 0);
        drawFilledEllipse(device, 0, 20, 20, 10, 10);
    }
    EXPECT_EQ(disc.pixel(20, 20), qRgb(255, 0, 0)) << "centre filled with the brush";
    EXPECT_EQ(disc.pixel(20, 30), black) << "outline in the pen";
    EXPECT_EQ(disc.pixel(20, 32), white) << "nothing outside";
    // The same lopsided outline as the unfilled circle: offsets reach 9 on three sides, 20 - 9 =
    // 11 and 20 + 9 = 29, but the exact start reaches 30 at the bottom.
    EXPECT_EQ(inkBounds(disc), QRect(QPoint(11, 11), QPoint(29, 30)));
}

TEST(Graphics, TextIsPlacedByItsTopLeftCornerInTheSelectedColours) {
    createFonts();
    QImage image = canvas(80, 40);
    QSize extent;
    {
        Device device(&image);
        // After the font number come the transparency flag, the background colour and then the
        // text colour: here red text with the background left unpainted.
        selectFont(device, 4, true, 0, 0, 0, 255, 0, 0);
        extent = measureText(device, QStringLiteral("Hg"));
        drawText(device, 10, 10, QStringLiteral("Hg"));
    }
    QRect ink = inkBounds(image);
    EXPECT_GE(ink.top(), 10);
    // The cell begins at row 10, so its last row is 10 + height - 1 and the comparison has to be
    // strict.
    EXPECT_LT(ink.bottom(), 10 + extent.height());
    EXPECT_GE(ink.left(), 10);
    EXPECT_EQ(extent.height(), QFontMetrics(uiFont(4)).height());
    // Smoothed glyph edges mix red with white, so one pixel of pure red is enough to prove the
    // text colour.
    bool red = false;
    for (auto [x, y] : inked(image))
        red = red || image.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_TRUE(red);

    // An opaque background fills the whole text cell.
    QImage opaque = canvas(80, 40);
    {
        Device device(&opaque);
        selectFont(device, 4, false, 0, 0, 255, 255, 255, 255);
        drawText(device, 10, 10, QStringLiteral("Hg"));
    }
    EXPECT_EQ(opaque.pixel(10, 10), qRgb(0, 0, 255));
    EXPECT_EQ(opaque.pixel(10 + extent.width() - 1, 10 + extent.height() - 1), qRgb(0, 0, 255));
    // The extent measured above still applies because both devices use font 4. The cell ends one
    // column before 10 + width, so this pixel stays white.
    EXPECT_EQ(opaque.pixel(10 + extent.width(), 10), white);
}

// Texts are shaped once and their glyphs kept; what they write, and the extent they
// measure, must be QPainter's own, in each font, twice over, with accents, a second
// script, a tab, on an opaque background and in a font sized in points.
TEST(Graphics, TextWritesWhatQPainterWrites) {
    createFonts();
    QFont points(QStringLiteral("DejaVu Sans"));
    points.setPointSize(11);
    const QString texts[] = {QStringLiteral("T:"), QStringLiteral("23.45"),
                             QStringLiteral("gràfica de règim àèéíòóú ñ"), QStringLiteral("Ω αβγ"),
                             QStringLiteral("a\tb")};
    // The loop runs one past the last font number on purpose: that extra round takes the font
    // sized in points and never asks uiFont for it.
    for (int font = 0; font <= fontCount; ++font)
        for (const QString& text : texts)
            for (bool transparent : {true, false}) {
                const QFont& face = font < fontCount ? uiFont(font) : points;
                QImage ours = canvas(700, 80), theirs = canvas(700, 80);
                QSize extent;
                {
                    Device device(&ours);
                    selectFont(device, 0, transparent, 0, 0, 255, 0, 100, 0);
                    // selectFont sets the colours and the background mode; the face is then
                    // replaced on the painter, so measuring and drawing must follow the painter's
                    // current font, not the number selected before.
                    device.painter.setFont(face);
                    // The second pass repeats the text 300 pixels further right, so that drawing
                    // from kept glyphs is compared as well as the first shaping.
                    for (int pass = 0; pass < 2; ++pass) {
                        extent = measureText(device, text);
                        drawText(device, 5 + 300 * pass, 7, text);
                    }
                }
                QFontMetrics metrics(face);
                {
                    QPainter painter(&theirs);
                    painter.setFont(face);
                    for (int pass = 0; pass < 2; ++pass) {
                        if (!transparent)
                            painter.fillRect(5 + 300 * pass, 7, metrics.horizontalAdvance(text),
                                             metrics.height(), QColor(0, 0, 255));
                        painter.setPen(QColor(0, 100, 0));
                        // QPainter places text by its baseline, while drawText takes the top of
                        // the cell, hence the added ascent.
                        painter.drawText(5 + 300 * pass, 7 + metrics.ascent(), text);
                    }
                }
                EXPECT_EQ(extent, QSize(metrics.horizontalAdvance(text), metrics.height()))
                    << "font " << font << ": " << text.toStdString();
                EXPECT_TRUE(ours == theirs) << "font " << font << ": " << text.toStdString()
                                            << (transparent ? "" : " on its background");
            }
}

// Thin lines go straight into the pixels where QPainter would only set them; where the
// painter clips, blends or transforms, QPainter draws them.
TEST(Graphics, ThinLinesWriteWhatThePainterWouldPointByPoint) {
    // The list includes a repeated point, which makes a segment of no length, and points beyond
    // the left and right edges of the 64 by 48 image.
    const QPoint points[] = {{3, 3}, {40, 9}, {41, 30}, {12, 31}, {12, 31}, {-5, 20}, {70, 44}};
    auto draw = [&points](QImage& image, void (*setUp)(QPainter&)) {
        Device device(&image);
        if (setUp) setUp(device.painter);
        selectPen(device, 1, 200, 30, 90);
        drawPolyline(device, points, static_cast<int>(std::size(points)));
        // Row 47 is the last of the image, and the line after it runs from right to left, so the
        // edge and the reverse direction are covered too.
        drawLine(device, 0, 47, 60, 47);
        drawLine(device, 59, 46, 2, 46);
    };
    QImage direct = canvas(64, 48);
    draw(direct, nullptr);
    // The same through QPainter's own path, which a clip that covers everything forces;
    // the line that starts left of the image is cut at its edge alike.
    QImage painted = canvas(64, 48);
    draw(painted, [](QPainter& painter) { painter.setClipRect(0, 0, 64, 48); });
    EXPECT_TRUE(direct == painted);
    // Rules out that the two pictures agree merely because both are blank.
    EXPECT_EQ(direct.pixel(3, 3), qRgb(200, 30, 90));

    // A clip is kept: nothing is drawn outside it.
    QImage clipped = canvas(64, 48);
    draw(clipped, [](QPainter& painter) { painter.setClipRect(0, 0, 20, 48); });
    for (auto [x, y] : inked(clipped))
        EXPECT_LT(x, 20) << x << "," << y;
    // Without this check the loop above would pass on an empty picture.
    EXPECT_FALSE(inked(clipped).empty());
}

// A surface takes buffer copies row by row and knows where they made it opaque, which is
// where its window paints no background: only where the copy reached, never beyond
// buffer 0's edge.
TEST(Graphics, SurfaceCopiesFromTheBufferAndIsOpaqueWhereTheyReached) {
    ASSERT_TRUE(createBuffer(0, 64, 32));
    offscreenBuffer(0).setPixel(60, 30, qRgb(1, 2, 3));
    PictureSurface surface(nullptr);
    surface.copyFromBuffer(5, 6, 10, 10, 55, 25);  // reaches 4 columns, 2 rows past the edge
    const QImage& drawn = surface.image(20, 20);
    // Source pixel (60,30) lies 5 columns and 5 rows into the copied area, so it lands 5 further
    // than the target corner (5,6).
    EXPECT_EQ(drawn.pixel(5 + 5, 6 + 5), qRgb(1, 2, 3));
    // From column 55 a buffer 64 wide has 64 - 55 = 9 columns left, and from row 25 one 32 high
    // has 7 rows.
    EXPECT_EQ(surface.opaqueArea(), QRegion(5, 6, 9, 7));
    EXPECT_EQ(qAlpha(drawn.pixel(5 + 9, 6)), 0) << "past the buffer nothing is copied";
    surface.clear();
    EXPECT_TRUE(surface.opaqueArea().isEmpty());
    deleteBuffer(0);
}

// A view that notes what it was asked to repaint.
class RecordingView : public PictureView {
  public:
    QRegion painted;

  protected:
    void paintEvent(QPaintEvent* event) override {
        // Regions add up over several paint events, so a test must empty the record before the
        // step it wants to observe. The base class still paints afterwards.
        painted += event->region();
        PictureView::paintEvent(event);
    }
};

// A copy writes and repaints only the rows that differ from what the window shows: the
// same picture again repaints nothing, a changed line only its rows.
TEST(Graphics, SurfaceRepaintsOnlyTheRowsThatACopyChanged) {
    ASSERT_TRUE(createBuffer(0, 64, 32));
    offscreenBuffer(0).fill(qRgb(255, 255, 255));
    RecordingView view;
    view.resize(64, 32);
    view.show();
    view.surface().copyFromBuffer(0, 0, 64, 32, 0, 0);
    // Handles the first showing and the first copy, whose repaints are then discarded, so that
    // later regions come from the later copies alone.
    QApplication::processEvents();
    view.painted = QRegion();

    view.surface().copyFromBuffer(0, 0, 64, 32, 0, 0);
    // Qt delivers repaint requests through the event loop; without this the record would be empty
    // whatever the copy had done.
    QApplication::processEvents();
    EXPECT_TRUE(view.painted.isEmpty()) << "the same picture again";

    for (int x = 10; x < 20; ++x) {
        offscreenBuffer(0).setPixel(x, 7, qRgb(0, 0, 0));
        offscreenBuffer(0).setPixel(x, 8, qRgb(0, 0, 0));
        offscreenBuffer(0).setPixel(x, 20, qRgb(0, 0, 0));
    }
    view.surface().copyFromBuffer(0, 0, 64, 32, 0, 0);
    QApplication::processEvents();
    // Ten pixels changed in rows 7, 8 and 20, yet the rows are repainted over their full width of
    // 64: one band of two rows and one of a single row.
    EXPECT_EQ(view.painted, QRegion(0, 7, 64, 2) + QRegion(0, 20, 64, 1));
    EXPECT_EQ(view.surface().image(64, 32).pixel(15, 20), qRgb(0, 0, 0));
    EXPECT_EQ(view.surface().opaqueArea(), QRegion(0, 0, 64, 32));
    deleteBuffer(0);
}

TEST(Graphics, FontsHaveTheirFacesAndPixelHeights) {
    createFonts();
    const struct {
        int height;
        const char* family;
    } expected[fontCount] = {
        {50, "DejaVu Sans"}, {20, "DejaVu Sans"}, {14, "Liberation Sans"}, {12, "DejaVu Sans"},
        {16, "DejaVu Sans"}, {24, "DejaVu Sans"}, {20, "DejaVu Sans"},
    };
    for (int i = 0; i < fontCount; ++i) {
        // QFontInfo describes the font Qt really matched, not the one requested, so a substituted
        // face fails here.
        QFontInfo info(uiFont(i));
        EXPECT_EQ(info.family().toStdString(), expected[i].family) << "font " << i;
        EXPECT_EQ(info.pixelSize(), expected[i].height) << "font " << i;
        EXPECT_FALSE(info.bold()) << "font " << i;
    }
}

TEST(Graphics, EveryBitmapOfTheSlotTableLoadsAtItsSize) {
    const struct {
        int slot;
        const char* name;
        int width, height;
    } table[] = {
        {0, "INIT", 400, 350},        {3, "TERMOMETRO", 100, 20},    {7, "CONSUMO", 100, 20},
        {8, "ENVIRONAREA", 397, 365}, {9, "PROYECCION", 360, 93},    {10, "B_CADUC", 63, 53},
        {11, "B_CLS", 39, 36},        {12, "B_GOMA", 39, 36},        {13, "B_LUPAMAS", 25, 23},
        {14, "B_LUPAMEN", 25, 23},    {15, "B_MOV", 25, 23},         {16, "B_PEN1", 39, 36},
        {17, "B_PEN2", 39, 36},       {18, "B_PEN3", 39, 36},        {19, "B_PEREN", 63, 53},
        {20, "B_SET", 25, 23},        {21, "B_SOLID", 63, 53},       {22, "B_WATER", 63, 53},
        {23, "B_CANDADO", 18, 15},    {24, "MAINBUTTONS", 625, 100},
    };
    loadGraphics();
    // Slot 0 is loaded by a call of its own, and freed again below, while the other slots in the
    // table are expected from loadGraphics.
    loadBitmapSlot(0, "INIT");
    for (const auto& entry : table) {
        const BitmapSlot& slot = bitmapSlots[entry.slot];
        EXPECT_FALSE(slot.bitmap.isNull()) << entry.name;
        EXPECT_EQ(QSize(slot.width, slot.height), QSize(entry.width, entry.height)) << entry.name;
        EXPECT_FALSE(slot.bitmap.hasAlphaChannel()) << entry.name;
    }
    freeBitmapSlot(0);
    EXPECT_TRUE(bitmapSlots[0].bitmap.isNull());
}

TEST(Graphics, MissingBitmapLeavesTheSlotEmptyAndDrawsNothing) {
    EXPECT_FALSE(loadBitmapSlot(5, "NO_SUCH_BITMAP"));
    EXPECT_TRUE(bitmapSlots[5].bitmap.isNull());
    QImage image = canvas(10, 10);
    {
        Device device(&image);
        drawBitmap(5, device, 0, 0, 10, 10, 0, 0);
        // Both ways of drawing must cope with an empty slot, the stretching one included.
        stretchBitmap(5, device, 0, 0, 10, 10, 0, 0, 5, 5);
    }
    EXPECT_TRUE(inked(image).empty());
}

TEST(Graphics, BitmapCopiesTakeTheSourceRectangle) {
    loadBitmapSlot(3, "TERMOMETRO");
    const QImage& thermometer = bitmapSlots[3].bitmap;
    QImage image = canvas(20, 20);
    {
        Device device(&image);
        drawBitmap(3, device, 2, 3, 5, 4, 90, 10);
        stretchBitmap(3, device, 10, 10, 4, 4, 0, 0, 1, 1);
    }
    EXPECT_EQ(image.pixel(2, 3), thermometer.pixel(90, 10));
    // The far corner of the 5 by 4 copy: target (2 + 4, 3 + 3) comes from source (90 + 4, 10 + 3).
    // Column 7 is the first one beyond it.
    EXPECT_EQ(image.pixel(6, 6), thermometer.pixel(94, 13));
    EXPECT_EQ(image.pixel(7, 3), white);
    // One source pixel stretched to 4 by 4 fills columns and rows 10 to 13, so the last of them
    // has its colour.
    EXPECT_EQ(image.pixel(13, 13), thermometer.pixel(0, 0));
}

TEST(Graphics, BufferZeroIsTheSharedCanvas) {
    ASSERT_TRUE(createBuffer(0, bufferWidth, bufferHeight));
    EXPECT_EQ(offscreenBuffer(0).size(), QSize(1280, 1024));
    EXPECT_EQ(offscreenBuffer(0).format(), QImage::Format_RGB32);
    offscreenBuffer(0).setPixel(100, 50, qRgb(1, 2, 3));
    QImage image = canvas(4, 4);
    {
        Device device(&image);
        copyBuffer(device, 0, 1, 1, 2, 2, 100, 50);
    }
    EXPECT_EQ(image.pixel(1, 1), qRgb(1, 2, 3));
    EXPECT_EQ(image.pixel(0, 0), white);
    deleteBuffer(0);
    EXPECT_TRUE(offscreenBuffer(0).isNull());
    // An index one past the last buffer gives a null image, just as a deleted buffer does.
    EXPECT_TRUE(offscreenBuffer(bufferCount).isNull());
}

TEST(Graphics, CursorTableHoldsTheArrowAndTwentyTwoOwnCursors) {
    // A value other than 0 beforehand, so that the last check proves loadCursors resets it.
    toolCursor = 7;
    loadCursors();
    EXPECT_EQ(cursorTable[0].shape(), Qt::ArrowCursor);
    for (int i = 1; i < cursorCount; ++i) {
        EXPECT_EQ(cursorTable[i].shape(), Qt::BitmapCursor) << "cursor " << i;
        EXPECT_EQ(cursorTable[i].pixmap().size(), QSize(32, 32)) << "cursor " << i;
    }
    EXPECT_EQ(toolCursor, 0);
}

}  // namespace
