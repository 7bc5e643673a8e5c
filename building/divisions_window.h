// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The detailed interior divisions (modal, from the interior window): three lists of
// named walls and floors with their surfaces, weights and openings, and an edit panel
// under the list being edited. Closing the window derives the interior values from the
// lists when any division exists.

#include <QRect>

#include "shell/dialog_template.h"

class QTreeWidget;

// The edit panel: its frame 200, captions 201..205, edits 206..210, units 211..214 and
// buttons 215..217.
inline constexpr int firstPanelControl = 200, lastPanelControl = 217;

class DivisionsWindow : public TemplateDialog {
    Q_OBJECT
  public:
    DivisionsWindow(QWidget* owner, const QString& resource);

    void fillDivisionList(int list);
    // Shows the edit panel under the list for the entry (-1: a new one); refuses a new
    // entry in a full list with a message.
    void showDivisionPanel(int list, int entry);
    void hideDivisionPanel();
    void storeDivisionPanel();
    void deleteDivisionPanel();

    QTreeWidget* divisionList(int list) const { return lists_[list]; }
    bool panelShown() const;

    // Writes the derived interior values into the record when any division exists.
    void done(int result) override;

  private:
    void setPanelVisible(bool visible);

    QTreeWidget* lists_[3] = {};
    // The panel's controls where the template puts them, under the first list.
    QRect panelPlaces_[lastPanelControl - firstPanelControl + 1];
    int list_ = 0;
    int entry_ = -1;
};

// Opens the window modally, owned by owner (the interior window).
void showInteriorDivisions(QWidget* owner);
