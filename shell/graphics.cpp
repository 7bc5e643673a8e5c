// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/graphics.h"

#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <new>

BitmapSlot bitmapSlots[bitmapSlotCount];
QCursor cursorTable[cursorCount];
int toolCursor = 0;

namespace {

QImage buffers[bufferCount];
QFont fonts[fontCount];

// Slots filled at start-up; slot 0 (the splash) and 4 to 6 are not among them.
constexpr struct {
    int slot;
    const char* name;
} startupBitmaps[] = {
    {1, "LOCMAP_A"},     {2, "LOCHOUSE"}, {3, "TERMOMETRO"}, {7, "CONSUMO"},  {8, "ENVIRONAREA"},
    {9, "PROYECCION"},   {10, "B_CADUC"}, {11, "B_CLS"},     {12, "B_GOMA"},  {13, "B_LUPAMAS"},
    {14, "B_LUPAMEN"},   {15, "B_MOV"},   {16, "B_PEN1"},    {17, "B_PEN2"},  {18, "B_PEN3"},
    {19, "B_PEREN"},     {20, "B_SET"},   {21, "B_SOLID"},   {22, "B_WATER"}, {23, "B_CANDADO"},
    {24, "MAINBUTTONS"},
};

// Cursor resources of entries 1..22 with the pixel each one points with.
constexpr struct {
    const char* name;
    int hotX, hotY;
} cursorResources[cursorCount - 1] = {
    {"CUR_NORMAL", 1, 1},  {"CUR_LUPAMAS", 12, 12}, {"CUR_LUPAMEN", 12, 12}, {"CUR_MOV", 15, 15},
    {"CUR_SET", 15, 30},   {"CUR_PEN1", 15, 15},    {"CUR_PEN2", 15, 15},    {"CUR_PEN3", 15, 15},
    {"CUR_GOMA", 15, 15},  {"CUR_HELP", 1, 1},      {"CUR_PEN1B", 15, 15},   {"CUR_PEN2B", 15, 15},
    {"CUR_PEN3B", 15, 15}, {"CUR_PEN1C", 15, 15},   {"CUR_PEN2C", 15, 15},   {"CUR_PEN3C", 15, 15},
    {"CUR_PEN1D", 15, 15}, {"CUR_PEN2D", 15, 15},   {"CUR_PEN3D", 15, 15},   {"CUR_PEN1E", 15, 15},
    {"CUR_PEN2E", 15, 15}, {"CUR_PEN3E", 15, 15},
};

constexpr struct {
    int height;
    const char* face;
} fontTable[fontCount] = {
    {50, "DejaVu Sans"}, {20, "DejaVu Sans"}, {14, "Liberation Sans"}, {12, "DejaVu Sans"},
    {16, "DejaVu Sans"}, {24, "DejaVu Sans"}, {20, "DejaVu Sans"},
};

bool validSlot(int slot) {
    return slot >= 0 && slot < bitmapSlotCount;
}

bool validBuffer(int index) {
    return index >= 0 && index < bufferCount;
}

// A thin solid pen paints exact pixels here; anything else is left to QPainter.
bool thinSolidPen(const QPen& pen) {
    return pen.style() == Qt::SolidLine && pen.width() <= 1;
}

// Bresenham's line from (x1, y1) towards (x2, y2), stopping before the end point as a
// device context's line does, so that joined lines never paint a pixel twice.
template <typename Plot>
void bresenham(int x1, int y1, int x2, int y2, Plot&& plot) {
    int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    int stepX = x1 < x2 ? 1 : -1, stepY = y1 < y2 ? 1 : -1;
    int steps = dx > dy ? dx : dy;
    int error = (dx > dy ? dx : -dy) / 2;
    int x = x1, y = y1;
    for (int i = 0; i < steps; ++i) {
        plot(x, y);
        int e = error;
        if (e > -dx) {
            error -= dy;
            x += stepX;
        }
        if (e < dy) {
            error += dx;
            y += stepY;
        }
    }
}

// The pixels of the device when a thin line may be written into them directly: an
// image of 32-bit pixels drawn without transform, clipping, opacity, antialiasing or any
// mode but painting over, with an opaque pen. QPainter then writes exactly the pen's
// colour into each pixel, at a far higher cost per pixel.
struct DirectPixels {
    uchar* bits = nullptr;
    qsizetype stride = 0;
    int width = 0, height = 0;
    QRgb colour = 0;

