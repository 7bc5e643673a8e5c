// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The summary panel docked at the right edge of the main window: the volume, the number
// of people and the building use above, the results of the last calculation below
// (comfort gauges per season, daylight and noise squares, the share of each energy use).

#include <QTimer>

#include "shell/dialog_template.h"
#include "shell/modeless_slots.h"

class SummaryPanel : public TemplateDialog, public RedrawnView {
    Q_OBJECT
  public:
    SummaryPanel(QWidget* parent, const QString& resource);
    ~SummaryPanel() override;

    // After every calculation: the controls and gauges from the project record.
    void redrawView() override;
    // One tick of the panel's 100 ms timer: the drawn caption of button 101.
    void tick();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void chooseUse(int use);

    QTimer timer_;
};

// Fills the panel's controls from the project record, stores totalConsumption and draws
// the gauges onto the panel.
void drawSummary(SummaryPanel* panel);

// The procedure of slot 1.
QWidget* openSummaryPanel(QWidget* parent, const QString& resource);
