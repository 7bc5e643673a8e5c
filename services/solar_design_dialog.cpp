// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/solar_design_dialog.h"

#include <QFont>
#include <QLineEdit>
#include <QSlider>
#include <cmath>

#include "calc/time_base.h"
#include "climate/climate_database.h"
#include "project/project_record.h"
#include "services/solar_design_picture.h"
#include "services/solar_economics.h"
#include "shell/graphics.h"
#include "shell/modeless_slots.h"
#include "shell/no_result_picture.h"

namespace {

// Runs what a solar design dialog shares: angle edits bound straight to record fields, their
// sliders, the site data, number formatting and two pictures. A commit leads to showDesign, which
// refreshes the edits, shows the site, calls the derived showFigures and then redraws the
// pictures. The constructor does not call showDesign, because showFigures is pure virtual at that
// point; the derived constructor has to do it once its own edits are bound. The pointers in
// controls_ must outlive the dialog, since the pictures read the angles through them.
constexpr int useField = 100, volumeField = 101, peopleField = 102, zoneField = 103,
              latitudeField = 104, temperatureField = 105, radiationField = 106;
constexpr int meanEfficiencyField = 112;
constexpr int sliderPageStep = 4;
constexpr int dialogFontPixels = 11;
// The efficiency fields list winter first.
constexpr struct {
    int field;
    int season;
} seasonFields[4] = {{113, winter}, {114, spring}, {115, summer}, {116, autumn}};

}  // namespace

SolarDesignDialog::SolarDesignDialog(QWidget* owner, const QString& resource,
                                     const SolarDesignControls& controls)
    : TemplateDialog(owner, resource), controls_(controls) {
    // The many labelled figures fit the dialog in a small face.
    QFont small = font();
    small.setPixelSize(dialogFontPixels);
    setFont(small);
    const struct {
        int edit;
        int slider;
        float* field;
        const InputRange& range;
    } angles[2] = {
        {controls.orientationEdit, controls.orientationSlider, controls.orientation,
         *controls.orientationRange},
        {controls.inclinationEdit, controls.inclinationSlider, controls.inclination,
         *controls.inclinationRange},
    };
    for (const auto& angle : angles) {
        if (QSlider* track = slider(angle.slider)) {
            // The track counts from 0 over the width of the range, and the scale passed below
            // carries the lowest value as its offset: a range of 10 to 90 gives positions 0 to 80.
            // A fractional width is truncated.
            track->setRange(0, static_cast<int>(angle.range.highest - angle.range.lowest));
            track->setPageStep(sliderPageStep);
        }
        bindEdit(angle.edit, *angle.field, angle.range)
            .withSlider(slider(angle.slider), SliderScale{angle.range.lowest, 1.0});
    }
    // Set after the angles are bound. The callback ends in a virtual call, so it may run only
    // while the derived dialog exists.
    edits().setOnCommit([this] { showDesign(); });
    centreLeftOfSummaryPanel(this, owner);
}

SolarDesignDialog::~SolarDesignDialog() {
    // What is still typed is stored; the derived dialog that would show its figures is gone.
    edits().setOnCommit({});
    // Must follow the clearing above: with the callback still set, a commit here would reach the
    // pure virtual showFigures during destruction.
    edits().commitAll();
}

// The edits are refreshed first, so they show the record's values before the figures are worked
// out from the same record.
void SolarDesignDialog::showDesign() {
    edits().refresh();
    showSiteFields();
    showFigures();
    drawPictures();
}

// Infinity counts as no result just as NaN does. The format goes to asprintf, so it must take
// exactly one double.
void SolarDesignDialog::showNumber(int id, const char* format, double value) {
    showText(id, std::isfinite(value) ? QString::asprintf(format, value) : noResultText());
}

// Tests known first, then never; with neither flag set, as for an area of 0, the field shows a
// question mark.
void SolarDesignDialog::showPayBack(int id, const PayBack& payBack) {
    static constexpr const char* never[3] = {"never", "mai", "nunca"};
    if (payBack.known)
        showNumber(id, "%.2f", payBack.years);
    else if (payBack.never)
        showText(id, localString(never));
    else
        showText(id, QStringLiteral("?"));
}

void SolarDesignDialog::bindLifetime(int lifetimeEdit, ExtraInteger lifetime,
                                     int discountRateEdit) {
    edits().bind(edit(lifetimeEdit), lifetime);
    edits().bind(edit(discountRateEdit), discountRateRow);
}

void SolarDesignDialog::showLifetime(int netPresentValueField, int levelisedCostField,
                                     const LifetimeEconomics& figures) {
    showNumber(netPresentValueField, "%.2f", figures.netPresentValue);
    if (figures.levelisedCostKnown)
        showNumber(levelisedCostField, "%.3f", figures.levelisedCost);
    else
        showText(levelisedCostField, QStringLiteral("?"));
}

// The array is indexed by the season constants, not by field order: field 113 comes first but
// takes seasons[winter].
void SolarDesignDialog::showEfficiencies(float mean, const float (&seasons)[4]) {
    showNumber(meanEfficiencyField, "%.2f", mean);
    for (const auto& season : seasonFields)
        showNumber(season.field, "%.2f", seasons[season.season]);
}

// An id without an edit in the template is skipped, so a dialog may leave out a field.
void SolarDesignDialog::showText(int id, const QString& text) {
    if (QLineEdit* field = edit(id)) field->setText(text);
}

void SolarDesignDialog::showSiteFields() {
    const ProjectRecord& p = project;
    showText(useField, QString::fromUtf8(solarBuildingUseName(p.buildingUse)));
    showNumber(volumeField, "%.0f", p.buildingVolume);
    showNumber(peopleField, "%.2f", p.occupants);
    // The zone the location window names: the climate copies carry no number of their own.
    showText(zoneField, QString::number(p.climateZone));
    showNumber(latitudeField, "%.2f", p.latitude);
    showNumber(temperatureField, "%.1f", annualMean(p.climate, valueT));
    showNumber(radiationField, "%.0f", annualMean(p.climate, valueR));
}

void SolarDesignDialog::drawPictures() {
    // Both pictures use buffer 0, so this one must be copied to the surface before the second is
    // drawn over it.
    drawOrientationPicture(offscreenBuffer(0), *controls_.orientation);
    surface().copyFromBuffer(orientationPictureLeft, solarPictureTop, solarPictureWidth,
                             solarPictureHeight, 0, 0);
    drawInclinationPicture(offscreenBuffer(0), *controls_.inclination);
    surface().copyFromBuffer(inclinationPictureLeft, solarPictureTop, solarPictureWidth,
                             solarPictureHeight, 0, 0);
}