    void set(int x, int y) const {
        if (x >= 0 && y >= 0 && x < width && y < height)
            reinterpret_cast<QRgb*>(bits + y * stride)[x] = colour;
    }

    // The pixels bresenham visits; a horizontal run at once, as grids and bands are.
    void line(int x1, int y1, int x2, int y2) const {
        if (y1 != y2) {
            bresenham(x1, y1, x2, y2, [this](int x, int y) { set(x, y); });
            return;
        }
        if (y1 < 0 || y1 >= height || x1 == x2) return;
        int from = x1 < x2 ? x1 : x2 + 1, to = x1 < x2 ? x2 : x1 + 1;
        from = std::max(from, 0);
        to = std::min(to, width);
        auto* row = reinterpret_cast<QRgb*>(bits + y1 * stride);
        if (from < to) std::fill(row + from, row + to, colour);
    }
};

bool directPixels(QPainter& painter, DirectPixels* pixels) {
    QPaintDevice* target = painter.device();
    if (!target || target->devType() != QInternal::Image) return false;
    auto* image = static_cast<QImage*>(target);
    const QImage::Format format = image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        return false;
    // A shared image would be copied by bits(), away from the one the painter draws into.
    if (!image->isDetached() || image->devicePixelRatio() != 1.0 || painter.hasClipping() ||
        painter.transform().type() != QTransform::TxNone || painter.opacity() != 1.0 ||
        painter.testRenderHint(QPainter::Antialiasing) ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    const QColor colour = painter.pen().color();
    if (colour.alpha() != 255) return false;
    pixels->bits = image->bits();
    pixels->stride = image->bytesPerLine();
    pixels->width = image->width();
    pixels->height = image->height();
    pixels->colour = colour.rgb();
    return true;
}

void plotLine(QPainter& painter, int x1, int y1, int x2, int y2) {
    if (x1 == x2 && y1 == y2) return;
    QColor colour = painter.pen().color();
    if (x1 == x2) {
        int top = y1 < y2 ? y1 : y2 + 1;
        painter.fillRect(x1, top, 1, std::abs(y2 - y1), colour);
        return;
    }
    if (y1 == y2) {
        int left = x1 < x2 ? x1 : x2 + 1;
        painter.fillRect(left, y1, std::abs(x2 - x1), 1, colour);
        return;
    }
    // The longest line that fits the largest buffer; longer ones are drawn in parts. Kept
    // between calls (pictures draw on the one UI thread): constructing 2048 points for
    // every line was a quarter of a full redraw.
    constexpr int chunk = 2048;
    static QPoint points[chunk];
    int count = 0;
    bresenham(x1, y1, x2, y2, [&painter, &count](int x, int y) {
        points[count++] = QPoint(x, y);
        if (count == chunk) {
            painter.drawPoints(points, count);
            count = 0;
        }
    });
    painter.drawPoints(points, count);
}

}  // namespace

bool drawable(const QPaintDevice& target) {
    return target.devType() != QInternal::Image || !static_cast<const QImage&>(target).isNull();
}

bool vectorTarget(const QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    if (!engine) return false;
    const QPaintEngine::Type type = engine->type();
    return type == QPaintEngine::SVG || type == QPaintEngine::Pdf || type == QPaintEngine::Picture;
}

Device::Device(QPaintDevice* target) : painter(target) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(0, 0, 0), 1));
    painter.setBrush(QColor(255, 255, 255));
}

