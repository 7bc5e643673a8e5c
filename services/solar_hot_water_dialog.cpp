// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/solar_hot_water_dialog.h"

#include <QAbstractButton>

#include "calc/energy_carriers.h"
#include "project/extra_values.h"
#include "project/project_record.h"
#include "services/solar_economics.h"

namespace {

// Lets the user design the hot-water collectors and shows the result of each change at once. The
// constructor binds the edits to the project and its extra values, connects the radios and ends
// with showDesign. From then on a commit or a radio click leads through showDesign to showFigures,
// which updates the stored totals, takes the economics from them and fills the fields. Nothing is
// held back for a confirmation: input goes straight into the project.
constexpr int firstTypeRadio = 117, collectorTypeCount = 7;
// A radio's id is the first id plus the stored index, so source 1 is id 129. The ids in the
// template must stay consecutive.
constexpr int firstSourceRadio = 128, sourceCount = 2;
constexpr int areaEdit = 132, costEdit = 133, energyCostEdit = 134;
constexpr int demandField = 107, collectedField = 108, costField = 109, savingField = 110,
              payBackField = 111;
constexpr int usefulField = 135, fractionField = 136;
constexpr int lifetimeEdit = 137, discountRateEdit = 138, netPresentValueField = 139,
              levelisedCostField = 140;

}  // namespace

// The braces fill SolarDesignControls by position: orientation edit and slider, inclination edit
// and slider, then the two fields and their ranges in the same order.
SolarHotWaterDialog::SolarHotWaterDialog(QWidget* owner, const QString& resource)
    : SolarDesignDialog(
          owner, resource,
          {124, 125, 126, 127, &project.thermalOrientation, &project.thermalInclination,
           &inputRange("thermalOrientation"), &inputRange("thermalInclination")}) {
    // The collectors' area is stored as typed here; the skin window limits it.
    bindEdit(areaEdit, project.solarThermalArea, asTyped(inputRange("solarThermalArea")));
    bindEdit(costEdit, project.thermalCostPerM2, inputRange("thermalCostPerM2"));
    // The energy cost is the price of the carrier that heats the hot water, one value with
    // the energy carriers'.
    edits().bind(
        edit(energyCostEdit), [] { return hotWaterCarrierPrice(project, projectExtras); },
        [](double typed) { setHotWaterCarrierPrice(project, projectExtras, typed); },
        inputRange("thermalEnergyCost"));
    bindLifetime(lifetimeEdit, thermalLifetimeRow, discountRateEdit);
    // A type outside the table checks no radio.
    if (project.collectorType >= 0 && project.collectorType < collectorTypeCount)
        button(firstTypeRadio + project.collectorType)->setChecked(true);
    // The index is captured by value, so each handler keeps its own type after the loop ends.
    for (int type = 0; type < collectorTypeCount; ++type)
        if (QAbstractButton* radio = button(firstTypeRadio + type))
            connect(radio, &QAbstractButton::clicked, this, [this, type] {
                // Stored before the commit, because a commit redraws the figures and they should
                // already be those of the new type.
                project.collectorType = type;
                // What is still typed counts for the new type too.
                edits().commitAll();
                // Needed even after commitAll, which may have had nothing to commit and so
                // triggered no redraw.
                showDesign();
            });
    for (int source = 0; source < sourceCount; ++source)
        if (QAbstractButton* radio = button(firstSourceRadio + source))
            connect(radio, &QAbstractButton::clicked, this, [this, source] {
                project.conventionalSource = source;
                edits().commitAll();
                showDesign();
            });
    // Comes last, when this class's showFigures can be reached and the edits are bound.
    showDesign();
}

void SolarHotWaterDialog::showFigures() {
    // The source radios are set again on every redraw. setChecked does not emit clicked, so this
    // cannot loop back into the handlers.
    for (int source = 0; source < sourceCount; ++source)
        if (QAbstractButton* radio = button(firstSourceRadio + source))
            radio->setChecked(project.conventionalSource == source);
    // Has to precede the lines below, which read the efficiencies and the yearly production it
    // stores.
    updateThermalDesign();
    showEfficiencies(project.meanCollectorEfficiency, project.collectorEfficiency);
    const ThermalEconomics figures = thermalEconomics(project, projectExtras);
    showNumber(costField, "%.2f", figures.equipmentCost);
    showNumber(savingField, "%.2f", figures.saving);
    showNumber(collectedField, "%.0f", figures.collected);
    showNumber(demandField, "%.0f", figures.hotWaterDemand);
    showPayBack(payBackField, figures.payBack);
    showNumber(usefulField, "%.0f", figures.useful);
    // The fraction runs from 0 to 1 and is shown in percent: 0.425 appears as 42.5.
    showNumber(fractionField, "%.1f", figures.fraction * 100.0);
    showLifetime(netPresentValueField, levelisedCostField, figures.overLifetime);
}

void showSolarHotWaterDialog(QWidget* owner) {
    // The dialog lives on the stack, so its destructor has committed what was still typed by the
    // time this function returns.
    SolarHotWaterDialog dialog(owner, localResource("DLG_SISTEMASACTIVOS_SOLARTERMICOS"));
    dialog.exec();
}
