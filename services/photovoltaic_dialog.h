// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The detailed design of the photovoltaic panels (DLG_SISTEMASACTIVOS_SOLARESELECTRICOS,
// modal, from the skin window): cell type, orientation, inclination, area, costs and the
// selling price, with the seasonal efficiencies, the energy produced, the saving, the sale
// and the pay-back period.

#include "services/solar_design_dialog.h"

class QWidget;

class PhotovoltaicDialog : public SolarDesignDialog {
    Q_OBJECT
  public:
    PhotovoltaicDialog(QWidget* owner, const QString& resource);

  protected:
    void showFigures() override;
};

// Opens the dialog in the current language, owned by owner, and returns when it closes.
void showPhotovoltaicDialog(QWidget* owner);
