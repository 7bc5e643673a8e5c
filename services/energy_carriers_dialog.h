// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The energy carriers (DLG_CARRIERS, modal, from the efficiency dialog and the summary
// panel): the conditioned floor area, the carrier of each use, and the primary energy
// factors, CO2 factor and price of each carrier, with a button that restores the
// defaults.

#include "shell/dialog_template.h"

class EnergyCarriersDialog : public TemplateDialog {
    Q_OBJECT
  public:
    EnergyCarriersDialog(QWidget* owner, const QString& resource);
    ~EnergyCarriersDialog() override;

    // Every control shown again from the project (after a list's choice or the defaults).
    void refresh();
    void restoreDefaults();
};

// Opens the dialog in the current language, owned by owner, and returns when it closes.
void showEnergyCarriersDialog(QWidget* owner);
