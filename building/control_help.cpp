// SPDX-License-Identifier: GPL-3.0-or-later
#include "building/control_help.h"

#include "helpview/help_regions.h"
#include "helpview/help_viewer.h"
#include "shell/dialog_template.h"

// Rebuilds the table from the controls' present geometry, skipping ids without a control.
void registerControlHelp(TemplateDialog& window, int table, const ControlHelp* spots, int count) {
    clearHelpRegions(table);
    for (int i = 0; i < count; ++i)
        if (QWidget* item = window.control(spots[i].id)) {
            QRect area = item->geometry();
            // QRect's right and bottom are the last pixels inside: left 10, width 50 gives right
            // 59, passed as 60.
            addHelpRegion(table, area.left(), area.top(), area.right() + 1, area.bottom() + 1,
                          spots[i].anchor);
        }
    watchHelpRegions(&window, table);
}
