#pragma once

// The summary panel docked at the right edge of the main window: the volume, the number
// of people and the building use above, the results of the last calculation below
// (comfort gauges per season, daylight and noise squares, the share of each energy use).

#include <QPointer>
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
    void focusMoved(QWidget* now);
    void commitEdit(QWidget* edit);
    void chooseUse(int use);

    QTimer timer_;
    QPointer<QWidget> focused_;
};

// Fills the panel's controls from the project record, stores totalConsumption and draws
// the gauges onto the panel.
void drawSummary(SummaryPanel* panel);

// The procedure of slot 1 and its registration with the shell.
QWidget* openSummaryPanel(QWidget* parent, const QString& resource);
void installSummaryPanel();

// The panel's text-to-number rule for typed values: the leading number of the text, 0
// when the text starts with none.
double typedNumber(const QString& text);

// The modal dialogs of buttons 100 (building-use parameters) and 102 (efficiency of the
// conventional systems), set by the windows that implement them; until then the plain
// dialog of the template in the current language.
extern void (*showBuildingUseDialog)(QWidget* owner);
extern void (*showEfficiencyDialog)(QWidget* owner);
