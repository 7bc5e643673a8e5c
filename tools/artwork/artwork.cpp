// SPDX-License-Identifier: GPL-3.0-or-later
// zenthara-artwork: draws the program's bitmaps, cursors and icon and writes them as PNG
// files, so the artwork can be made again from this source at the sizes the graphics
// module expects.
//
//   zenthara-artwork RESOURCES_FOLDER
//
// writes RESOURCES_FOLDER/bitmaps/*.png, cursors/*.png and icons/*.png.

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

// Paints each picture from fixed coordinates and colours, so a run needs no source images.
// Functions that return a QImage create a canvas, draw on it and hand it to main, which passes it
// to save under its file name. The pictogram helpers draw on a painter they are given and mostly
// leave their own pen and brush set, so callers choose theirs again before the next shape. Later
// shapes cover earlier ones, which makes the order of drawing part of the picture. The shared
// state is outputFolder, which main must set before the first save, and failures, which save
// raises and main turns into the exit code.
QString outputFolder;
// A file that cannot be written is counted and the run goes on, so one bad path does not keep the
// other pictures from being made.
int failures = 0;

const QColor mainGrey(128, 128, 128);
// Shared by the map pin, the splash and the icon, so a change here recolours all three.
const QColor accent(255, 144, 0);
const QColor ink(38, 44, 52);
const QColor buttonFace(226, 224, 218);

void save(const QImage& image, const QString& folder, const QString& name) {
    QDir().mkpath(outputFolder + "/" + folder);
    QString path = outputFolder + "/" + folder + "/" + name + ".png";
    // The format follows from the .png suffix. A folder that could not be made also ends up here,
    // because the image then has nowhere to go, so this one check reports both cases.
    if (!image.save(path)) {
        std::fprintf(stderr, "zenthara-artwork: cannot write %s\n", qPrintable(path));
        ++failures;
    }
}

// Bitmaps are stored without alpha (24 bits per pixel).
QImage opaque(int width, int height, QColor fill) {
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage holds uninitialised memory, so the fill is needed even where a later gradient
    // covers everything.
    image.fill(fill);
    return image;
}

QImage transparent(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    // Without this the pixels a cursor leaves untouched would hold random colour and alpha instead
    // of being see-through.
    image.fill(Qt::transparent);
    return image;
}

void smooth(QPainter& p) {
    // Render hints belong to one painter, so each drawing that wants soft edges has to call this
    // on its own painter.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
}

