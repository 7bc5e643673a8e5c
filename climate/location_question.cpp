// SPDX-License-Identifier: GPL-3.0-or-later
#include "climate/location_question.h"

#include <QString>

#include "climate/location.h"
#include "shell/ui_text.h"
#include "shell/yes_no_dialog.h"

namespace {

// The question before a new location replaces the user's work: a line for each kind of
// work it would replace, then what follows, in the manner of the detailed-skin question.
constexpr const char* detailedSkinLines[3] = {
    "detailed skin surfaces have been defined.",
    "s'han definit superfícies de pell detallades.",
    "se han definido superficies de piel detalladas.",
};
constexpr const char* editedClimateLines[3] = {
    "the climate data have been modified.",
    "s'han modificat les dades climàtiques.",
    "se han modificado los datos climáticos.",
};
constexpr const char* locationQuestionEnds[3] = {
    "this information will be lost if \r\nyou change the location.\n\rAre you sure?",
    "aquesta informació es perdrà \r\nsi es canvia la ubicació.\n\rEstà segur?",
    "esta información se perderá \r\nsi se cambia la ubicación.\n\r¿Está seguro?",
};

}  // namespace

bool confirmLocationChange(QWidget* owner) {
    const LocationChangeLosses losses = locationChangeLosses();
    if (!losses.any()) return true;
    QString text;
    if (losses.detailedSkin) text += QString::fromUtf8(localized(detailedSkinLines)) + "\r\n";
    if (losses.editedClimate) text += QString::fromUtf8(localized(editedClimateLines)) + "\r\n";
    text += QString::fromUtf8(localized(locationQuestionEnds));
    return askYesNo(owner, text);
}
