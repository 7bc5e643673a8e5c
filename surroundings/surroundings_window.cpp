// SPDX-License-Identifier: GPL-3.0-or-later
#include "surroundings/surroundings_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QSlider>
#include <cmath>

#include "climate/site_windows.h"
#include "helpview/help_regions.h"
#include "helpview/help_viewer.h"
#include "project/project_record.h"
#include "report/view_export.h"
#include "shell/graphics.h"
#include "shell/modeless_slots.h"
#include "shell/ui_text.h"
#include "surroundings/cylindrical_projection_picture.h"
#include "surroundings/surroundings_grid.h"
#include "surroundings/surroundings_map_picture.h"
#include "surroundings/surroundings_painting.h"

bool projectionShown = false;

namespace {

enum : int {
    firstBrushRadio = 200,  // 200, 201, 202: sizes 2, 6, 12
    clearButton = 204,
    heightEdit = 209,
    heightSlider = 210,
    distanceEdit = 212,
    cellHeightEdit = 213,
    materialEdit = 217,
    eraserRadio = 304,
    projectionCheck = 400,
    heightGroup = 900,
};

constexpr int mapLeft = 10;
constexpr int mapTop = 10;
constexpr int projectionLeft = 18;
constexpr int projectionTop = 400;
constexpr int sliderPage = 4;
// The frame a bitmap button draws around its bitmap.
constexpr int buttonBorder = 4;
// The caption strip of a group box, where its help hot spot lies.
constexpr int captionHeight = 18;

constexpr int brushSizes[3] = {2, 6, 12};

// The bitmap buttons: id, bitmap slot and place.
constexpr struct {
    int id;
    int slot;
    int x, y;
} bitmapButtons[] = {
    {200, 16, 440, 40},  {201, 17, 490, 40},  {202, 18, 540, 40},
    {304, 12, 440, 90},  {204, 11, 490, 90},  {300, 22, 440, 170},
    {301, 21, 520, 170}, {302, 19, 440, 240}, {303, 10, 520, 240},
};

// The material radios 300..303: water, solid, evergreen, deciduous.
constexpr int radioMaterials[4] = {materialWater, materialSolid, materialEvergreen,
                                   materialDeciduous};

// The map's cursor by material (0..4) and brush (2, 6, 12).
constexpr int paintCursors[5][3] = {
    {11, 12, 13},  // solid
    {14, 15, 16},  // evergreen
    {17, 18, 19},  // deciduous
    {6, 7, 8},     // water
    {20, 21, 22},  // eraser
};

// UI texts 32..35 name the materials 0..3; an empty cell reads as a blank.
constexpr int firstMaterialText = 32;

bool strictlyInsideMap(QPoint at) {
    return at.x() > mapLeft && at.x() < mapLeft + surroundingsMapWidth && at.y() > mapTop &&
           at.y() < mapTop + surroundingsMapHeight;
}

bool insideMap(QPoint at) {
    return at.x() >= mapLeft && at.x() <= mapLeft + surroundingsMapWidth && at.y() >= mapTop &&
           at.y() <= mapTop + surroundingsMapHeight;
}

int brushIndex(int size) {
    return size == 2 ? 0 : size == 12 ? 2 : 1;
}

}  // namespace

SurroundingsWindow::SurroundingsWindow(QWidget* parent, const QString& resource)
    : TemplateDialog(parent, resource) {
    surface().offerExport(QRect(mapLeft, mapTop, surroundingsMapWidth, surroundingsMapHeight),
                          project, ExportView::surroundings);
    surface().offerExport(QRect(projectionLeft, projectionTop, projectionWidth, projectionHeight),
                          project, ExportView::projection);
    setWindowIcon(QApplication::windowIcon());
    setMouseTracking(true);
    centreLeftOfSummaryPanel(this);
    markCheckedToolButtons(this);

    for (const auto& placed : bitmapButtons)
        if (QAbstractButton* bitmapButton = button(placed.id)) {
            const BitmapSlot& bitmap = bitmapSlots[placed.slot];
            bitmapButton->setGeometry(placed.x, placed.y, bitmap.width + buttonBorder,
                                      bitmap.height + buttonBorder);
            setButtonBitmap(bitmapButton, placed.slot);
        }

    resetSurroundingsTool();
    height_ =
        &edits()
             .bind(
                 edit(heightEdit), [] { return static_cast<double>(SurroundingsTool.height); },
                 [](double value) {
                     SurroundingsTool.height = static_cast<float>(value);
                     // The colour follows the height however it was set.
                     SurroundingsTool.colour =
                         colourForCell(SurroundingsTool.material, SurroundingsTool.height);
                 },
                 NumberRange{}, "%.0f")
             .withOutOfRangeFormat("%0.2f");
    showSliderRange(0);
    height_->withSlider(slider(heightSlider), SliderScale{0.0, 1.0});

    for (int i = 0; i < 3; ++i)
        if (QAbstractButton* brush = button(firstBrushRadio + i)) {
            brush->setChecked(brushSizes[i] == SurroundingsTool.brushSize);
            connect(brush, &QAbstractButton::toggled, this, [i](bool checked) {
                if (checked) SurroundingsTool.brushSize = brushSizes[i];
            });
        }
    for (int i = 0; i < 4; ++i)
        if (QAbstractButton* material = button(300 + i)) {
            material->setChecked(radioMaterials[i] == SurroundingsTool.material);
            connect(material, &QAbstractButton::toggled, this, [this, i](bool checked) {
                if (checked) chooseMaterial(radioMaterials[i]);
            });
        }
    if (QAbstractButton* eraser = button(eraserRadio))
        connect(eraser, &QAbstractButton::toggled, this, [this](bool checked) {
            if (checked) chooseMaterial(materialEmpty);
        });
    if (QAbstractButton* clear = button(clearButton))
        connect(clear, &QAbstractButton::clicked, this, [this] {
            clearSurroundings();
            drawMap();
            drawProjectionArea();
        });
    if (QAbstractButton* projection = button(projectionCheck)) {
        // The box shows the switch as the window finds it.
        projection->setChecked(projectionShown);
        connect(projection, &QAbstractButton::toggled, this, [this](bool checked) {
            projectionShown = checked;
            drawProjectionArea();
        });
    }

    clearHelpRegions(helpSurroundings);
    if (QWidget* heightFrame = control(heightGroup)) {
        const QRect area = heightFrame->geometry();
        addHelpRegion(helpSurroundings, area.left(), area.top(), area.left() + area.width(),
                      area.top() + captionHeight, "entorno_Height");
    }
    watchHelpRegions(this, helpSurroundings);

    drawMap();
    drawProjectionArea();
}