QFont font(const char* face, int pixels, bool bold = false) {
    QFont f(QString::fromLatin1(face));
    // A size in pixels keeps the lettering the same whatever resolution the screen reports; a size
    // in points would vary with it.
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// ---- pictograms shared by the main buttons, the icon and the splash ----

// A map pin whose tip is at (x, y), of the given height.
void pin(QPainter& p, double x, double y, double height, QColor fill, QColor hole) {
    double r = height * 0.36;
    // The head is a circle of radius r whose top lies exactly height above the tip. For a height
    // of 26, r is 9.36 and the centre sits 16.64 above y.
    double cy = y - height + r;
    QPainterPath path;
    path.moveTo(x, y);
    path.cubicTo(x - r * 0.35, y - height * 0.35, x - r, cy + r * 0.55, x - r, cy);
    // The arc starts where the first curve ended, at the left of the head. Qt counts angles
    // anticlockwise, so the negative sweep runs clockwise over the top to the right side; +180
    // would pass underneath and cut the head off.
    path.arcTo(QRectF(x - r, cy - r, 2 * r, 2 * r), 180, -180);
    path.cubicTo(x + r, cy + r * 0.55, x + r * 0.35, y - height * 0.35, x, y);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
    // The hole is a disc painted on top, not an opening, so the caller has to pick a colour that
    // suits the background.
    p.setBrush(hole);
    p.drawEllipse(QPointF(x, cy), r * 0.42, r * 0.42);
}

void broadleafTree(QPainter& p, double x, double ground, double height, QColor crown,
                   QColor trunk) {
    p.setPen(Qt::NoPen);
    p.setBrush(trunk);
    // The trunk is drawn before the crown and reaches up into it, 0.45 of the height against a
    // crown that comes down to about 0.3, so no gap can show between them.
    p.drawRect(QRectF(x - height * 0.06, ground - height * 0.45, height * 0.12, height * 0.45));
    p.setBrush(crown);
    double r = height * 0.3;
    p.drawEllipse(QPointF(x, ground - height + r), r, r);
    p.drawEllipse(QPointF(x - r * 0.7, ground - height + r * 1.6), r * 0.75, r * 0.75);
    p.drawEllipse(QPointF(x + r * 0.7, ground - height + r * 1.6), r * 0.75, r * 0.75);
}

void conifer(QPainter& p, double x, double ground, double height, QColor crown, QColor trunk) {
    p.setPen(Qt::NoPen);
    p.setBrush(trunk);
    p.drawRect(QRectF(x - height * 0.05, ground - height * 0.2, height * 0.1, height * 0.2));
    p.setBrush(crown);
    for (int tier = 0; tier < 3; ++tier) {
        // Each tier starts 0.22 of the height below the last but is 0.42 tall, so neighbours
        // overlap by 0.2. With height 42 the lowest runs from 23.52 to 5.88 above the ground, 12.6
        // to each side, and hides the top of the 8.4 high trunk.
        double top = ground - height + tier * height * 0.22;
        double bottom = top + height * 0.42;
        double half = height * (0.16 + tier * 0.07);
        QPolygonF triangle;
        triangle << QPointF(x, top) << QPointF(x + half, bottom) << QPointF(x - half, bottom);
        p.drawPolygon(triangle);
    }
}

// A house front with a pitched roof: base centre at (x, ground), width w.
void house(QPainter& p, double x, double ground, double w, QColor wall, QColor roof,
           QColor window) {
    double h = w * 0.62;
    p.setPen(Qt::NoPen);
    p.setBrush(wall);
    p.drawRect(QRectF(x - w / 2, ground - h, w, h));
    QPolygonF top;
    // The eaves stick out 0.12 w beyond each wall, and the roof starts 1 below the top of the wall
    // so that no background shines through the softened seam. A house with w 22 has walls 13.64
    // high and its ridge 22.88 above the ground.
    top << QPointF(x - w * 0.62, ground - h + 1) << QPointF(x, ground - h - w * 0.42)
        << QPointF(x + w * 0.62, ground - h + 1);
    p.setBrush(roof);
    p.drawPolygon(top);
    p.setBrush(window);
    double s = w * 0.18;
    p.drawRect(QRectF(x - w * 0.32, ground - h * 0.72, s, s));
    p.drawRect(QRectF(x + w * 0.14, ground - h * 0.72, s, s));
    p.drawRect(QRectF(x - s * 0.55, ground - h * 0.52, s * 1.1, h * 0.52));
}

// ---- the five main buttons ----

void mainButtonTile(QPainter& p, QRectF cell, bool highlighted) {
    // The half values put the one-pixel border on pixel centres, which keeps its straight sides
    // sharp. A cell of 125 x 50 gives a tile of 112 x 43, with the grey of the canvas showing
    // around it.
    QRectF tile = cell.adjusted(6.5, 3.5, -6.5, -3.5);
    QLinearGradient face(tile.topLeft(), tile.bottomLeft());
    if (highlighted) {
        face.setColorAt(0, QColor(255, 190, 80));
        face.setColorAt(1, QColor(226, 112, 0));
    } else {
        face.setColorAt(0, QColor(78, 86, 98));
        face.setColorAt(1, QColor(44, 50, 58));
    }
    p.setPen(QPen(highlighted ? QColor(255, 230, 170) : QColor(150, 158, 170), 1));
    p.setBrush(face);
    p.drawRoundedRect(tile, 9, 9);
    // A soft light along the upper edge.
    QLinearGradient gloss(tile.topLeft(), QPointF(tile.left(), tile.center().y()));
    gloss.setColorAt(0, QColor(255, 255, 255, highlighted ? 90 : 45));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    p.drawRoundedRect(tile.adjusted(1, 1, -1, -tile.height() / 2), 8, 8);
}

void locationPictogram(QPainter& p, QPointF c, QColor line, QColor fill) {
    // A folded map under a pin.
    QPolygonF map;
    // The points follow the upper edge from left to right and the lower edge back, so the outline
    // never crosses itself. Each lower point is 16 below its upper one, and the two fold lines
    // drawn next join the inner pairs.
    map << QPointF(c.x() - 26, c.y() + 4) << QPointF(c.x() - 9, c.y() - 1)
        << QPointF(c.x() + 9, c.y() + 4) << QPointF(c.x() + 26, c.y() - 1)
        << QPointF(c.x() + 26, c.y() + 15) << QPointF(c.x() + 9, c.y() + 20)
        << QPointF(c.x() - 9, c.y() + 15) << QPointF(c.x() - 26, c.y() + 20);
    p.setPen(QPen(line, 1.6));
    p.setBrush(fill);
    p.drawPolygon(map);
    p.drawLine(QPointF(c.x() - 9, c.y() - 1), QPointF(c.x() - 9, c.y() + 15));
    p.drawLine(QPointF(c.x() + 9, c.y() + 4), QPointF(c.x() + 9, c.y() + 20));
    // Drawn last, with its tip inside the map, so that the pin stands on the paper.
    pin(p, c.x() + 1, c.y() + 10, 26, accent, QColor(255, 245, 225));
}

void environmentPictogram(QPainter& p, QPointF c, QColor line) {
    p.setPen(QPen(line, 2));
    // The ground line comes first because the three figures switch the pen off and must cover it
    // where they stand. All of them take the same base, c.y + 17, and have to move together with
    // this line.
    p.drawLine(QPointF(c.x() - 34, c.y() + 17), QPointF(c.x() + 34, c.y() + 17));
    conifer(p, c.x() - 22, c.y() + 17, 32, QColor(70, 170, 100), QColor(120, 84, 50));
    house(p, c.x() + 1, c.y() + 17, 22, QColor(236, 232, 222), QColor(200, 80, 50),
          QColor(90, 130, 180));
    broadleafTree(p, c.x() + 24, c.y() + 17, 30, QColor(140, 200, 80), QColor(120, 84, 50));
}

void shapePictogram(QPainter& p, QPointF c) {
    // An isometric block with three shaded faces.
    QPointF top(c.x(), c.y() - 15), left(c.x() - 21, c.y() - 5), right(c.x() + 21, c.y() - 5),
        front(c.x(), c.y() + 5);
    // Added to an upper corner this gives the lower one, so the height of the block is set here
    // alone. The faces share their corners exactly and therefore meet without gaps.
    QPointF down(0, 12);
    p.setPen(QPen(QColor(30, 34, 40), 1.2));
    p.setBrush(QColor(250, 246, 236));
    p.drawPolygon(QPolygonF() << top << right << front << left);
    p.setBrush(QColor(200, 206, 214));
    p.drawPolygon(QPolygonF() << left << front << front + down << left + down);
    p.setBrush(QColor(150, 158, 170));
    p.drawPolygon(QPolygonF() << front << right << right + down << front + down);
}

void skinPictogram(QPainter& p, QPointF c) {
    // A facade in sunlight: wall, window grid and a sun.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 206, 60));
    p.drawEllipse(QPointF(c.x() + 24, c.y() - 9), 6, 6);
    p.setPen(QPen(QColor(255, 206, 60), 1.6));
    for (int k = 0; k < 8; ++k) {
        // Eight rays, 45 degrees apart, run from radius 8 to 10.5; the disc has radius 6, which
        // leaves a ring of background between the two.
        double a = k * std::numbers::pi / 4;
        p.drawLine(QPointF(c.x() + 24 + 8 * std::cos(a), c.y() - 9 + 8 * std::sin(a)),
                   QPointF(c.x() + 24 + 10.5 * std::cos(a), c.y() - 9 + 10.5 * std::sin(a)));
    }
    QRectF wall(c.x() - 22, c.y() - 16, 33, 33);
    p.setPen(QPen(QColor(30, 34, 40), 1.2));
    p.setBrush(QColor(232, 214, 190));
    p.drawRect(wall);
    p.setBrush(QColor(120, 170, 220));
    // Columns start 4, 13.5 and 23 from the left of the wall and are 6 wide, so the last ends at
    // 29 and leaves the same margin of 4 in the 33 wide wall.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            p.drawRect(QRectF(wall.left() + 4 + column * 9.5, wall.top() + 4 + row * 9.5, 6, 6.5));
}

void interiorPictogram(QPainter& p, QPointF c, QColor line) {
    // A floor plan: outer walls, inner walls and a door swing.
    QRectF plan(c.x() - 28, c.y() - 15, 56, 31);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 246, 236));
    p.drawRect(plan);
    p.setPen(QPen(line, 3, Qt::SolidLine, Qt::SquareCap));
    p.setBrush(Qt::NoBrush);
    p.drawRect(plan);
    p.setPen(QPen(QColor(30, 34, 40), 2.2, Qt::SolidLine, Qt::SquareCap));
    // This wall is drawn in two pieces, and the 11 units between c.y - 3 and c.y + 8 are the door
    // opening.
    p.drawLine(QPointF(c.x() - 4, plan.top()), QPointF(c.x() - 4, c.y() - 3));
    p.drawLine(QPointF(c.x() - 4, c.y() + 8), QPointF(c.x() - 4, plan.bottom()));
    p.drawLine(QPointF(c.x() - 4, c.y() + 1), QPointF(plan.right(), c.y() + 1));
    p.setPen(QPen(QColor(30, 34, 40), 1.0, Qt::DashLine));
    // Qt takes arc angles in sixteenths of a degree. The box is centred on the end of the upper
    // wall piece and has radius 11, the width of the opening, so the clockwise quarter turn from
    // the right ends exactly at the lower piece. Moving the opening means moving this box too.
    p.drawArc(QRectF(c.x() - 15, c.y() - 14, 22, 22), 0, -90 * 16);
}

