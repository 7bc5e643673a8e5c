// SPDX-License-Identifier: GPL-3.0-or-later
// Every box of every window that is bound to the project record keeps its value in the
// range, and shows it in the format, of its field's entry of the input table: a window
// that wrote its own limits (a minimum volume of 20 where the table says 25) would let the
// user store what the next load names as outside its range.
//
// Each bound box is typed into and committed; the record's elements that changed tell
// which field the box is bound to (the one whose value the box shows afterwards), and that
// field's entry must be the binding's range and format.

#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "building/divisions_window.h"
#include "building/interior_window.h"
#include "building/shape_window.h"
#include "building/skin_shares.h"
#include "building/skin_surfaces_window.h"
#include "building/skin_window.h"
#include "climate/climate_data_window.h"
#include "climate/location_window.h"
#include "helpview/about_dialog.h"
#include "helpview/help_viewer.h"
#include "project/input_ranges.h"
#include "project/project_record.h"
#include "project/record_check.h"
#include "project/record_elements.h"
#include "services/building_use_dialog.h"
#include "services/conventional_systems.h"
#include "services/efficiency_dialog.h"
#include "services/energy_carriers_dialog.h"
#include "services/photovoltaic_dialog.h"
#include "services/solar_hot_water_dialog.h"
#include "services/summary_panel.h"
#include "shell/dialog_template.h"
#include "shell/ui_text.h"
#include "shell/yes_no_dialog.h"
#include "support/shipped_default.h"
#include "surroundings/surroundings_window.h"
#include "views/detailed_data_view.h"
#include "views/season_graph_window.h"

