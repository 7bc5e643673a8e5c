// SPDX-License-Identifier: GPL-3.0-or-later
#include "building/shape_window.h"

#include <QSlider>
#include <iterator>

#include "building/default_skin.h"
#include "building/shape_elevation.h"
#include "helpview/help_regions.h"
#include "project/project_record.h"
#include "shell/yes_no_dialog.h"

namespace {

// Connects five edit boxes and their sliders to the shape values of the project record and keeps
// the two pictures in step. A typed or dragged value goes through commitShapeValue, which asks for
// confirmation before it writes to the record. The pictures are then redrawn from the record, not
// from the boxes, and only when one of their inputs differs from what was shown.
constexpr ControlHelp hotSpots[] = {
    {900, "forma_Compactness"}, {901, "forma_Porosity"},    {903, "forma_Lengthening"},
    {904, "forma_Orientation"}, {902, "forma_Slenderness"},
};

}  // namespace

// The factor is 1/15 rounded slightly up, so exact multiples survive the truncation: 180 gives
// step 12 and stays 180, while 44 gives step 2 and becomes 30.
float snappedOrientation(double typed) {
    double value = typed < 0.0 ? 0.0 : (typed > 180.0 ? 180.0 : typed);
    int step = static_cast<int>(value * 0.06666667);
    return static_cast<float>(step * 15);
}

ShapeWindow::ShapeWindow(QWidget* parent, const QString& resource)
    : ConfirmedWindow(parent, resource, confirmShapeChange,
                      [] { return project.detailedSkinDefined != 0; }) {
    offerPictures(ExportView::shape);
    // Slider limits are in thousandths, matching the scale of 0.001 below: 100 to 860 stands for a
    // slenderness of 0.1 to 0.86.
    const struct {
        int edit, slider;
        float* field;
        const InputRange& range;
        int minimum, maximum;
    } values[] = {
        {100, 105, &project.shapeCompactness, inputRange("shapeCompactness"), 100, 1000},
        {101, 106, &project.shapePorosity, inputRange("shapePorosity"), 0, 500},
        {102, 107, &project.shapeLengthening, inputRange("shapeLengthening"), 0, 800},
        // The vertical slider runs upwards: its top is the largest slenderness.
        {104, 109, &project.shapeSlenderness, inputRange("shapeSlenderness"), 100, 860},
    };
    for (const auto& value : values) {
        setUpSlider(value.slider, value.minimum, value.maximum);
        // The lambdas capture this pointer by value because the table is local to the constructor,
        // while the record field it points to outlives it.
        float* field = value.field;
        edits()
            .bind(
                edit(value.edit), [field] { return static_cast<double>(*field); },
                [this, field](double typed) {
                    commitShapeValue(*field, static_cast<float>(typed));
                },
                value.range)
            .withSlider(slider(value.slider), SliderScale{0.0, 0.001});
    }
    // Thirteen positions of 15 degrees each, so position 6 is 90 degrees.
    setUpSlider(108, 0, 12);
    edits()
        .bind(
            edit(103), [] { return static_cast<double>(project.shapeOrientation); },
            [this](double typed) {
                commitShapeValue(project.shapeOrientation, snappedOrientation(typed));
            },
            inputRange("shapeOrientation"))
        .withSlider(slider(108), SliderScale{0.0, 15.0});
    // The other windows are redrawn after the calculation that the commit asks for.
    edits().setOnCommit([this] { drawPictures(); });

    registerHelp(helpShape, hotSpots, std::size(hotSpots));
    drawPictures();
}

// A refused change leaves the field and the flag alone. A confirmed one raises the flag even when
// the new value equals the old one.
void ShapeWindow::commitShapeValue(float& field, float value) {
    if (!changeConfirmed()) return;
    shapeChanged = true;
    field = value;
}

ShapeWindow::~ShapeWindow() {
    // The bound callbacks capture this and draw through shown_, which is destroyed as soon as this
    // body ends.
    closeBindings();
}

void ShapeWindow::redrawView() {
    edits().refresh();
    drawPictures();
}

void ShapeWindow::drawPictures() {
    // This may write to the record, and it has to come before the inputs are taken so that the
    // comparison and the drawing see the clamped value.
    clampStoredSlenderness(project);
    const ShapePictureInputs inputs = shapePictureInputs(project);
    if (!shown_.changed(inputs)) return;
    // Both lambdas hold the local inputs by reference, so they must run before this method
    // returns.
    showPictures([&inputs](QImage& target) { drawShapePlan(target, inputs); },
                 [&inputs](QImage& target) { drawShapeElevation(target, inputs); });
}

QWidget* openShapeWindow(QWidget* parent, const QString& resource) {
    return new ShapeWindow(parent, resource);
}