bool loadBitmapSlot(int slot, const char* resourceName) {
    if (!validSlot(slot)) return false;
    BitmapSlot& entry = bitmapSlots[slot];
    QImage image(QStringLiteral(":/bitmaps/%1.png").arg(QLatin1String(resourceName)));
    if (image.isNull()) {
        entry.bitmap = QImage();
        return false;
    }
    entry.bitmap = image.convertToFormat(QImage::Format_RGB32);
    entry.width = entry.bitmap.width();
    entry.height = entry.bitmap.height();
    if (entry.width == 0 || entry.height == 0) entry.width = entry.height = 100;
    return true;
}

void freeBitmapSlot(int slot) {
    if (!validSlot(slot)) return;
    bitmapSlots[slot].bitmap = QImage();
}

void loadGraphics() {
    for (const auto& entry : startupBitmaps)
        loadBitmapSlot(entry.slot, entry.name);
}

void drawBitmap(int slot, Device& device, int x, int y, int width, int height, int sourceX,
                int sourceY) {
    if (!validSlot(slot) || bitmapSlots[slot].bitmap.isNull()) return;
    const QRect source(sourceX, sourceY, width, height);
    // An SVG file would hold the whole bitmap and show all of it: it gets the part alone.
    if (vectorTarget(device.painter)) {
        device.painter.drawImage(QPoint(x, y), bitmapSlots[slot].bitmap.copy(source));
        return;
    }
    device.painter.drawImage(QPoint(x, y), bitmapSlots[slot].bitmap, source);
}

void stretchBitmap(int slot, Device& device, int x, int y, int width, int height, int sourceX,
                   int sourceY, int sourceWidth, int sourceHeight) {
    if (!validSlot(slot) || bitmapSlots[slot].bitmap.isNull()) return;
    device.painter.save();
    device.painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect source(sourceX, sourceY, sourceWidth, sourceHeight);
    if (vectorTarget(device.painter))
        device.painter.drawImage(QRect(x, y, width, height), bitmapSlots[slot].bitmap.copy(source));
    else
        device.painter.drawImage(QRect(x, y, width, height), bitmapSlots[slot].bitmap, source);
    device.painter.restore();
}

bool createBuffer(int index, int width, int height) {
    if (!validBuffer(index)) return false;
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) return false;
    image.fill(QColor(255, 255, 255));
    buffers[index] = image;
    return true;
}

void deleteBuffer(int index) {
    if (validBuffer(index)) buffers[index] = QImage();
}

QImage& offscreenBuffer(int index) {
    static QImage none;
    if (!validBuffer(index)) {
        none = QImage();
        return none;
    }
    return buffers[index];
}

void copyBuffer(Device& device, int index, int x, int y, int width, int height, int sourceX,
                int sourceY) {
    if (!validBuffer(index) || buffers[index].isNull()) return;
    device.painter.drawImage(QPoint(x, y), buffers[index], QRect(sourceX, sourceY, width, height));
}

void createFonts() {
    for (int i = 0; i < fontCount; ++i) {
        QFont font(QString::fromLatin1(fontTable[i].face));
        font.setPixelSize(fontTable[i].height);
        font.setWeight(QFont::Normal);
        font.setItalic(false);
        fonts[i] = font;
    }
}

void deleteFonts() {
    for (QFont& font : fonts)
        font = QFont();
}

const QFont& uiFont(int font) {
    static const QFont fallback;
    if (font < 0 || font >= fontCount) return fallback;
    return fonts[font];
}

void selectFont(Device& device, int font, bool transparent, int backR, int backG, int backB,
                int textR, int textG, int textB) {
    device.painter.setFont(uiFont(font));
    device.transparentText = transparent;
    device.backgroundColour = QColor(backR, backG, backB);
    device.textColour = QColor(textR, textG, textB);
}

