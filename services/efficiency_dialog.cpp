// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/efficiency_dialog.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include "services/energy_carriers_dialog.h"
#include "shell/modeless_slots.h"

namespace {

constexpr int carriersButton = 112;

// Each table holds one text per language in the same order: English, Catalan, Spanish. localString
// receives the whole table.
constexpr const char* customTexts[3] = {"use custom efficiency", "definir rendiment",
                                        "definir rendimiento"};
constexpr const char* electricityTexts[3] = {"electricity", "electricitat", "electricidad"};
constexpr const char* gasTexts[3] = {"gas", "gas", "gas"};
constexpr const char* heatPumpTexts[3] = {"heat pump", "bomba de calor", "bomba de calor"};
constexpr const char* absorptionTexts[3] = {"absorption system", "sistema d'absorció",
                                            "sistema de absorción"};

using TextTable = const char* const[3];
// The position is the kind stored in the record, so order and length must agree with the fixed
// efficiencies and with systemKindCount, which bounds the loop that fills the list.
constexpr const TextTable* heatingKinds[4] = {&customTexts, &electricityTexts, &gasTexts,
                                              &heatPumpTexts};
constexpr const TextTable* coolingKinds[2] = {&customTexts, &absorptionTexts};
constexpr const TextTable* hotWaterKinds[2] = {&customTexts, &electricityTexts};

// The controls of a system (list, efficiency edit, "does not exist" box) and its list's
// entries by kind.
struct SystemControls {
    int list;
    int edit;
    int absent;
    // Points to the first entry only; the number of entries comes from systemKindCount.
    const TextTable* const* kinds;
    const InputRange* efficiency;
};
// Indexed by ConventionalSystem, so the rows must stay in the order heating, cooling, hot water.
constexpr SystemControls systemControls[conventionalSystemCount] = {
    {100, 101, 103, heatingKinds, &inputRange("heatingEfficiency")},
    {104, 105, 107, coolingKinds, &inputRange("coolingEfficiency")},
    {108, 109, 111, hotWaterKinds, &inputRange("hotWaterEfficiency")},
};

}  // namespace

// The three systems share one loop: ids come from systemControls, record fields from systemFields.
// The handlers capture the system by value, as the loop variable is gone when they run.
EfficiencyDialog::EfficiencyDialog(QWidget* owner, const QString& resource)
    : TemplateDialog(owner, resource) {
    for (int index = 0; index < conventionalSystemCount; ++index) {
        const auto system = static_cast<ConventionalSystem>(index);
        const SystemControls& ids = systemControls[index];
        if (QComboBox* list = combo(ids.list)) {
            const int count = systemKindCount(system);
            for (int kind = 0; kind < count; ++kind)
                list->addItem(localString(*ids.kinds[kind]));
            // A kind the list does not offer selects nothing.
            const int kind = systemFields(system).kind;
            // An index of -1 leaves the list blank, while the efficiency is still taken from the
            // custom value. The stored kind stays as it is until the user chooses one.
            list->setCurrentIndex(kind >= 0 && kind < count ? kind : -1);
            // activated comes only from a user's choice, so the index set just above does not
            // write to the record.
            connect(list, &QComboBox::activated, this, [this, system](int chosen) {
                systemFields(system).kind = chosen;
                refreshSystem(system);
            });
        }
        if (QAbstractButton* absent = button(ids.absent))
            connect(absent, &QAbstractButton::clicked, this, [this, system](bool checked) {
                systemFields(system).absent = checked ? 1 : 0;
                refreshSystem(system);
            });
        // The box shows the efficiency in effect, which may be a fixed one, but a typed value goes
        // through commitCustomEfficiency, which limits it and stores it as the custom value.
        edits().bind(
            edit(ids.edit), [system] { return double(systemFields(system).efficiency); },
            [this, system](double typed) {
                commitCustomEfficiency(system, typed);
                refreshSystem(system);
            },
            *ids.efficiency);
        // Besides setting the controls, this stores the efficiency in effect, so opening the
        // dialog already brings that field into line with the kind.
        refreshSystem(system);
    }
    // The carriers follow the kinds chosen here unless set by hand.
    if (QAbstractButton* carriers = button(carriersButton))
        connect(carriers, &QAbstractButton::clicked, this, [this] {
            // What is still being typed must reach the project before the second dialog opens and
            // reads it.
            edits().commitAll();
            showEnergyCarriersDialog(this);
        });
    centreLeftOfSummaryPanel(this, owner);
}

// Pending edits are stored however the dialog was closed. It has to happen in this destructor,
// while the object is still an EfficiencyDialog and its child controls exist; QWidget deletes the
// children later.
EfficiencyDialog::~EfficiencyDialog() {
    // The committers refresh this dialog's controls.
    edits().commitAll();
}

void EfficiencyDialog::refreshSystem(ConventionalSystem system) {
    // First the record, then the controls, because the edit's binding reads the efficiency stored
    // here.
    refreshSystemEfficiency(system);
    const SystemControls& ids = systemControls[system];
    // Only the value 1 means absent; another number in the record leaves the system's controls
    // enabled.
    const bool absent = systemFields(system).absent == 1;
    if (EditBinding* binding = edits().binding(edit(ids.edit))) binding->refresh();
    // The box can be typed in only when the system exists and its kind is custom. The list depends
    // on existence alone, and the absent box stays enabled so that the choice can be undone.
    if (QLineEdit* box = edit(ids.edit)) box->setEnabled(!absent && usesCustomEfficiency(system));
    if (QComboBox* list = combo(ids.list)) list->setEnabled(!absent);
    if (QAbstractButton* box = button(ids.absent)) box->setChecked(absent);
}

void showEfficiencyDialog(QWidget* owner) {
    EfficiencyDialog dialog(owner, localResource("DLG_EFFICIENCY"));
    dialog.exec();
}