SurroundingsWindow::~SurroundingsWindow() {
    disconnectControls(this);
    edits().commitAll();
}

void SurroundingsWindow::chooseMaterial(int material) {
    // What was typed belongs to the former material; the new one brings its own height.
    edits().commitAll();
    ::chooseMaterial(material);
    if (material == materialEmpty) return;
    const MaterialSetting* setting = materialSetting(material);
    if (!setting) return;
    showSliderRange(setting->sliderMaximum);
    edits().refresh();
}

void SurroundingsWindow::showSliderRange(int maximum) {
    // Above the material's maximum a typed height is kept at it; below the ground a pit
    // reaches at most as deep, so no height beyond what a float (and the colour's scale)
    // holds is ever painted.
    if (height_)
        height_->setRange(
            NumberRange::between(-SurroundingsTool.maximumHeight, SurroundingsTool.maximumHeight));
    QSlider* heights = slider(heightSlider);
    if (!heights) return;
    // A new range that moves the knob is no choice of the user's.
    const QSignalBlocker quiet(heights);
    heights->setRange(0, maximum);
    heights->setPageStep(sliderPage);
}

void SurroundingsWindow::showCellInfo(QPoint at) {
    if (!insideMap(at)) return;
    const int dx = std::abs(at.x() - mapLeft - mapCentreX);
    const int dy = std::abs(at.y() - mapTop - mapCentreY);
    if (QLineEdit* distance = edit(distanceEdit))
        distance->setText(QString::asprintf("%.2f", mapDistance(dx, dy)));
    const int x = (at.x() - mapLeft) / 2, y = (at.y() - mapTop) / 2;
    if (x >= surroundingsColumns || y >= surroundingsRows) return;
    if (QLineEdit* cellHeight = edit(cellHeightEdit))
        cellHeight->setText(
            QString::asprintf("%.0f", static_cast<double>(project.surroundingsHeight[x][y])));
    const int type = project.surroundingsType[x][y];
    if (QLineEdit* name = edit(materialEdit))
        name->setText(type < materialEmpty
                          ? QString::fromUtf8(uiText(firstMaterialText + type, currentLanguage()))
                          : QStringLiteral(" "));
}

void SurroundingsWindow::drawMap() {
    drawSurroundingsMap(offscreenBuffer(0), project);
    surface().copyFromBuffer(mapLeft, mapTop, surroundingsMapWidth, surroundingsMapHeight, 0, 0);
}

void SurroundingsWindow::drawProjectionArea() {
    if (projectionShown)
        drawCylindricalProjection(offscreenBuffer(0), project);
    else
        drawProjectionBackground(offscreenBuffer(0));
    surface().copyFromBuffer(projectionLeft, projectionTop, projectionWidth, projectionHeight, 0,
                             0);
}

void SurroundingsWindow::paintAt(QPoint at) {
    paintSurroundings(at.x() - mapLeft, at.y() - mapTop);
    drawMap();
}

void SurroundingsWindow::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton && insideMap(at)) {
        // A height still being typed is the one the stroke paints with.
        edits().commitAll();
        pressed_ = true;
        paintAt(at);
        return;
    }
    TemplateDialog::mousePressEvent(event);
}

void SurroundingsWindow::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (!insideMap(at))
        pressed_ = false;
    else if (pressed_)
        paintAt(at);
    showCellInfo(at);
    showPointerShape(at);
    TemplateDialog::mouseMoveEvent(event);
}

void SurroundingsWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        TemplateDialog::mouseReleaseEvent(event);
        return;
    }
    pressed_ = false;
    // The projection costs too much to follow the brush; it is drawn when a stroke ends.
    drawProjectionArea();
}

bool SurroundingsWindow::event(QEvent* event) {
    // Back in the window after other work (a new location moves the sun's paths, a loaded
    // project brings its own surroundings): both pictures are drawn again.
    if (event->type() == QEvent::WindowActivate) {
        drawMap();
        drawProjectionArea();
    }
    return TemplateDialog::event(event);
}

void SurroundingsWindow::showRestoredProject() {
    drawMap();
    drawProjectionArea();
}

void SurroundingsWindow::showPointerShape(QPoint at) {
    if (strictlyInsideMap(at)) {
        const int material = SurroundingsTool.material;
        if (material < 0 || material > materialEmpty) return;
        toolCursor = paintCursors[material][brushIndex(SurroundingsTool.brushSize)];
        setCursor(cursorTable[toolCursor]);
    } else if (!isOverHelpRegion(helpSurroundings, at.x(), at.y())) {
        setCursor(cursorTable[0]);
    }
}

QWidget* openSurroundingsWindow(QWidget* parent, const QString& resource) {
    return new SurroundingsWindow(parent, resource);
}
