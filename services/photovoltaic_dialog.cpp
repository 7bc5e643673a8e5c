// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/photovoltaic_dialog.h"

#include <QAbstractButton>

#include "calc/energy_carriers.h"
#include "project/extra_values.h"
#include "project/project_record.h"
#include "services/solar_economics.h"

namespace {

// The radio's id is 117 plus the cell type, so types 0 to 2 have 117 to 119 and the next control
// starts at 120.
constexpr int firstCellRadio = 117, cellTypeCount = 3;
constexpr int areaEdit = 124, costEdit = 125, energyCostEdit = 126, sellPriceEdit = 127;
constexpr int producedField = 107, savingField = 108, costField = 109, saleField = 110,
              payBackField = 111;
constexpr int peakPowerField = 128, specificYieldField = 129, selfConsumedField = 130,
              exportedField = 131, boughtField = 132;
constexpr int lifetimeEdit = 133, discountRateEdit = 134, netPresentValueField = 135,
              levelisedCostField = 136;

}  // namespace

// The base class receives the ids of the orientation and inclination controls with pointers to the
// panels' own fields and ranges. The constructor then binds the remaining edits and the cell
// types, and shows the design last, when everything is bound.
PhotovoltaicDialog::PhotovoltaicDialog(QWidget* owner, const QString& resource)
    : SolarDesignDialog(owner, resource,
                        {120, 121, 122, 123, &project.pvOrientation, &project.pvInclination,
                         &inputRange("pvOrientation"), &inputRange("pvInclination")}) {
    // The panels' area is stored as typed here; the skin window limits it.
    bindEdit(areaEdit, project.pvArea, asTyped(inputRange("pvArea")));
    bindEdit(costEdit, project.pvCostPerM2, inputRange("pvCostPerM2"));
    // The energy cost is the price of electricity, one value with the energy carriers'.
    edits().bind(
        edit(energyCostEdit), [] { return electricityPrice(project, projectExtras); },
        [](double typed) { setElectricityPrice(project, projectExtras, typed); },
        inputRange("pvEnergyCost"));
    bindEdit(sellPriceEdit, project.pvSellPrice, inputRange("pvSellPrice"));
    // The lifetime is tied to a row of the photovoltaic system, whereas the discount rate is
    // passed by its edit id alone.
    bindLifetime(lifetimeEdit, pvLifetimeRow, discountRateEdit);
    // A cell type outside the table checks no radio (it counts as monocrystalline).
    if (project.pvCellType >= 0 && project.pvCellType < cellTypeCount)
        button(firstCellRadio + project.pvCellType)->setChecked(true);
    // Each handler keeps its own type by value. clicked is not emitted by the setChecked above, so
    // the initial state writes nothing to the project.
    for (int type = 0; type < cellTypeCount; ++type)
        if (QAbstractButton* radio = button(firstCellRadio + type))
            connect(radio, &QAbstractButton::clicked, this, [this, type] {
                // The edits are not read: what is typed waits for the focus to move.
                project.pvCellType = type;
                // The figures depend on the cell type, so the design has to be shown again once
                // the new type is stored.
                showDesign();
            });
    // The first display takes the same path as a change of cell type.
    showDesign();
}

// Only writes to the output fields, all of them from the project and a single economics result, so
// the numbers shown together belong to the same design.
void PhotovoltaicDialog::showFigures() {
    // Has to come first: the efficiencies and the economics below are read from the project, and
    // would otherwise be those from before the last change.
    updatePhotovoltaicDesign();
    showEfficiencies(project.pvMeanEfficiency, project.pvSeasonEfficiency);
    const PhotovoltaicEconomics figures = photovoltaicEconomics(project, projectExtras);
    // A reference into figures, valid only as long as that local lives.
    const ElectricitySums& year = figures.balance.year;
    showNumber(costField, "%.2f", figures.equipmentCost);
    showNumber(savingField, "%.2f", figures.saving);
    showNumber(saleField, "%.2f", figures.income);
    // Production is given to two decimals, while the other yearly sums further down are rounded to
    // whole numbers: 1234.56 would read 1234.56 here and 1235 there.
    showNumber(producedField, "%.2f", year.production);
    showPayBack(payBackField, figures.payBack);
    showNumber(peakPowerField, "%.2f", figures.peakPower);
    // A yield that is not known shows a question mark, so that no meaningless number is taken for
    // a result.
    if (figures.specificYieldKnown)
        showNumber(specificYieldField, "%.0f", figures.specificYield);
    else
        showText(specificYieldField, QStringLiteral("?"));
    showNumber(selfConsumedField, "%.0f", year.selfConsumed);
    showNumber(exportedField, "%.0f", year.exported);
    showNumber(boughtField, "%.0f", year.bought);
    // The lifetime results go as one value to the shared routine, with the ids of the two fields
    // that show them.
    showLifetime(netPresentValueField, levelisedCostField, figures.overLifetime);
}

// The dialog lives on the stack and exec blocks until it closes, so it is destroyed before the
// caller goes on.
void showPhotovoltaicDialog(QWidget* owner) {
    PhotovoltaicDialog dialog(owner, localResource("DLG_SISTEMASACTIVOS_SOLARESELECTRICOS"));
    dialog.exec();
}