QImage mainButtons() {
    // One strip holds both states: five cells of 125 x 50 side by side, the normal ones in the
    // upper row and the highlighted ones below. The size of the image and the cell steps have to
    // change together.
    QImage image = opaque(625, 100, mainGrey);
    QPainter p(&image);
    smooth(p);
    for (int half = 0; half < 2; ++half) {
        bool lit = half == 1;
        QColor line = lit ? QColor(255, 255, 255) : QColor(220, 226, 234);
        QColor mapFill = lit ? QColor(255, 236, 200) : QColor(120, 130, 146);
        for (int i = 0; i < 5; ++i) {
            QRectF cell(i * 125, half * 50, 125, 50);
            mainButtonTile(p, cell, lit);
            // For the fourth button in the lower row the cell starts at (375, 50), its centre is
            // (437.5, 75), and the pictogram is placed around (437.5, 76) before its own offset.
            QPointF centre = cell.center() + QPointF(0, 1);
            switch (i) {
                case 0:
                    locationPictogram(p, centre + QPointF(0, -3), line, mapFill);
                    break;
                case 1:
                    environmentPictogram(p, centre + QPointF(0, -2), line);
                    break;
                case 2:
                    shapePictogram(p, centre + QPointF(0, -1));
                    break;
                case 3:
                    // The sun reaches 34.5 to the right of the centre but the wall only 22 to the
                    // left, so the picture is shifted 4 to the left to look balanced.
                    skinPictogram(p, centre + QPointF(-4, 0));
                    break;
                case 4:
                    interiorPictogram(p, centre, lit ? QColor(140, 60, 0) : QColor(30, 34, 40));
                    break;
            }
        }
    }
    return image;
}

// ---- the splash ----