namespace {

// A text shaped once in a font: its glyphs with the baseline at y = 0 and its extent.
// The pictures write the same labels and many of the same values after every
// calculation, and shaping them again was most of the cost of their text.
struct ShapedText {
    QList<QGlyphRun> runs;
    int width = 0;
    int height = 0;
    int ascent = 0;
    QRect tile;  // its box and its glyphs' pixels with one pixel round them, from (x, y)
};

struct TextKey {
    QFont font;
    QString text;
    bool operator==(const TextKey& other) const { return text == other.text && font == other.font; }
};

size_t qHash(const TextKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.font, key.text);
}

// Texts shaped once and kept: one line in a font of a size in pixels, which draws the same
// on every device. Line breaks and tabs are left to QPainter, which writes them on one
// line its own way, and a size in points to the device's resolution.
bool keptShape(const QFont& font, const QString& text) {
    if (font.pixelSize() <= 0) return false;
    for (QChar c : text)
        if (c.unicode() < 0x20) return false;
    return true;
}

const ShapedText& shapedText(const QFont& font, const QString& text) {
    // Values change with every edit: past this many different texts the cache starts again.
    constexpr qsizetype limit = 4096;
    static QHash<TextKey, ShapedText> cache;
    TextKey key{font, text};
    auto found = cache.constFind(key);
    if (found != cache.cend()) return *found;
    if (cache.size() >= limit) cache.clear();

    ShapedText shaped;
    QFontMetrics metrics(font);
    shaped.width = metrics.horizontalAdvance(text);
    shaped.height = metrics.height();
    shaped.ascent = metrics.ascent();
    shaped.tile = (QRect(0, 0, shaped.width, shaped.height) |
                   metrics.boundingRect(text).translated(0, shaped.ascent))
                      .adjusted(-1, -1, 1, 1);
    {
        QTextLayout layout(text, font);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        option.setTextDirection(Qt::LeftToRight);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (line.isValid()) line.setLineWidth(bufferWidth);
        layout.endLayout();
        const qreal baseline = line.isValid() ? line.y() + line.ascent() : 0.0;
        shaped.runs = layout.glyphRuns();
        for (QGlyphRun& run : shaped.runs) {
            QList<QPointF> positions = run.positions();
            for (QPointF& position : positions)
                position.ry() -= baseline;
            run.setPositions(positions);
        }
    }
    return *cache.insert(key, std::move(shaped));
}

// The pixels a shaped text changes when written over one plain colour, found once by
// writing it on a tile of that colour. Where a text's tile would cover only that colour,
// setting these pixels gives exactly what QPainter's glyph blending gives, at a small part
// of its cost: the values of the pictures come back after every calculation.
struct TextInk {
    std::vector<std::pair<QPoint, QRgb>> pixels;  // from the tile's corner
    bool whole = true;  // false when a glyph reached the tile's edge: drawn then
};

struct InkKey {
    TextKey text;
    QRgb colour, background;
    unsigned hints;
    bool operator==(const InkKey& other) const {
        return colour == other.colour && background == other.background && hints == other.hints &&
               text == other.text;
    }
};

size_t qHash(const InkKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.text, key.colour, key.background, key.hints);
}

const TextInk& textInk(const QFont& font, const QString& text, const ShapedText& shaped,
                       QRgb colour, QRgb background, QPainter::RenderHints hints) {
    constexpr qsizetype limit = 4096;
    static QHash<InkKey, TextInk> cache;
    InkKey key{{font, text}, colour, background, hints.toInt()};
    auto found = cache.constFind(key);
    if (found != cache.cend()) return *found;
    if (cache.size() >= limit) cache.clear();
    QImage tile(shaped.tile.size(), QImage::Format_RGB32);
    tile.fill(background);
    {
        QPainter painter(&tile);
        painter.setRenderHints(hints);
        painter.setFont(font);
        painter.setPen(QColor::fromRgb(colour));
        for (const QGlyphRun& run : shaped.runs)
            painter.drawGlyphRun(QPointF(-shaped.tile.left(), shaped.ascent - shaped.tile.top()),
                                 run);
    }
    TextInk ink;
    for (int y = 0; y < tile.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(tile.constScanLine(y));
        for (int x = 0; x < tile.width(); ++x) {
            if (row[x] == background) continue;
            ink.pixels.push_back({QPoint(x, y), row[x]});
            if (x == 0 || y == 0 || x == tile.width() - 1 || y == tile.height() - 1)
                ink.whole = false;
        }
    }
    return *cache.insert(key, std::move(ink));
}

