// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/energy_carriers_dialog.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

#include "calc/energy_table.h"
#include "shell/modeless_slots.h"

namespace {

// Ids are computed from these bases. For carrier 2 the factors are 208, 209 and 210, and its price
// is 211. The spacing of 4 leaves room for three factors and one price.
enum : int {
    floorAreaEdit = 100,
    floorAreaNote = 101,
    firstUseList = 110,     // + the use, in consumptionByUse's order
    firstFactorEdit = 200,  // + 4 x the carrier + the factor
    defaultsButton = 300,
    closeButton = 301,
};

// refresh puts the name of the resolved carrier in place of %1.
constexpr const char* automaticTexts[3] = {"automatic: %1", "automàtic: %1", "automático: %1"};
constexpr const char* estimatedTexts[3] = {"estimated: %1 m² (volume / 3 m)",
                                           "estimada: %1 m² (volum / 3 m)",
                                           "estimada: %1 m² (volumen / 3 m)"};
constexpr const char* givenTexts[3] = {"0 estimates it from the volume",
                                       "0 l'estima a partir del volum",
                                       "0 la estima a partir del volumen"};

// The factor rows of a carrier, in the order of the dialog's columns.
const ExtraReal* factorRows[3] = {carrierPrimaryTotalRow, carrierPrimaryNonRenewableRow,
                                  carrierCo2Row};
// The price fills the fourth place of a carrier's row and is bound apart from the factors, which
// have rows in factorRows.
constexpr int priceColumn = 3;

}  // namespace

// Builds lists and bindings first and fills them last, through refresh. Handlers write to the
// global project and projectExtras directly, then refresh, since one choice can change what other
// controls show.
EnergyCarriersDialog::EnergyCarriersDialog(QWidget* owner, const QString& resource)
    : TemplateDialog(owner, resource) {
    edits().bind(edit(floorAreaEdit), floorAreaRow);

    for (int use = 0; use < consumptionUseCount; ++use) {
        QComboBox* list = combo(firstUseList + use);
        // A list missing from the template is passed over here and again in refresh.
        if (!list) continue;
        list->addItem(QString());  // automatic: its text names the carrier it resolves to
        for (const auto& name : carrierNames)
            list->addItem(localString(name));
        connect(list, &QComboBox::activated, this, [this, use](int chosen) {
            // Entry 0 is the automatic one, so the list runs one ahead of the carriers: entry 0
            // stores -1, entry 1 stores carrier 0.
            projectExtras.set(carrierOfUseRow[use], chosen - 1);
            // The hot water's carrier decides which price the collectors' energy cost is.
            keepEnergyCostsInStep(project, projectExtras);
            // Needed after the costs are brought in step, so that the price boxes show the values
            // as they now are.
            refresh();
        });
    }
    for (int k = 0; k < energyCarrierCount; ++k) {
        const auto carrier = static_cast<EnergyCarrier>(k);
        for (int factor = 0; factor < 3; ++factor)
            edits().bind(edit(firstFactorEdit + 4 * k + factor), factorRows[factor][k]);
        const ExtraValue& price = extraValueRow(carrierPriceRow[k]);
        // The price is read and written through functions that take both the record and the
        // extras, unlike the factors, which bind to a row directly. The row lends only its upper
        // limit and format; the lower limit is set to 0.
        edits().bind(
            edit(firstFactorEdit + 4 * k + priceColumn),
            [carrier] { return carrierPrice(project, projectExtras, carrier); },
            [this, carrier](double typed) {
                setCarrierPrice(project, projectExtras, carrier, typed);
                refresh();
            },
            NumberRange::between(0, price.highest), price.format);
    }
    if (QAbstractButton* defaults = button(defaultsButton))
        connect(defaults, &QAbstractButton::clicked, this, [this] { restoreDefaults(); });
    if (QAbstractButton* close = button(closeButton))
        connect(close, &QAbstractButton::clicked, this, [this] { accept(); });
    // A committed edit can alter other parts of the dialog: a typed floor area, for instance,
    // decides which note stands beside it.
    edits().setOnCommit([this] { refresh(); });
    refresh();
    centreLeftOfSummaryPanel(this, owner);
}

// Closing does not discard what was typed. The commit runs here because the handlers call refresh
// on this object and need its controls, which the base destructors take away.
EnergyCarriersDialog::~EnergyCarriersDialog() {
    // The committers refresh this dialog's controls.
    edits().commitAll();
}

// Reads all from the project and can be called at any time after the lists are filled, as it
// rewrites the text of entry 0.
void EnergyCarriersDialog::refresh() {
    for (int use = 0; use < consumptionUseCount; ++use) {
        QComboBox* list = combo(firstUseList + use);
        if (!list) continue;
        // Worked out on each refresh, and shown even when a carrier has been set by hand, so the
        // user sees what going back to automatic would give.
        const EnergyCarrier automatic =
            automaticCarrierOf(project, static_cast<ConsumptionUse>(use));
        list->setItemText(0, localString(automaticTexts).arg(localString(carrierNames[automatic])));
        const int chosen = projectExtras.get(carrierOfUseRow[use]);
        // Stored carrier 2 selects entry 3; a number outside the carriers, -1 included, selects
        // the automatic entry.
        list->setCurrentIndex(chosen >= 0 && chosen < energyCarrierCount ? chosen + 1 : 0);
    }
    const FloorArea area = floorAreaOf(project, projectExtras);
    // An estimated area is shown rounded to whole square metres; for a given one the note tells
    // how to return to the estimate.
    if (QLabel* note = label(floorAreaNote))
        note->setText(area.estimated ? localString(estimatedTexts).arg(area.area, 0, 'f', 0)
                                     : localString(givenTexts));
    edits().refresh();
}

void EnergyCarriersDialog::restoreDefaults() {
    // Pending text is committed before the defaults are restored. Left until later, the commit in
    // the destructor would write it over them.
    edits().commitAll();
    restoreCarrierDefaults(project, projectExtras);
    refresh();
}

void showEnergyCarriersDialog(QWidget* owner) {
    EnergyCarriersDialog dialog(owner, localResource("DLG_CARRIERS"));
    dialog.exec();
}
