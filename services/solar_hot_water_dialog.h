// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The detailed design of the solar hot-water collectors (DLG_SISTEMASACTIVOS_SOLARTERMICOS,
// modal, from the skin window): collector type, orientation, inclination, area and costs,
// with the seasonal efficiencies, the energy collected, the saving and the pay-back period.

#include "services/solar_design_dialog.h"

class QWidget;

class SolarHotWaterDialog : public SolarDesignDialog {
    Q_OBJECT
  public:
    SolarHotWaterDialog(QWidget* owner, const QString& resource);

  protected:
    void showFigures() override;
};

// Opens the dialog in the current language, owned by owner, and returns when it closes.
void showSolarHotWaterDialog(QWidget* owner);
