// SPDX-License-Identifier: GPL-3.0-or-later
#include "building/skin_window.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <iterator>

#include "building/shape_elevation.h"
#include "building/skin_redistribution.h"
#include "building/skin_surfaces_window.h"
#include "building/skin_table.h"
#include "helpview/help_regions.h"
#include "project/project_record.h"
#include "services/photovoltaic_dialog.h"
#include "services/solar_hot_water_dialog.h"
#include "shell/yes_no_dialog.h"

namespace {

// Each entry pairs a control id of this window with its help anchor; the table has static storage,
// so it outlives the windows that register it.
constexpr ControlHelp hotSpots[] = {
    {900, "piel_Global_surface"}, {901, "piel_Settlement"},  {902, "piel_Adjoiness"},
    {903, "piel_External"},       {904, "piel_K_day"},       {905, "piel_K_night"},
    {906, "piel_Weight"},         {907, "piel_Reflectance"}, {908, "piel_Sun_ducts"},
    {909, "piel_Active_systems"},
};

// The sum runs over the whole orientation table, roof and ground included, and is taken from the
// record on every redraw rather than kept.
double globalSurface() {
    double sum = 0.0;
    for (const SkinOrientation& o : project.skinOrientations)
        sum += o.area;
    return sum;
}

}  // namespace

SkinWindow::SkinWindow(QWidget* parent, const QString& resource)
    : ConfirmedWindow(parent, resource, confirmSkinChange,
                      [] { return project.detailedSkinDefined != 0; }) {
    offerPictures(ExportView::skin);
    // The getters bound below read the summary block of the record, so it is brought up to date
    // before the first of them is bound.
    summariseSkin();
    const struct {
        int id;
        const float* value;
        const InputRange& range;
    } shares[] = {
        {opaquePercentEdit, &project.opaquePct, inputRange("opaquePct")},
        {opaqueAreaEdit, &project.opaqueArea, inputRange("opaqueArea")},
        {transparentPercentEdit, &project.transparentPct, inputRange("transparentPct")},
        {transparentAreaEdit, &project.transparentArea, inputRange("transparentArea")},
    };
    // The lambdas copy the pointer and the id instead of capturing the entry: the array ends with
    // the constructor, while the pointers lead into the global record.
    for (const auto& share : shares) {
        const float* value = share.value;
        int id = share.id;
        edits().bind(
            edit(id), [value] { return static_cast<double>(*value); },
            [this, id](double typed) {
                // The typed figure is not stored here. The id tells applySkinShareEdit which of
                // the four shares was typed, and without confirmation nothing is applied.
                if (changeConfirmed()) applySkinShareEdit(id, typed);
            },
            share.range);
    }

    const struct {
        int id;
        int field;
        const float* mean;
        const InputRange& range;
    } characteristics[] = {
        {211, fieldKDay, &project.skinKDay, inputRange("skinKDay")},
        {212, fieldKNight, &project.skinKNight, inputRange("skinKNight")},
        {213, fieldWeight, &project.skinWeight, inputRange("skinWeight")},
        {214, fieldReflectance, &project.skinReflectance, inputRange("skinReflectance")},
    };
    for (const auto& characteristic : characteristics) {
        const float* mean = characteristic.mean;
        int field = characteristic.field;
        edits().bind(
            edit(characteristic.id), [mean] { return static_cast<double>(*mean); },
            [this, field, mean](double typed) {
                // The mean is read at the moment of the edit, before anything changes, so the old
                // and the new figure are handed over together.
                if (changeConfirmed()) scaleSkinCharacteristic(field, *mean, typed);
            },
            characteristic.range);
    }

    // The areas of the active systems and the sun ducts need no question.
    const struct {
        int id;
        float* field;
        const InputRange& range;
        // A cap is a function because the roof area and the volume can change while the window is
        // open. A roof of 100 m2 allows 70 m2 of sun ducts, and a volume of 300 m3 allows 30 m2 of
        // either solar system.
        double (*cap)();
    } areas[] = {
        {215, &project.solarDuctArea, inputRange("solarDuctArea"),
         [] { return 0.7 * project.skinOrientations[orientationRoof].area; }},
        {217, &project.solarThermalArea, inputRange("solarThermalArea"),
         [] { return 0.1 * project.buildingVolume; }},
        {219, &project.pvArea, inputRange("pvArea"), [] { return 0.1 * project.buildingVolume; }},
    };
    for (const auto& area : areas) {
        float* field = area.field;
        double (*cap)() = area.cap;
        edits().bind(
            edit(area.id), [field] { return static_cast<double>(*field); },
            [field, cap](double typed) {
                // Only the upper side is held here: with a cap of 70, a typed 90 is stored as 70
                // and a typed 50 stays 50.
                double limit = cap();
                *field = static_cast<float>(typed > limit ? limit : typed);
            },
            area.range);
    }
    // One edit can move several figures of the summary, so a commit redraws the whole window and
    // not just the box that was typed in.
    edits().setOnCommit([this] { redrawView(); });

    const struct {
        int id;
        void (*show)(QWidget* owner);
    } modals[] = {
        {216, showSolarHotWaterDialog},
        {218, showPhotovoltaicDialog},
        {220, showSkinSurfaces},
    };
    // An id without a button in the resource is skipped. The function pointer is copied for the
    // same reason as above, and the connection ends with this window.
    for (const auto& modal : modals)
        if (QAbstractButton* opener = button(modal.id)) {
            void (*show)(QWidget*) = modal.show;
            connect(opener, &QAbstractButton::clicked, this, [this, show] { showModal(show); });
        }

    registerHelp(helpSkin, hotSpots, std::size(hotSpots));
    redrawView();
}