QImage splash() {
    QImage image = opaque(400, 350, QColor(20, 28, 48));
    QPainter p(&image);
    smooth(p);
    QLinearGradient sky(0, 0, 0, 250);
    sky.setColorAt(0.0, QColor(16, 32, 74));
    sky.setColorAt(0.55, QColor(60, 92, 150));
    sky.setColorAt(0.85, QColor(236, 150, 80));
    sky.setColorAt(1.0, QColor(255, 196, 110));
    p.fillRect(QRect(0, 0, 400, 250), sky);
    // The sun low over the horizon with its glow.
    QRadialGradient glow(QPointF(300, 236), 120);
    glow.setColorAt(0, QColor(255, 230, 150, 200));
    // The glow fades to alpha 0 at the rim of the circle drawn with it, so no edge is visible
    // against the sky.
    glow.setColorAt(1, QColor(255, 180, 90, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(300, 236), 120, 120);
    p.setBrush(QColor(255, 236, 170));
    p.drawEllipse(QPointF(300, 236), 26, 26);
    // The sun's daily arcs of winter and summer.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 220, 150, 110), 1.4, Qt::DashLine));
    // The ellipse is centred on (200, 252) and only the part from 20 to 160 degrees is drawn, so
    // both ends stop near y = 214, above the ground. The angles are again in sixteenths of a
    // degree.
    p.drawArc(QRectF(70, 142, 260, 220), 20 * 16, 140 * 16);
    // Ground.
    QLinearGradient ground(0, 236, 0, 322);
    ground.setColorAt(0, QColor(70, 92, 60));
    ground.setColorAt(1, QColor(28, 40, 30));
    p.setPen(Qt::NoPen);
    // Starts at 246, over the last rows of the sky, and ends at 322, where the dark band begins.
    // The trees and the house stand at 252, a little inside the ground, so their feet never float
    // above it.
    p.fillRect(QRect(0, 246, 400, 76), ground);
    // Trees and the building as silhouettes against the sunset.
    QColor dark(22, 30, 28);
    conifer(p, 40, 252, 58, dark, dark);
    conifer(p, 72, 252, 40, dark, dark);
    broadleafTree(p, 356, 252, 46, dark, dark);
    // A house with a sloping roof, its south facade lit, its windows warm.
    QPolygonF body;
    body << QPointF(110, 252) << QPointF(110, 190) << QPointF(190, 160) << QPointF(270, 190)
         << QPointF(270, 252);
    p.setBrush(QColor(34, 40, 52));
    p.drawPolygon(body);
    p.setBrush(QColor(255, 200, 120));
    for (int column = 0; column < 4; ++column) {
        p.drawRect(QRectF(124 + column * 36, 204, 18, 16));
        // The second column has no lower window because the door takes that place: both start at x
        // = 124 + 36 = 160 and are 18 wide.
        if (column != 1) p.drawRect(QRectF(124 + column * 36, 228, 18, 16));
    }
    p.setBrush(QColor(200, 120, 60));
    p.drawRect(QRectF(160, 226, 18, 26));
    p.setPen(QPen(QColor(255, 160, 60), 3, Qt::SolidLine, Qt::RoundCap));
    // The roof lines follow the two slopes of the body but run 6 past the walls at each end, which
    // covers the upper edges and forms the eaves.
    p.drawLine(QPointF(104, 192), QPointF(190, 158));
    p.drawLine(QPointF(190, 158), QPointF(276, 192));
    // Name and purpose.
    p.setPen(QColor(255, 255, 255));
    p.setFont(font("DejaVu Sans", 46, true));
    p.drawText(QRect(0, 26, 400, 60), Qt::AlignHCenter | Qt::AlignVCenter, "zenthara");
    p.setPen(accent);
    p.setFont(font("DejaVu Sans", 17, true));
    p.drawText(QRect(0, 82, 400, 24), Qt::AlignHCenter | Qt::AlignVCenter, "3.0");
    p.setPen(QColor(226, 232, 244));
    p.setFont(font("DejaVu Sans", 13));
    p.drawText(QRect(0, 108, 400, 20), Qt::AlignHCenter | Qt::AlignVCenter,
               "comfort and energy from the first sketch");
    // The band that carries the progress line (drawn by the program at y = 332).
    QLinearGradient band(0, 322, 0, 350);
    band.setColorAt(0, QColor(14, 20, 34));
    band.setColorAt(1, QColor(8, 12, 22));
    p.setPen(Qt::NoPen);
    p.fillRect(QRect(0, 322, 400, 28), band);
    // Must follow the band, which would otherwise paint over this bright edge.
    p.fillRect(QRect(0, 322, 400, 2), accent);
    return image;
}

// ---- gauges ----

QColor mix(QColor a, QColor b, double t) {
    // Linear per channel: t = 0 gives a, t = 1 gives b. Callers keep t within 0 to 1, since
    // fromRgbF expects channels in that range. Alpha is not carried over; the result is opaque.
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t,
                            a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

QColor scaleColour(const QColor* stops, int count, double t) {
    double position = t * (count - 1);
    // The cap matters at t = 1: with 5 stops the position is 4, i is held at 3 and the fraction
    // becomes 1, which yields the last stop without reading past the array. It needs at least two
    // stops, because with one the index would be -1.
    int i = std::min(static_cast<int>(position), count - 2);
    return mix(stops[i], stops[i + 1], position - i);
}

// The upper ten rows the full scale, the lower ten the same scale pale.
QImage gauge(const QColor* stops, int count) {
    QImage image = opaque(100, 20, Qt::white);
    for (int x = 0; x < 100; ++x) {
        // Dividing by 99 and not by 100 makes the first and last columns hit the end stops
        // exactly. With 5 stops, column 50 is at position 2.02, just past the middle colour.
        QColor colour = scaleColour(stops, count, x / 99.0);
        // Moves each channel 68 percent of the way to white: (30, 80, 220) becomes about (183,
        // 199, 244).
        QColor pale = mix(colour, QColor(255, 255, 255), 0.68);
        for (int y = 0; y < 10; ++y) {
            // A touch of light at the top and shade at the bottom of each half.
            double shade = y == 0 ? 0.25 : (y == 9 ? -0.18 : 0.0);
            QColor full =
                shade > 0 ? mix(colour, Qt::white, shade) : mix(colour, Qt::black, -shade);
            // The shade row is halved for the pale scale, 0.09 against 0.18, as the full amount
            // would stand out more on light colours.
            QColor light =
                shade > 0 ? mix(pale, Qt::white, shade) : mix(pale, Qt::black, -shade / 2);
            image.setPixelColor(x, y, full);
            image.setPixelColor(x, y + 10, light);
        }
    }
    return image;
}

QImage thermometer() {
    const QColor stops[] = {QColor(30, 80, 220), QColor(40, 180, 230), QColor(60, 190, 80),
                            QColor(240, 210, 40), QColor(225, 40, 30)};
    // The array decays to a pointer, so the count has to be kept equal to the number of stops by
    // hand. The stops are spread evenly, here one at each quarter of the scale.
    return gauge(stops, 5);
}

QImage consumption() {
    const QColor stops[] = {QColor(50, 180, 70), QColor(230, 210, 40), QColor(230, 120, 30),
                            QColor(210, 30, 30)};
    return gauge(stops, 4);
}

// ---- surroundings ----

QImage environmentArea() {
    QImage image = opaque(397, 365, QColor(86, 94, 104));
    QPainter p(&image);
    smooth(p);
    QLinearGradient back(0, 0, 397, 365);
    back.setColorAt(0, QColor(104, 112, 124));
    back.setColorAt(1, QColor(70, 76, 86));
    p.fillRect(image.rect(), back);
    // Half of 397 x 365, so the disc is centred and a radius of 182 just fits the height.
    QPointF centre(198.5, 182.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    // The shadow goes down before the disc and is shifted by (2, 3), so only a crescent at the
    // lower right stays visible. Its lowest 2.5 pixels fall outside the image and are clipped.
    p.drawEllipse(centre + QPointF(2, 3), 182, 182);
    QRadialGradient disc(centre, 182);
    disc.setColorAt(0, QColor(246, 243, 236));
    disc.setColorAt(0.85, QColor(234, 230, 220));
    disc.setColorAt(1, QColor(218, 212, 200));
    p.setBrush(disc);
    p.setPen(QPen(QColor(60, 64, 72), 1.5));
    p.drawEllipse(centre, 181, 181);
    return image;
}

QImage projectionSky() {
    QImage image = opaque(360, 93, Qt::white);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 0, 93);
    sky.setColorAt(0, QColor(40, 90, 170));
    sky.setColorAt(0.6, QColor(120, 170, 224));
    sky.setColorAt(1, QColor(214, 232, 246));
    p.fillRect(image.rect(), sky);
    return image;
}

// ---- tool buttons ----

QImage toolFace(int width, int height) {
    QImage image = opaque(width, height, buttonFace);
    QPainter p(&image);
    QLinearGradient face(0, 0, 0, height);
    face.setColorAt(0, QColor(246, 245, 241));
    face.setColorAt(1, QColor(214, 211, 203));
    // Covers the whole canvas, so the flat fill below does not show. Each call returns a fresh
    // image, on which the tool drawings open a painter of their own.
    p.fillRect(image.rect(), face);
    return image;
}

QImage tree(bool evergreen) {
    QImage image = toolFace(63, 53);
    QPainter p(&image);
    smooth(p);
    p.setPen(QPen(QColor(120, 110, 90), 1.5));
    p.drawLine(QPointF(8, 47.5), QPointF(55, 47.5));
    // Both kinds share the base line at 47.5 and the height 42, so their tops lie at 5.5 and the
    // two buttons look alike in size.
    if (evergreen)
        conifer(p, 31.5, 47.5, 42, QColor(30, 110, 60), QColor(110, 76, 44));
    else
        broadleafTree(p, 31.5, 47.5, 42, QColor(120, 190, 60), QColor(110, 76, 44));
    return image;
}

QImage solidBlock() {
    QImage image = toolFace(63, 53);
    QPainter p(&image);
    smooth(p);
    p.setPen(QPen(QColor(120, 110, 90), 1.5));
    p.drawLine(QPointF(6, 47.5), QPointF(57, 47.5));
    p.setPen(QPen(QColor(50, 40, 40), 1));
    p.setBrush(QColor(170, 96, 80));
    p.drawRect(QRectF(10.5, 16.5, 22, 31));
    p.setBrush(QColor(140, 120, 116));
    p.drawRect(QRectF(32.5, 8.5, 20, 39));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 230, 170));
    for (int row = 0; row < 4; ++row) {
        p.drawRect(QRectF(14, 20 + row * 7, 5, 4));
        p.drawRect(QRectF(24, 20 + row * 7, 5, 4));
    }
    // The right block is 8 taller than the left one, which makes room for one more row at the
    // spacing of 7. The last row ends at 44, above the ground at 47.5.
    for (int row = 0; row < 5; ++row) {
        p.drawRect(QRectF(36, 12 + row * 7, 5, 4));
        p.drawRect(QRectF(45, 12 + row * 7, 5, 4));
    }
    return image;
}