// Writes the text from its kept ink when the painter writes plain pixels of an image and
// the text's tile falls on one colour there; false when it must be drawn.
bool writeKeptInk(QPainter& painter, const QFont& font, const QString& text,
                  const ShapedText& shaped, int x, int y, const QColor& colour) {
    DirectPixels pixels;
    if (colour.alpha() != 255 || shaped.width <= 0 || !directPixels(painter, &pixels) ||
        static_cast<const QImage*>(painter.device())->format() != QImage::Format_RGB32)
        return false;
    const QRect tile = shaped.tile.translated(x, y);
    if (!QRect(0, 0, pixels.width, pixels.height).contains(tile)) return false;
    const auto rowAt = [&pixels](int row) {
        return reinterpret_cast<QRgb*>(pixels.bits + row * pixels.stride);
    };
    const QRgb background = rowAt(tile.top())[tile.left()];
    for (int row = tile.top(); row <= tile.bottom(); ++row) {
        const QRgb* line = rowAt(row);
        for (int column = tile.left(); column <= tile.right(); ++column)
            if (line[column] != background) return false;
    }
    const TextInk& ink =
        textInk(font, text, shaped, colour.rgb(), background, painter.renderHints());
    if (!ink.whole) return false;
    for (const auto& [at, value] : ink.pixels)
        rowAt(tile.top() + at.y())[tile.left() + at.x()] = value;
    return true;
}

}  // namespace

