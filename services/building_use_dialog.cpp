// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/building_use_dialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFont>

#include "helpview/glossary_tooltips.h"
#include "project/project_record.h"
#include "services/building_use_picture.h"
#include "services/use_schedules.h"
#include "shell/graphics.h"
#include "shell/modeless_slots.h"

namespace {

// Three consecutive ids per group, to which the schedule number is added: insulation 100 to 102,
// gains 103 to 105, directly below the first edit at 106.
constexpr int firstInsulationRadio = 100, firstGainRadio = 103;
// Left edges and common top of the pictures on the dialog's surface. At 280 pixels wide the first
// ends at 300, which leaves 30 pixels before the second at 330.
constexpr int insulationPictureX = 20, gainPictureX = 330, schedulePictureY = 60;
constexpr int dialogFontPixels = 11;

// The edits and the record fields they hold, stored as typed (no limits).
struct UseField {
    int edit;
    float ProjectRecord::*field;
    const InputRange& range;
};
// The constructor walks this table and binds each row, so another figure needs a row here and an
// edit with that id in the dialog's template.
constexpr UseField useFields[] = {
    {106, &ProjectRecord::usageFactor, inputRange("usageFactor")},
    {107, &ProjectRecord::gainDensity, inputRange("gainDensity")},
    {108, &ProjectRecord::lightingSueNight, inputRange("lightingSueNight")},
    {109, &ProjectRecord::lightingSueDay, inputRange("lightingSueDay")},
    {110, &ProjectRecord::lightingFtNight, inputRange("lightingFtNight")},
    {111, &ProjectRecord::lightingFtDay, inputRange("lightingFtDay")},
    {112, &ProjectRecord::lightingEnNight, inputRange("lightingEnNight")},
    {113, &ProjectRecord::lightingEnDay, inputRange("lightingEnDay")},
    {114, &ProjectRecord::lightingEfficacy, inputRange("lightingEfficacy")},
    {115, &ProjectRecord::lightingU, inputRange("lightingU")},
    {116, &ProjectRecord::hotWaterPerPerson, inputRange("hotWaterPerPerson")},
    {117, &ProjectRecord::hotWaterUseEfficiency, inputRange("hotWaterUseEfficiency")},
    {118, &ProjectRecord::cookingPower, inputRange("cookingPower")},
    {119, &ProjectRecord::applianceDensity, inputRange("applianceDensity")},
    {120, &ProjectRecord::applianceTimeFraction, inputRange("applianceTimeFraction")},
    {121, &ProjectRecord::extraAppliancePower, inputRange("extraAppliancePower")},
    {122, &ProjectRecord::extraApplianceTimeFraction, inputRange("extraApplianceTimeFraction")},
};

}  // namespace

// Each edit is bound straight to its field of the global project, and each radio writes its
// schedule there on a click. There is no working copy, so nothing here can take a change back.
BuildingUseDialog::BuildingUseDialog(QWidget* owner, const QString& resource)
    : TemplateDialog(owner, resource) {
    // Seventeen labelled boxes with their units fit the dialog in a small face.
    QFont small = font();
    small.setPixelSize(dialogFontPixels);
    // Qt passes a parent's font on to children that have none of their own, so this one call
    // reaches the labels and boxes.
    setFont(small);
    explainGlossaryLabels(this, language());
    for (const UseField& use : useFields)
        bindEdit(use.edit, project.*use.field, use.range);
    for (int schedule = 0; schedule < scheduleCount; ++schedule) {
        // A radio that the template lacks is skipped; the other schedules still work.
        if (QAbstractButton* radio = button(firstInsulationRadio + schedule))
            connect(radio, &QAbstractButton::clicked, this, [this, schedule] {
                // The handler hangs on clicked, which setChecked does not emit, so the radios set
                // by showSchedules do not come back here.
                project.insulationSchedule = schedule;
                showSchedules();
            });
        if (QAbstractButton* radio = button(firstGainRadio + schedule))
            connect(radio, &QAbstractButton::clicked, this, [this, schedule] {
                project.gainSchedule = schedule;
                showSchedules();
            });
    }
    showSchedules();
    centreLeftOfSummaryPanel(this, owner);
}

// Reads everything from the project and keeps no state, so it serves for the first display as well
// as after each choice.
void BuildingUseDialog::showSchedules() {
    const int chosen[2] = {project.insulationSchedule, project.gainSchedule};
    const int firstRadio[2] = {firstInsulationRadio, firstGainRadio};
    for (int group = 0; group < 2; ++group)
        for (int schedule = 0; schedule < scheduleCount; ++schedule)
            if (QAbstractButton* radio = button(firstRadio[group] + schedule)) {
                // A schedule outside A, B, C checks none of the three.
                QButtonGroup* radios = radio->group();
                // An exclusive group refuses to uncheck its checked button. With a stored schedule
                // of 7, the radio checked before would stay on unless exclusivity were lifted
                // around setChecked.
                if (radios) radios->setExclusive(false);
                radio->setChecked(chosen[group] == schedule);
                if (radios) radios->setExclusive(true);
            }
    // Both pictures are drawn at (0, 0) of the same buffer, so this one must be copied to the
    // surface before the gains are drawn over it.
    drawInsulationSchedule(offscreenBuffer(0), project.insulationSchedule);
    surface().copyFromBuffer(insulationPictureX, schedulePictureY, schedulePictureWidth,
                             schedulePictureHeight, 0, 0);
    drawGainSchedule(offscreenBuffer(0), project.gainSchedule);
    surface().copyFromBuffer(gainPictureX, schedulePictureY, schedulePictureWidth,
                             schedulePictureHeight, 0, 0);
}

void showBuildingUseDialog(QWidget* owner) {
    BuildingUseDialog dialog(owner, localResource("DLG_PARAMETROSEDIFICIO"));
    dialog.exec();
}