QImage water() {
    QImage image = toolFace(63, 53);
    QPainter p(&image);
    smooth(p);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 120, 200));
    p.drawRoundedRect(QRectF(7, 14, 49, 30), 8, 8);
    p.setPen(QPen(QColor(220, 236, 255), 2.2, Qt::SolidLine, Qt::RoundCap));
    // The waves are open paths, and drawPath would fill their humps if a brush were still set.
    p.setBrush(Qt::NoBrush);
    for (int row = 0; row < 3; ++row) {
        QPainterPath wave;
        // Every wave is four curves of 10 units whose control points lie 3.5 above and below y by
        // turns. In the first row these are (17, 18.5) and then (27, 25.5); a curve reaches half
        // that distance, so the line swings 1.75 to each side.
        double y = 22 + row * 8;
        wave.moveTo(12, y);
        for (int k = 0; k < 4; ++k)
            wave.quadTo(12 + k * 10 + 5, y - 3.5 * (k % 2 ? -1 : 1), 12 + (k + 1) * 10, y);
        p.drawPath(wave);
    }
    return image;
}

QImage clearMap() {
    QImage image = toolFace(39, 36);
    QPainter p(&image);
    smooth(p);
    p.setPen(QPen(QColor(90, 90, 96), 1.2));
    p.setBrush(QColor(246, 243, 236));
    p.drawEllipse(QPointF(19.5, 18), 13, 13);
    p.setPen(QPen(QColor(210, 40, 30), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12, 10.5), QPointF(27, 25.5));
    p.drawLine(QPointF(27, 10.5), QPointF(12, 25.5));
    return image;
}

