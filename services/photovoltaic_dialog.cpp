// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/photovoltaic_dialog.h"

#include <QAbstractButton>

#include "project/project_record.h"
#include "services/solar_economics.h"

namespace {

constexpr int firstCellRadio = 117, cellTypeCount = 3;
constexpr int areaEdit = 124, costEdit = 125, energyCostEdit = 126, sellPriceEdit = 127;
constexpr int producedField = 107, savingField = 108, costField = 109, saleField = 110,
              payBackField = 111;

}  // namespace

PhotovoltaicDialog::PhotovoltaicDialog(QWidget* owner, const QString& resource)
    : SolarDesignDialog(owner, resource,
                        {120, 121, 122, 123, &project.pvOrientation, &project.pvInclination,
                         &inputRange("pvOrientation"), &inputRange("pvInclination")}) {
    // The panels' area is stored as typed here; the skin window limits it.
    bindEdit(areaEdit, project.pvArea, asTyped(inputRange("pvArea")));
    bindEdit(costEdit, project.pvCostPerM2, inputRange("pvCostPerM2"));
    bindEdit(energyCostEdit, project.pvEnergyCost, inputRange("pvEnergyCost"));
    bindEdit(sellPriceEdit, project.pvSellPrice, inputRange("pvSellPrice"));
    // A cell type outside the table checks no radio (it counts as monocrystalline).
    if (project.pvCellType >= 0 && project.pvCellType < cellTypeCount)
        button(firstCellRadio + project.pvCellType)->setChecked(true);
    for (int type = 0; type < cellTypeCount; ++type)
        if (QAbstractButton* radio = button(firstCellRadio + type))
            connect(radio, &QAbstractButton::clicked, this, [this, type] {
                // The edits are not read: what is typed waits for the focus to move.
                project.pvCellType = type;
                showDesign();
            });
    showDesign();
}

void PhotovoltaicDialog::showFigures() {
    updatePhotovoltaicDesign();
    showEfficiencies(project.pvMeanEfficiency, project.pvSeasonEfficiency);
    const PhotovoltaicEconomics figures = photovoltaicEconomics();
    showNumber(costField, "%.2f", figures.equipmentCost);
    showNumber(savingField, "%.2f", figures.saving);
    showNumber(saleField, "%.2f", figures.sale);
    showNumber(producedField, "%.2f", figures.produced);
    showPayBack(payBackField, figures.payBack);
}

void showPhotovoltaicDialog(QWidget* owner) {
    PhotovoltaicDialog dialog(owner, localResource("DLG_SISTEMASACTIVOS_SOLARESELECTRICOS"));
    dialog.exec();
}
