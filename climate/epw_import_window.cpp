// SPDX-License-Identifier: GPL-3.0-or-later
#include "climate/epw_import_window.h"

#include <QMessageBox>
#include <string>

#include "climate/epw_import.h"
#include "climate/location_question.h"
#include "shell/dialog_template.h"
#include "shell/edit_history.h"
#include "shell/file_dialogs.h"
#include "shell/modeless_slots.h"

namespace {

// Leads the user through a weather file import: choose, prepare, confirm, apply, then show any
// notes. Each step before applying can end the import with false and the project untouched. The
// message texts stand in one order, English, Catalan, Spanish, from which localString picks.
constexpr const char* refusedTexts[3] = {
    "The weather file cannot be imported.",
    "No es pot importar el fitxer meteorològic.",
    "No se puede importar el archivo meteorológico.",
};
constexpr const char* warningTexts[3] = {
    "The weather file has been imported, with these notes:",
    "S'ha importat el fitxer meteorològic, amb aquestes observacions:",
    "Se ha importado el archivo meteorológico, con estas observaciones:",
};

}  // namespace

bool importWeatherFile(QWidget* owner) {
    const ChosenFile chosen = chooseFile(owner, FileKind::weatherFile);
    if (!chosen.ok) return false;
    WeatherImport import;
    std::string error;
    // Prepared before the question, so that a file that is refused does not first ask the user to
    // give up work.
    if (!prepareWeatherImport(chosen.path, import, &error)) {
        QMessageBox::warning(
            owner, QStringLiteral("Zenthara"),
            localString(refusedTexts) + QLatin1Char('\n') + QString::fromStdString(error));
        return false;
    }
    if (!confirmLocationChange(owner)) return false;
    applyWeatherImport(import);
    // The cast gives null when the slot holds no such window, and there is then nothing to
    // refresh.
    if (auto* location = dynamic_cast<RestoredView*>(slotWindow(locationSlot)))
        location->showRestoredProject();
    // The notes come after the import has taken effect: they inform and offer no way back.
    if (!import.warnings.empty()) {
        QString notes = localString(warningTexts);
        for (const std::string& warning : import.warnings)
            notes += QStringLiteral("\n- ") + QString::fromStdString(warning);
        QMessageBox::warning(owner, QStringLiteral("Zenthara"), notes);
    }
    return true;
}
