// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The building-use parameters (DLG_PARAMETROSEDIFICIO, modal, from the summary panel's
// "other"): the figures of occupation, gains, lighting, hot water, cooking and appliances
// that the calculation takes for the fourth use, and the two weekly schedules.

#include "shell/dialog_template.h"

class BuildingUseDialog : public TemplateDialog {
    Q_OBJECT
  public:
    BuildingUseDialog(QWidget* owner, const QString& resource);

    // The schedule radios from the record and the two schedule pictures drawn again.
    void showSchedules();
};

// Opens the dialog in the current language, owned by owner, and returns when it closes.
void showBuildingUseDialog(QWidget* owner);
