// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The efficiency of the conventional systems (DLG_EFFICIENCY, modal, from the summary
// panel): for heating, cooling and hot water a kind with a fixed efficiency or a custom
// one, and whether the system exists at all.

#include "services/conventional_systems.h"
#include "shell/dialog_template.h"

class EfficiencyDialog : public TemplateDialog {
    Q_OBJECT
  public:
    EfficiencyDialog(QWidget* owner, const QString& resource);
    ~EfficiencyDialog() override;

    // The system's efficiency in effect stored and shown; its controls enabled as its kind
    // and its absence allow.
    void refreshSystem(ConventionalSystem system);
};

// Opens the dialog in the current language, owned by owner, and returns when it closes.
void showEfficiencyDialog(QWidget* owner);