void eraserShape(QPainter& p, QPointF c, double size) {
    // The shift and the turn must not leak out: eraserCursor calls this twice on one painter, and
    // the second shape would otherwise be moved and rotated again. The restore also brings back
    // the caller's pen and brush.
    p.save();
    p.translate(c);
    p.rotate(-35);
    p.setPen(QPen(QColor(70, 60, 70), 1.1));
    p.setBrush(QColor(240, 150, 170));
    // In turned coordinates the two parts meet at 0.05 of the size. For a size of 28 the pink part
    // is 15.4 long and the blue one 12.6.
    p.drawRoundedRect(QRectF(-size * 0.5, -size * 0.22, size * 0.55, size * 0.44), 2, 2);
    p.setBrush(QColor(120, 150, 220));
    p.drawRoundedRect(QRectF(size * 0.05, -size * 0.22, size * 0.45, size * 0.44), 2, 2);
    p.restore();
}

QImage eraser() {
    QImage image = toolFace(39, 36);
    QPainter p(&image);
    smooth(p);
    eraserShape(p, QPointF(19.5, 18), 28);
    return image;
}

QImage brushSize(double radius) {
    QImage image = toolFace(39, 36);
    QPainter p(&image);
    smooth(p);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(44, 50, 58));
    p.drawEllipse(QPointF(19.5, 18), radius, radius);
    return image;
}