// The commit callback captures this window and reaches shown_ through redrawView. The bindings are
// closed here because the members and this override are gone once the base destructor runs.
SkinWindow::~SkinWindow() {
    closeBindings();
}

// The summary comes first, since the boxes, the bound edits and the pictures all show figures of
// the record.
void SkinWindow::redrawView() {
    summariseSkin();
    const struct {
        int id;
        double value;
        const char* format;
    } shown[] = {
        {200, globalSurface(), "%.2f"},        {201, project.settlementPct, "%.0f"},
        {204, project.settlementArea, "%.0f"}, {202, project.adjoinPct, "%.0f"},
        {205, project.adjoinArea, "%.0f"},     {203, project.externalPct, "%.0f"},
        {206, project.externalArea, "%.0f"},
    };
    // These boxes have no binding in this window, so edits().refresh() does not cover them and
    // their text is set by hand; an id without a box is passed over.
    for (const auto& box : shown)
        if (QLineEdit* line = edit(box.id)) line->setText(QString::asprintf(box.format, box.value));
    edits().refresh();
    drawPictures();
}

// The slenderness is clamped before the inputs are gathered, so that the comparison and both
// pictures work from the same state of the record.
void SkinWindow::drawPictures() {
    clampStoredSlenderness(project);
    const SkinPictureInputs inputs = skinPictureInputs(project);
    // Edits that leave the picture inputs as they were end here without a repaint.
    if (!shown_.changed(inputs)) return;
    // Both drawing functions hold the inputs by reference, which is valid only until this method
    // returns; they must not be kept for later.
    showPictures([&inputs](QImage& target) { drawSkinCircle(target, inputs); },
                 [&inputs](QImage& target) { drawSkinElevation(target, inputs); });
}

void SkinWindow::showModal(void (*show)(QWidget* owner)) {
    // What is still typed goes in first: the modal window starts from the record.
    edits().commitAll();
    if (show) show(this);
    // The modal window may have changed the record, so the redraw follows whatever the user did
    // there.
    redrawView();
}

QWidget* openSkinWindow(QWidget* parent, const QString& resource) {
    return new SkinWindow(parent, resource);
}
