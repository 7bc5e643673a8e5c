// SPDX-License-Identifier: GPL-3.0-or-later
#include "building/interior_window.h"

#include <QAbstractButton>
#include <QSlider>
#include <iterator>

#include "building/divisions_window.h"
#include "building/shape_elevation.h"
#include "helpview/help_regions.h"
#include "project/project_record.h"
#include "shell/yes_no_dialog.h"

namespace {

// Ties the edits and sliders of the interior window to fields of the global project record and
// keeps its two pictures in step with them. A committed value goes through its binding into the
// record, and the commit callback then redraws from the record. Values that the detailed divisions
// derive are written only after changeConfirmed() agrees. The divisions window writes the same
// fields, so the edits are committed before it opens and refreshed after it closes.
constexpr ControlHelp hotSpots[] = {
    {900, "int_addedmass"},    {901, "int_Weight"},       {902, "int_Reflectance"},
    {903, "int_Vdivisions"},   {904, "int_Vconnections"}, {905, "int_Hdivisions"},
    {906, "int_Hconnections"},
};

// One entry in one list is enough: closing the divisions window then overwrites the values edited
// here, which is why a change by hand asks first.
bool divisionsExist() {
    return project.divisionCountNS > 0 || project.divisionCountEW > 0 ||
           project.divisionCountFloors > 0;
}

}  // namespace

InteriorWindow::InteriorWindow(QWidget* parent, const QString& resource)
    : ConfirmedWindow(parent, resource, confirmInteriorChange, divisionsExist) {
    offerPictures(ExportView::interior);
    // The values the detailed divisions derive: a change asks first.
    const struct {
        int edit, slider;
        float* field;
        const InputRange& range;
    } divisions[] = {
        {206, 200, &project.interiorHDivisions, inputRange("interiorHDivisions")},
        {207, 201, &project.interiorHConnections, inputRange("interiorHConnections")},
        {209, 203, &project.interiorVDivisions, inputRange("interiorVDivisions")},
        {210, 204, &project.interiorVConnections, inputRange("interiorVConnections")},
    };
    for (const auto& division : divisions) {
        // Slider positions are thousandths: 475 stands for 0.475.
        setUpSlider(division.slider, 0, 1000);
        // The callbacks outlive this constructor and its table, so they capture a copy of the
        // pointer, which leads into the global record.
        float* field = division.field;
        edits()
            .bind(
                edit(division.edit), [field] { return static_cast<double>(*field); },
                [this, field](double value) {
                    // After a refusal the record keeps its old value.
                    if (changeConfirmed()) *field = static_cast<float>(value);
                },
                division.range)
            .withSlider(slider(division.slider), SliderScale{0.0, 0.001});
    }
    // One slider step is one whole unit of weight, unlike the thousandths used for the shares.
    setUpSlider(205, 10, 600);
    edits()
        .bind(
            edit(104), [] { return static_cast<double>(project.interiorWeight); },
            [this](double value) {
                if (changeConfirmed()) project.interiorWeight = static_cast<float>(value);
            },
            inputRange("interiorWeight"))
        .withSlider(slider(205), SliderScale{0.0, 1.0})
        .withOutOfRangeFormat("%.2f");

    // The surfaces' reflectance and the added mass need no question.
    setUpSlider(202, 100, 900);
    bindEdit(208, project.interiorReflectance, inputRange("interiorReflectance"))
        .withSlider(slider(202), SliderScale{0.0, 0.001});
    bindEdit(211, project.addedInteriorMass, inputRange("addedInteriorMass"));
    // Runs for each binding, but drawPictures skips the work when no picture input has changed.
    // The added mass is not one of those inputs.
    edits().setOnCommit([this] { drawPictures(); });

    if (QAbstractButton* detailed = button(212))
        connect(detailed, &QAbstractButton::clicked, this, [this] {
            // What is still typed goes in first: the divisions start from the record.
            edits().commitAll();
            // Returns only after the divisions window has closed and may have written new values
            // to the record; the edits and pictures here are stale until the next line.
            showInteriorDivisions(this);
            redrawView();
        });

    registerHelp(helpInterior, hotSpots, std::size(hotSpots));
    drawPictures();
}

InteriorWindow::~InteriorWindow() {
    // Has to happen here, before the base class destructor, while the window that the commit
    // callback uses is still complete.
    closeBindings();
}

void InteriorWindow::redrawView() {
    edits().refresh();
    drawPictures();
}

void InteriorWindow::drawPictures() {
    // Comes before the inputs are read, so that the comparison and both pictures use the limited
    // slenderness.
    clampStoredSlenderness(project);
    const InteriorPictureInputs inputs = interiorPictureInputs(project);
    if (!shown_.changed(inputs)) return;
    // Both callbacks refer to the local inputs, so they must be called before this function
    // returns and must not be kept.
    showPictures([&inputs](QImage& target) { drawInteriorPlan(target, inputs); },
                 [&inputs](QImage& target) { drawInteriorElevation(target, inputs); });
}

QWidget* openInteriorWindow(QWidget* parent, const QString& resource) {
    return new InteriorWindow(parent, resource);
}