void magnifier(QPainter& p, QPointF lens, double r, QColor line, int sign) {
    p.setPen(QPen(line, r * 0.32, Qt::SolidLine, Qt::RoundCap));
    // The handle starts just about at the rim, as 0.72 r along both axes is 1.02 r from the
    // centre, and the lens drawn afterwards covers its round end. With r 6 it reaches 10.5 right
    // and down, which has to fit the canvas.
    p.drawLine(lens + QPointF(r * 0.72, r * 0.72), lens + QPointF(r * 1.75, r * 1.75));
    p.setPen(QPen(line, r * 0.22));
    p.setBrush(QColor(220, 236, 250, 200));
    p.drawEllipse(lens, r, r);
    p.setPen(QPen(line, r * 0.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(lens + QPointF(-r * 0.5, 0), lens + QPointF(r * 0.5, 0));
    // The horizontal bar alone reads as minus; only a positive sign adds the upright that makes it
    // a plus.
    if (sign > 0) p.drawLine(lens + QPointF(0, -r * 0.5), lens + QPointF(0, r * 0.5));
}

QImage zoom(int sign) {
    QImage image = toolFace(25, 23);
    QPainter p(&image);
    smooth(p);
    magnifier(p, QPointF(10, 9.5), 6, QColor(40, 46, 54), sign);
    return image;
}

void fourArrows(QPainter& p, QPointF c, double reach, QColor fill, QColor outline) {
    QPainterPath path;
    double shaft = reach * 0.16, head = reach * 0.42, neck = reach * 0.55;
    for (int k = 0; k < 4; ++k) {
        QTransform turn;
        // Qt applies the last transform first, so the arrow is turned around its own origin and
        // then moved to c. The other order would swing the arrows around the corner of the image.
        turn.translate(c.x(), c.y());
        turn.rotate(90 * k);
        QPolygonF arrow;
        arrow << QPointF(-shaft, 0) << QPointF(-shaft, -neck) << QPointF(-head, -neck)
              << QPointF(0, -reach) << QPointF(head, -neck) << QPointF(shaft, -neck)
              << QPointF(shaft, 0);
        path.addPolygon(turn.map(arrow));
    }
    // The shafts overlap at the centre, where the default odd-even rule would leave holes. With
    // winding fill, simplified() merges the four arrows into one shape, so the outline does not
    // cross the middle.
    path.setFillRule(Qt::WindingFill);
    p.setPen(QPen(outline, 1.2));
    p.setBrush(fill);
    p.drawPath(path.simplified());
}

QImage moveTool() {
    QImage image = toolFace(25, 23);
    QPainter p(&image);
    smooth(p);
    fourArrows(p, QPointF(12.5, 11.5), 9.5, QColor(44, 50, 58), QColor(44, 50, 58));
    return image;
}

QImage setTool() {
    QImage image = toolFace(25, 23);
    QPainter p(&image);
    smooth(p);
    p.setPen(QPen(QColor(120, 110, 90), 1.2));
    p.drawLine(QPointF(5, 20.5), QPointF(20, 20.5));
    pin(p, 12.5, 20, 18, QColor(220, 80, 20), QColor(255, 240, 220));
    return image;
}

QImage padlock() {
    QImage image = toolFace(18, 15);
    QPainter p(&image);
    smooth(p);
    p.setPen(QPen(QColor(80, 84, 92), 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(5.5, 1.5, 7, 9), 0, 180 * 16);
    // The arc is the upper half of its box and ends at y = 6. These two short legs lead it on to
    // 7.5, under the body that starts at 6.5, so the shackle appears to enter it.
    p.drawLine(QPointF(5.5, 6), QPointF(5.5, 7.5));
    p.drawLine(QPointF(12.5, 6), QPointF(12.5, 7.5));
    p.setPen(QPen(QColor(120, 80, 10), 1));
    p.setBrush(QColor(232, 176, 40));
    p.drawRoundedRect(QRectF(3.5, 6.5, 11, 7.5), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 60, 10));
    p.drawEllipse(QPointF(9, 9.8), 1.3, 1.3);
    return image;
}

// ---- cursors (32 x 32 with alpha) ----

QPainterPath arrowPath(QPointF tip, double scale) {
    QPolygonF arrow;
    arrow << QPointF(0, 0) << QPointF(0, 17) << QPointF(4, 13) << QPointF(7, 20) << QPointF(10, 19)
          << QPointF(7, 12) << QPointF(12, 12);
    QTransform place;
    // Shift first, scale second, so that the corner (0, 0) of the polygon lands on tip at any
    // scale.
    place.translate(tip.x(), tip.y());
    place.scale(scale, scale);
    QPainterPath path;
    path.addPolygon(place.map(arrow));
    // A polygon added to a path stays open, and the pen would leave out the last edge back to the
    // tip.
    path.closeSubpath();
    return path;
}

QImage arrowCursor(bool help) {
    QImage image = transparent(32, 32);
    QPainter p(&image);
    smooth(p);
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(Qt::white);
    p.drawPath(arrowPath(QPointF(1.5, 1.5), 1.0));
    if (help) {
        p.setFont(font("DejaVu Sans", 15, true));
        QPainterPath mark;
        // The question mark becomes a path so that it can be outlined: a 3 wide white stroke
        // first, then the blue fill on top. It takes the painter's font, which must therefore be
        // set beforehand.
        mark.addText(QPointF(15, 27), p.font(), "?");
        p.setPen(QPen(Qt::white, 3));
        p.drawPath(mark);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(20, 80, 200));
        p.drawPath(mark);
    }
    return image;
}

QImage zoomCursor(int sign) {
    QImage image = transparent(32, 32);
    QPainter p(&image);
    smooth(p);
    // A white halo first so the cursor reads on any map colour.
    p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(12, 12), 8, 8);
    p.drawLine(QPointF(18, 18), QPointF(27, 27));
    // The halo is 5 wide and the ring drawn over it 8 x 0.22 = 1.76, so white stays visible on
    // both sides of the ring. The glass is partly transparent and lets the map show through.
    magnifier(p, QPointF(12, 12), 8, QColor(20, 24, 30), sign);
    return image;
}

QImage moveCursor() {
    QImage image = transparent(32, 32);
    QPainter p(&image);
    smooth(p);
    fourArrows(p, QPointF(15.5, 15.5), 14, QColor(20, 24, 30), Qt::white);
    return image;
}

QImage setLocationCursor() {
    QImage image = transparent(32, 32);
    QPainter p(&image);
    smooth(p);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    pin(p, 15.5, 31, 29, Qt::white, Qt::white);
    // The white pin behind is 3 taller and its tip 1.5 lower, which leaves a rim of 1.5 at the top
    // and the tip and about 1 at the sides. Moving one pin means moving the other.
    pin(p, 15.5, 29.5, 26, QColor(220, 70, 20), QColor(255, 240, 220));
    return image;
}

// Brush footprints of the surroundings map: 3, 7 and 13 cells of 2 pixels.
QImage penCursor(int cells, QColor colour) {
    QImage image = transparent(32, 32);
    QPainter p(&image);
    smooth(p);
    double r = cells;  // cells x 2 pixels / 2
    QPointF c(15.5, 15.5);
    p.setBrush(Qt::NoBrush);
    // White goes under the colour at twice its width, so 0.8 remains on either side and the ring
    // shows on dark and light ground. The largest brush reaches 13 + 1.6 = 14.6 from the centre at
    // 15.5, which still fits in 32 pixels.
    p.setPen(QPen(Qt::white, 3.2));
    p.drawEllipse(c, r, r);
    p.setPen(QPen(colour, 1.6));
    p.drawEllipse(c, r, r);
    p.setPen(QPen(Qt::white, 3));
    p.drawLine(QPointF(c.x() - 3, c.y()), QPointF(c.x() + 3, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - 3), QPointF(c.x(), c.y() + 3));
    p.setPen(QPen(colour, 1));
    p.drawLine(QPointF(c.x() - 3, c.y()), QPointF(c.x() + 3, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - 3), QPointF(c.x(), c.y() + 3));
    return image;
}

