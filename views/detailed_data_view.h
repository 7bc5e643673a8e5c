// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The detailed-data view (slot 10): the four season panels and the consumption strip,
// redrawn after every calculation. A click on a label opens its glossary entry, a click
// elsewhere in a panel opens the season graph of that season.

#include "shell/dialog_template.h"
#include "shell/modeless_slots.h"

class DetailedDataView : public TemplateDialog, public RedrawnView {
    Q_OBJECT
  public:
    DetailedDataView(QWidget* parent, const QString& resource);

    // The panels and the strip from the project record, with the help regions.
    void redrawView() override;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// Draws the whole view onto its window and refills help table 0.
void drawDetailedData(DetailedDataView* view);

// Opens the season graph of the panel under (x, y) of the view; a point on no panel, or a
// click while a graph is being opened, does nothing.
void openSeasonGraphAt(const DetailedDataView* view, int x, int y);

// The procedure of slot 10.
QWidget* openDetailedDataView(QWidget* parent, const QString& resource);