namespace {

struct WindowMaker {
    const char* templateName;
    std::function<QWidget*(const QString& resource)> make;
};

// Every window of the program, as it opens; those without bound boxes too, so that a box
// added to one of them is walked as well.
const WindowMaker windowMakers[] = {
    {"DLG_ACERCADE", [](const QString&) { return createAboutDialog(nullptr); }},
    {"DLG_DETAILEDDATA",
     [](const QString& resource) { return openDetailedDataView(nullptr, resource); }},
    {"DLG_DETALLEDESEPARACIONESINTERIORES",
     [](const QString& resource) { return new DivisionsWindow(nullptr, resource); }},
    {"DLG_GRAFICA", [](const QString& resource) { return openSeasonGraph(nullptr, resource); }},
    {"DLG_HELP",
     [](const QString&) { return createHelpArea(nullptr, QStringLiteral("DLG_HELP")); }},
    {"DLG_SIONO", [](const QString&) { return new YesNoDialog(nullptr, QStringLiteral("?")); }},
    {"DLG_RESUM", [](const QString& resource) { return openSummaryPanel(nullptr, resource); }},
    {"DLG_UBICACION",
     [](const QString& resource) { return openLocationWindow(nullptr, resource); }},
    {"DLG_MODIFICARDATOSCLIMATICOS",
     [](const QString& resource) { return new ClimateDataWindow(nullptr, resource); }},
    {"DLG_ENTORNO",
     [](const QString& resource) { return openSurroundingsWindow(nullptr, resource); }},
    {"DLG_FORMA", [](const QString& resource) { return openShapeWindow(nullptr, resource); }},
    {"DLG_PIEL", [](const QString& resource) { return openSkinWindow(nullptr, resource); }},
    {"DLG_DETALLESUPERFICIESDEPIEL",
     [](const QString& resource) { return new SkinSurfacesWindow(nullptr, resource); }},
    {"DLG_INTERIOR", [](const QString& resource) { return openInteriorWindow(nullptr, resource); }},
    {"DLG_PARAMETROSEDIFICIO",
     [](const QString& resource) { return new BuildingUseDialog(nullptr, resource); }},
    {"DLG_EFFICIENCY",
     [](const QString& resource) { return new EfficiencyDialog(nullptr, resource); }},
    {"DLG_CARRIERS",
     [](const QString& resource) { return new EnergyCarriersDialog(nullptr, resource); }},
    {"DLG_SISTEMASACTIVOS_SOLARTERMICOS",
     [](const QString& resource) { return new SolarHotWaterDialog(nullptr, resource); }},
    {"DLG_SISTEMASACTIVOS_SOLARESELECTRICOS",
     [](const QString& resource) { return new PhotovoltaicDialog(nullptr, resource); }},
};

// The boxes that the windows' descriptions let take a value as typed where the field's
// entry limits it.
constexpr struct {
    const char* templateName;
    const char* entry;
} typedAsIs[] = {
    {"DLG_SISTEMASACTIVOS_SOLARTERMICOS", "solarThermalArea"},
    {"DLG_SISTEMASACTIVOS_SOLARESELECTRICOS", "pvArea"},
};

bool takesAsTyped(const char* window, const InputRange& entry) {
    for (const auto& box : typedAsIs)
        if (std::strcmp(box.templateName, window) == 0 && entry.name == box.entry) return true;
    return false;
}

// The boxes that show no field of the record: the external part of a skin orientation,
// which the settled and adjoining shares leave (its share and its area, with the range and
// format of a category's), and the painting tool's height, whose limit follows its material.
constexpr struct {
    const char* templateName;
    int box;
    const char* entry;  // nullptr: no entry
} noField[] = {
    {"DLG_DETALLESUPERFICIESDEPIEL", 313, "skinOrientations[].categories[].pct"},
    {"DLG_DETALLESUPERFICIESDEPIEL", 314, "skinOrientations[].categories[].area"},
    {"DLG_ENTORNO", 209, nullptr},
    // The lifetimes and the discount rate are extra values, whose rows give their ranges.
    {"DLG_SISTEMASACTIVOS_SOLARTERMICOS", 137, nullptr},
    {"DLG_SISTEMASACTIVOS_SOLARTERMICOS", 138, nullptr},
    {"DLG_SISTEMASACTIVOS_SOLARESELECTRICOS", 133, nullptr},
    {"DLG_SISTEMASACTIVOS_SOLARESELECTRICOS", 134, nullptr},
};

// No question about detailed data stops a commit: none exist, every system takes its
// efficiency as typed. The north facade is partly settled, so that its external part can
// change.
void prepareProject() {
    std::memcpy(&project, &defaultProject(), sizeof project);
    const bool noLocks[shareLockCount] = {};
    applyFirstLevelShare(project.skinOrientations[orientationN], 0, 10.0, noLocks);
    project.detailedSkinDefined = 0;
    project.detailedSkinEdited = 0;
    project.divisionCountNS = project.divisionCountEW = project.divisionCountFloors = 0;
    for (int system = 0; system < conventionalSystemCount; ++system) {
        SystemFields fields = systemFields(static_cast<ConventionalSystem>(system));
        fields.kind = customKind;
        fields.absent = 0;
    }
}

// The record's elements whose bytes differ from before.
std::vector<RecordElement> changedElements(const ProjectRecord& before) {
    std::vector<RecordElement> changed;
    const auto* now = reinterpret_cast<const unsigned char*>(&project);
    const auto* was = reinterpret_cast<const unsigned char*>(&before);
    for (std::size_t offset = 0; offset < sizeof project; ++offset) {
        if (now[offset] == was[offset]) continue;
        // The element the byte belongs to starts at the byte or up to three before it.
        for (std::size_t start = offset - offset % 4; start <= offset; ++start) {
            const auto element = recordElementAt(start);
            if (!element) continue;
            if (changed.empty() || changed.back().offset() != element->offset())
                changed.push_back(*element);
            offset = element->offset() + recordFieldElementSize(element->kind()) - 1;
            break;
        }
    }
    return changed;
}

// The entries of the elements that changed whose value the box shows in their format.
std::vector<const InputRange*> shownEntries(const std::vector<RecordElement>& changed,
                                            const QString& shown) {
    std::vector<const InputRange*> entries;
    for (const RecordElement& element : changed) {
        const InputRange* range = findInputRange(element.name());
        if (range && range->format &&
            QString::asprintf(range->format, element.value(project)) == shown)
            entries.push_back(range);
    }
    return entries;
}

bool sameRangeAndFormat(const EditBinding& binding, const InputRange& range) {
    return binding.range().minimum == range.acceptedLowest() &&
           binding.range().maximum == range.acceptedHighest() &&
           std::strcmp(binding.format(), range.format) == 0;
}

std::string describe(const EditBinding& binding) {
    return QString::asprintf("%g..%g \"%s\"", binding.range().minimum, binding.range().maximum,
                             binding.format())
        .toStdString();
}

TEST(BoundEditRanges, EveryTemplateHasItsWindowHere) {
    const QStringList templates =
        QDir(QStringLiteral(":/dialogs")).entryList({QStringLiteral("*.json")}, QDir::Files);
    ASSERT_FALSE(templates.isEmpty());
    for (const QString& file : templates) {
        const QString name = file.chopped(5);
        bool known = false;
        for (const WindowMaker& maker : windowMakers)
            known = known || name == QLatin1String(maker.templateName);
        EXPECT_TRUE(known) << name.toStdString() << " has no window in the table";
    }
}

TEST(BoundEditRanges, EveryBoundBoxUsesItsFieldsEntryOfTheInputTable) {
    Language = languageEnglish;
    std::set<const InputRange*> bound;
    int boxes = 0;
    static ProjectRecord before;
    for (const WindowMaker& maker : windowMakers) {
        const QString resource = QLatin1String(maker.templateName) + "_ENG";
        prepareProject();
        std::size_t count = 0;
        {
            std::unique_ptr<QWidget> window(maker.make(resource));
            ASSERT_NE(window, nullptr) << maker.templateName;
            // A window that is no template dialog (the help area) binds no box.
            if (auto* dialog = dynamic_cast<TemplateDialog*>(window.get()))
                count = dialog->edits().bindings().size();
        }
        // Each box in a window opened afresh on the same project, so that what one box
        // changed (a whole orientation settled) leaves the next box something to change.
        for (std::size_t k = 0; k < count; ++k) {
            prepareProject();
            std::unique_ptr<QWidget> window(maker.make(resource));
            auto* dialog = dynamic_cast<TemplateDialog*>(window.get());
            EditBinding* binding = dialog->edits().bindings()[k];
            QLineEdit* box = binding->edit();
            if (!box) continue;
            ++boxes;
            int id = 0;
            while (id < 10000 && dialog->edit(id) != box)
                ++id;
            const std::string where =
                std::string(maker.templateName) + " box " + std::to_string(id);
            bool fieldless = false;
            for (const auto& other : noField) {
                if (std::strcmp(other.templateName, maker.templateName) != 0 || other.box != id)
                    continue;
                fieldless = true;
                if (other.entry) {
                    EXPECT_TRUE(sameRangeAndFormat(*binding, *findInputRange(other.entry)))
                        << where << " keeps its value in " << describe(*binding) << ", not as "
                        << other.entry;
                }
            }
            // The carriers dialog's boxes hold extra values, whose rows give their ranges.
            if (std::strcmp(maker.templateName, "DLG_CARRIERS") == 0) fieldless = true;
            if (fieldless) continue;
            std::memcpy(&before, &project, sizeof before);
            std::vector<RecordElement> changed;
            for (const char* typed : {"37", "0.37", "170", "3.7", "1234"}) {
                box->setText(QString::fromLatin1(typed));
                dialog->edits().commit(box);
                changed = changedElements(before);
                if (!changed.empty()) break;
            }
            std::string written;
            for (const RecordElement& element : changed)
                written += " " + element.name();
            // The field is the one whose value the box now shows (a share box of the
            // detailed skin may show a category's share and, at 100 %, its area as well).
            const std::vector<const InputRange*> entries = shownEntries(changed, box->text());
            if (entries.empty()) {
                ADD_FAILURE() << where
                              << " shows no field of the input table in its format; it wrote"
                              << written;
                continue;
            }
            bool matched = false;
            std::string candidates;
            for (const InputRange* entry : entries) {
                const bool typed = takesAsTyped(maker.templateName, *entry);
                if (sameRangeAndFormat(*binding, typed ? asTyped(*entry) : *entry)) {
                    matched = true;
                    bound.insert(entry);
                }
                candidates += " " + std::string(entry->name);
            }
            EXPECT_TRUE(matched) << where << " keeps its value in " << describe(*binding)
                                 << ", not as the table's entry of the field it shows:"
                                 << candidates;
        }
    }
    EXPECT_GT(boxes, 60) << "the windows' boxes were found";
    // Every format of the table belongs to a box.
    for (const InputRange& range : inputRanges())
        if (range.format) {
            EXPECT_TRUE(bound.count(&range)) << range.name << " has a format but no box";
        }
}

// No box stores what the next load refuses: a number typed beyond what a float holds is
// kept at the largest value its field's entry accepts, never stored as an infinity.
TEST(BoundEditRanges, NoBoxStoresAValueNoFloatHolds) {
    Language = languageEnglish;
    int boxes = 0;
    for (const WindowMaker& maker : windowMakers) {
        const QString resource = QLatin1String(maker.templateName) + "_ENG";
        for (const char* typed : {"1e39", "-1e39"}) {
            prepareProject();
            std::unique_ptr<QWidget> window(maker.make(resource));
            auto* dialog = dynamic_cast<TemplateDialog*>(window.get());
            if (!dialog) continue;
            for (EditBinding* binding : dialog->edits().bindings()) {
                QLineEdit* box = binding->edit();
                if (!box) continue;
                ++boxes;
                box->setText(QString::fromLatin1(typed));
                dialog->edits().commit(box);
                const std::string field = firstNonFiniteInput(project);
                EXPECT_EQ(field, "") << maker.templateName << ": " << typed << " typed into "
                                     << box->objectName().toStdString() << " stored " << field;
                if (!field.empty()) break;
            }
        }
    }
    EXPECT_GT(boxes, 120);
}

}  // namespace