QImage eraserCursor() {
    QImage image = transparent(32, 32);
    QPainter p(&image);
    smooth(p);
    p.setPen(QPen(Qt::white, 3));
    p.setBrush(Qt::white);
    eraserShape(p, QPointF(17, 15), 30);
    eraserShape(p, QPointF(17, 15), 26);
    return image;
}

// ---- the icon ----

QImage icon(int size) {
    QImage image = transparent(size, size);
    QPainter p(&image);
    smooth(p);
    // Everything below is laid out on a 64 x 64 grid and scaled to the wanted size. At 16 the
    // factor is 0.25, so the roof line of 4 becomes one pixel; at 128 it becomes 8.
    p.scale(size / 64.0, size / 64.0);
    QLinearGradient tile(0, 0, 0, 64);
    tile.setColorAt(0, QColor(40, 70, 130));
    tile.setColorAt(1, QColor(20, 34, 64));
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    p.setBrush(QColor(255, 170, 40));
    // Painted before the house, so that the roof covers part of the sun.
    p.drawEllipse(QPointF(45, 20), 10, 10);
    QPolygonF body;
    body << QPointF(12, 54) << QPointF(12, 34) << QPointF(30, 22) << QPointF(48, 34)
         << QPointF(48, 54);
    p.setBrush(QColor(246, 242, 232));
    p.drawPolygon(body);
    p.setPen(QPen(accent, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF() << QPointF(8, 37) << QPointF(30, 21) << QPointF(52, 37));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 110, 180));
    p.drawRect(QRectF(18, 38, 8, 8));
    p.drawRect(QRectF(34, 38, 8, 8));
    p.setBrush(QColor(200, 110, 50));
    p.drawRect(QRectF(26, 44, 8, 10));
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    // Has to exist before any text is drawn, since Qt's fonts depend on it. It also removes the
    // options Qt handles itself, such as -platform, from argc, so the check that follows counts
    // only what is left.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: zenthara-artwork RESOURCES_FOLDER\n");
        // A wrong call gives 2, which a build script can tell from 1, the code for files that
        // could not be written.
        return 2;
    }
    outputFolder = QString::fromLocal8Bit(argv[1]);

    save(splash(), "bitmaps", "INIT");
    save(mainButtons(), "bitmaps", "MAINBUTTONS");
    save(thermometer(), "bitmaps", "TERMOMETRO");
    save(consumption(), "bitmaps", "CONSUMO");
    save(environmentArea(), "bitmaps", "ENVIRONAREA");
    save(projectionSky(), "bitmaps", "PROYECCION");
    save(tree(false), "bitmaps", "B_CADUC");
    save(tree(true), "bitmaps", "B_PEREN");
    save(solidBlock(), "bitmaps", "B_SOLID");
    save(water(), "bitmaps", "B_WATER");
    save(clearMap(), "bitmaps", "B_CLS");
    save(eraser(), "bitmaps", "B_GOMA");
    save(brushSize(3.5), "bitmaps", "B_PEN1");
    save(brushSize(7.5), "bitmaps", "B_PEN2");
    save(brushSize(13), "bitmaps", "B_PEN3");
    save(zoom(+1), "bitmaps", "B_LUPAMAS");
    save(zoom(-1), "bitmaps", "B_LUPAMEN");
    save(moveTool(), "bitmaps", "B_MOV");
    save(setTool(), "bitmaps", "B_SET");
    save(padlock(), "bitmaps", "B_CANDADO");

    save(arrowCursor(false), "cursors", "CUR_NORMAL");
    save(arrowCursor(true), "cursors", "CUR_HELP");
    save(zoomCursor(+1), "cursors", "CUR_LUPAMAS");
    save(zoomCursor(-1), "cursors", "CUR_LUPAMEN");
    save(moveCursor(), "cursors", "CUR_MOV");
    save(setLocationCursor(), "cursors", "CUR_SET");
    save(eraserCursor(), "cursors", "CUR_GOMA");
    // Brush cursors by material: water (no letter), solid B, evergreen C, deciduous D,
    // eraser E; sizes 1, 2, 3 are the brushes of 3, 7 and 13 cells.
    const struct {
        const char* suffix;
        QColor colour;
    } materials[] = {{"", QColor(20, 70, 200)},
                     {"B", QColor(150, 40, 30)},
                     {"C", QColor(20, 110, 50)},
                     {"D", QColor(90, 160, 30)},
                     {"E", QColor(60, 60, 60)}};
    const int cells[] = {3, 7, 13};
    // Five materials in three sizes make 15 files. The size index counts from 0 but the names from
    // 1, so the smallest solid brush is CUR_PEN1B and the smallest water brush, with its empty
    // suffix, CUR_PEN1.
    for (const auto& material : materials)
        for (int size = 0; size < 3; ++size)
            save(penCursor(cells[size], material.colour), "cursors",
                 QStringLiteral("CUR_PEN%1%2").arg(size + 1).arg(material.suffix));

    for (int size : {16, 32, 48, 128})
        save(icon(size), "icons", QStringLiteral("ZENTHARAICO-%1").arg(size));
    return failures == 0 ? 0 : 1;
}