QSize measureText(Device& device, const QString& text) {
    const QFont& font = device.painter.font();
    if (keptShape(font, text)) {
        const ShapedText& shaped = shapedText(font, text);
        return QSize(shaped.width, shaped.height);
    }
    QFontMetrics metrics(font);
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

void drawText(Device& device, int x, int y, const QString& text) {
    QPainter& painter = device.painter;
    const QFont& font = painter.font();
    const QPen pen = painter.pen();
    // Shaped glyphs reach a vector file as outlines; there the text goes as text.
    if (keptShape(font, text) && !vectorTarget(painter)) {
        const ShapedText& shaped = shapedText(font, text);
        if (!device.transparentText)
            painter.fillRect(x, y, shaped.width, shaped.height, device.backgroundColour);
        if (writeKeptInk(painter, font, text, shaped, x, y, device.textColour)) return;
        painter.setPen(device.textColour);
        for (const QGlyphRun& run : shaped.runs)
            painter.drawGlyphRun(QPointF(x, y + shaped.ascent), run);
    } else {
        const QFontMetrics metrics(font);
        if (!device.transparentText)
            painter.fillRect(x, y, metrics.horizontalAdvance(text), metrics.height(),
                             device.backgroundColour);
        painter.setPen(device.textColour);
        painter.drawText(x, y + metrics.ascent(), text);
    }
    painter.setPen(pen);
}

void selectPen(Device& device, int width, int r, int g, int b) {
    device.painter.setPen(QPen(QColor(r, g, b), width));
}

void selectBrush(Device& device, int r, int g, int b) {
    device.painter.setBrush(QColor(r, g, b));
}

void drawLine(Device& device, int x1, int y1, int x2, int y2) {
    const QPoint points[2] = {{x1, y1}, {x2, y2}};
    drawPolyline(device, points, 2);
}

void drawPolyline(Device& device, const QPoint* points, int count) {
    QPainter& painter = device.painter;
    const QPen& pen = painter.pen();
    if (pen.style() == Qt::NoPen || count < 2) return;
    if (vectorTarget(painter)) {
        // Through the middle of the pixels the raster line paints, end point left out.
        QPolygonF line;
        line.reserve(count);
        for (int i = 0; i < count; ++i)
            line << QPointF(points[i]) + QPointF(0.5, 0.5);
        const QPen kept = pen;
        QPen flat = kept;
        flat.setCapStyle(Qt::FlatCap);
        painter.setPen(flat);
        painter.drawPolyline(line);
        painter.setPen(kept);
        return;
    }
    if (!thinSolidPen(pen)) {
        for (int i = 1; i < count; ++i)
            painter.drawLine(points[i - 1], points[i]);
        return;
    }
    DirectPixels pixels;
    if (directPixels(painter, &pixels)) {
        for (int i = 1; i < count; ++i)
            pixels.line(points[i - 1].x(), points[i - 1].y(), points[i].x(), points[i].y());
        return;
    }
    for (int i = 1; i < count; ++i)
        plotLine(painter, points[i - 1].x(), points[i - 1].y(), points[i].x(), points[i].y());
}

void drawFrame(Device& device, int x, int y, int right, int bottom) {
    const QPoint outline[5] = {
        {x, y}, {right - 1, y}, {right - 1, bottom - 1}, {x, bottom - 1}, {x, y}};
    drawPolyline(device, outline, 5);
}

void drawFilledFrame(Device& device, int x, int y, int right, int bottom) {
    QPainter& painter = device.painter;
    if (painter.brush().style() != Qt::NoBrush) {
        // Without a pen the fill alone stays inside the outline's right and bottom edge.
        bool pen = painter.pen().style() != Qt::NoPen;
        int width = right - x - (pen ? 0 : 1), height = bottom - y - (pen ? 0 : 1);
        if (width > 0 && height > 0) painter.fillRect(x, y, width, height, painter.brush());
    }
    drawFrame(device, x, y, right, bottom);
}

namespace {

void ellipsePoints(QPoint (&points)[37], double angle, int centreX, int centreY, double a,
                   double b) {
    // The program's own degree factor, 3.1415 / 180: a full turn falls slightly short.
    constexpr double degree = 0.01745277777777778;
    double turn = angle * degree;
    for (int i = 0; i < 37; ++i) {
        double t = (i * 10) * degree;
        double x = a * std::cos(t) * std::sin(turn) - b * std::sin(t) * std::cos(turn);
        double y = a * std::cos(t) * std::cos(turn) + b * std::sin(t) * std::sin(turn);
        points[i] = QPoint(centreX + static_cast<int>(std::trunc(x)),
                           centreY + static_cast<int>(std::trunc(y)));
    }
}

}  // namespace

void drawEllipse(Device& device, double angle, int centreX, int centreY, double a, double b) {
    QPoint points[37];
    ellipsePoints(points, angle, centreX, centreY, a, b);
    drawPolyline(device, points, 37);
}

void drawFilledEllipse(Device& device, double angle, int centreX, int centreY, double a, double b) {
    QPoint points[37];
    ellipsePoints(points, angle, centreX, centreY, a, b);
    QPainter& painter = device.painter;
    if (painter.brush().style() != Qt::NoBrush) {
        QPen pen = painter.pen();
        painter.setPen(Qt::NoPen);
        painter.drawPolygon(points, 37);
        painter.setPen(pen);
    }
    drawPolyline(device, points, 37);
}

void loadCursors() {
    cursorTable[0] = QCursor(Qt::ArrowCursor);
    for (int i = 1; i < cursorCount; ++i) {
        const auto& resource = cursorResources[i - 1];
        QPixmap pixmap(QStringLiteral(":/cursors/%1.png").arg(QLatin1String(resource.name)));
        cursorTable[i] = pixmap.isNull() ? QCursor(Qt::ArrowCursor)
                                         : QCursor(pixmap, resource.hotX, resource.hotY);
    }
    toolCursor = 0;
}
