// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/record_edit.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

#include "building/default_skin.h"
#include "building/skin_redistribution.h"
#include "building/skin_table.h"
#include "calc/energy_carriers.h"
#include "project/extra_values.h"
#include "project/input_ranges.h"
#include "project/project_record.h"
#include "services/conventional_systems.h"

namespace {

// What storing a value does beyond the store, as the owning window does it.
enum class Action {
    store,         // the bound edit stores the number
    choice,        // a radio button or list: a whole number of the choices
    shape,         // the shape window: the skin follows the shape
    orientation,   // the shape window's orientation, in steps of 15 degrees
    interior,      // the interior window: the detailed divisions give way
    urbanDensity,  // the location window: the density and its urban factor
    skinMean,      // the skin window: a mean characteristic scales every surface
    skinShare,     // the skin window: the opaque or transparent share of the skin
    solarArea,     // the skin window: at most a tenth of the volume
    ductArea,      // the skin window: at most 0.7 of the roof
    systemKind,    // the efficiency dialog's list of kinds
    systemAbsent,  // the efficiency dialog's "does not exist" box
    efficiency,    // the efficiency dialog's box: the custom efficiency
    otherUse,      // the building-use dialog, open for the use "other" only
    energyCost,    // a solar dialog's energy cost: the price of its carrier
};

struct EditableField {
    const char* name;
    Action action;
    int detail = 0;  // the surface field, share box or conventional system the action works on
};

// The fields a window edits by number; their ranges are those of the table of input
// ranges, as the windows' own.
constexpr EditableField editableFields[] = {
    {"buildingVolume", Action::store},
    {"occupants", Action::store},
    {"buildingUse", Action::choice},
    {"siteHeight", Action::store},
    {"urbanDensity", Action::urbanDensity},
    {"shapeCompactness", Action::shape},
    {"shapePorosity", Action::shape},
    {"shapeLengthening", Action::shape},
    {"shapeSlenderness", Action::shape},
    {"shapeOrientation", Action::orientation},
    {"skinKDay", Action::skinMean, fieldKDay},
    {"skinKNight", Action::skinMean, fieldKNight},
    {"skinWeight", Action::skinMean, fieldWeight},
    {"skinReflectance", Action::skinMean, fieldReflectance},
    {"opaquePct", Action::skinShare, opaquePercentEdit},
    {"transparentPct", Action::skinShare, transparentPercentEdit},
    {"opaqueArea", Action::skinShare, opaqueAreaEdit},
    {"transparentArea", Action::skinShare, transparentAreaEdit},
    {"pvArea", Action::solarArea},
    {"solarThermalArea", Action::solarArea},
    {"solarDuctArea", Action::ductArea},
    {"interiorVDivisions", Action::interior},
    {"interiorVConnections", Action::interior},
    {"interiorHDivisions", Action::interior},
    {"interiorHConnections", Action::interior},
    {"interiorWeight", Action::interior},
    {"interiorReflectance", Action::store},
    {"addedInteriorMass", Action::store},
    {"collectorType", Action::choice},
    {"thermalOrientation", Action::store},
    {"thermalInclination", Action::store},
    {"thermalCostPerM2", Action::store},
    {"thermalEnergyCost", Action::energyCost},
    {"pvOrientation", Action::store},
    {"pvInclination", Action::store},
    {"pvCostPerM2", Action::store},
    {"pvEnergyCost", Action::energyCost},
    {"pvCellType", Action::choice},
    {"pvSellPrice", Action::store},
    {"hotWaterPerPerson", Action::otherUse},
    {"hotWaterUseEfficiency", Action::otherUse},
    {"cookingPower", Action::otherUse},
    {"applianceDensity", Action::otherUse},
    {"applianceTimeFraction", Action::otherUse},
    {"extraAppliancePower", Action::otherUse},
    {"extraApplianceTimeFraction", Action::otherUse},
    {"lightingSueNight", Action::otherUse},
    {"lightingSueDay", Action::otherUse},
    {"lightingFtNight", Action::otherUse},
    {"lightingFtDay", Action::otherUse},
    {"lightingEnNight", Action::otherUse},
    {"lightingEnDay", Action::otherUse},
    {"lightingEfficacy", Action::otherUse},
    {"lightingU", Action::otherUse},
    {"usageFactor", Action::otherUse},
    {"gainDensity", Action::otherUse},
    {"insulationSchedule", Action::otherUse},
    {"gainSchedule", Action::otherUse},
    {"fProtThreshold", Action::store},
    {"heatingKind", Action::systemKind, heatingSystem},
    {"heatingSystemAbsent", Action::systemAbsent, heatingSystem},
    {"heatingEfficiency", Action::efficiency, heatingSystem},
    {"coolingKind", Action::systemKind, coolingSystem},
    {"coolingSystemAbsent", Action::systemAbsent, coolingSystem},
    {"coolingEfficiency", Action::efficiency, coolingSystem},
    {"hotWaterKind", Action::systemKind, hotWaterSystem},
    {"hotWaterSystemAbsent", Action::systemAbsent, hotWaterSystem},
    {"hotWaterEfficiency", Action::efficiency, hotWaterSystem},
};

// Why an input that no window edits by number cannot be set by name.
struct Unsettable {
    const char* name;
    const char* reason;
};
constexpr Unsettable unsettableFields[] = {
    {"totalConsumption", "the sum of the consumption by use, written by every calculation"},
    {"climateZone", "chosen with the location on the map"},
    {"longitude", "chosen with the location on the map"},
    {"latitude", "chosen with the location on the map"},
    {"mapX", "chosen with the location on the map"},
    {"mapY", "chosen with the location on the map"},
    {"seaDistance", "chosen with the location on the map"},
    {"urbanFactor", "follows from urbanDensity"},
    {"meanTemperature", "follows from the climate"},
    {"meanTemperatureSwing", "follows from the climate"},
    {"meanRadiation", "follows from the climate"},
    {"windDirection", "follows from the climate"},
    {"surroundingsHeight", "painted on the surroundings map"},
    {"surroundingsType", "painted on the surroundings map"},
    {"surroundingsColour", "painted on the surroundings map"},
    {"surroundingsGround", "painted on the surroundings map"},
    {"lightingGainTerm", "written by no window"},
    {"divisionCountNS", "follows from the detailed interior divisions"},
    {"divisionCountEW", "follows from the detailed interior divisions"},
    {"divisionCountFloors", "follows from the detailed interior divisions"},
    {"detailedSkinDefined", "follows from the detailed skin surfaces"},
    {"detailedSkinEdited", "follows from the detailed skin surfaces"},
    {"conventionalSource", "written by no window"},
    {"heatingCustomEfficiency", "typed as heatingEfficiency"},
    {"coolingCustomEfficiency", "typed as coolingEfficiency"},
    {"hotWaterCustomEfficiency", "typed as hotWaterEfficiency"},
};

// The climate data window edits the day values and the length of each season as typed.
bool isClimateDataValue(const FieldElement& element) {
    return element.field->kind == fieldClimate && !element.field->result &&
           element.name.rfind("climateEdited.seasons[", 0) == 0;
}

const EditableField* editableField(const FieldElement& element) {
    static constexpr EditableField climateData{"climateEdited", Action::store};
    if (isClimateDataValue(element)) return &climateData;
    for (const EditableField& editable : editableFields)
        if (std::strcmp(editable.name, element.field->name) == 0) return &editable;
    return nullptr;
}

std::string shownNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

// A pending regeneration of the skin comes first where an edit reads the skin table,
// as the calculation after the shape edit would have run it before the next edit.
void regenerateSkinIfPending() {
    if (shapeChanged && project.detailedSkinDefined == 0) {
        regenerateSkinFromShape();
        shapeChanged = false;
    }
}

// The range of an element in the record as it stands: the table's, and for the areas
// the skin window caps, the cap too.
struct Range {
    double lowest;
    double highest;
    std::string text;  // as the message names it
};

Range rangeOf(const EditableField& editable, const FieldElement& element, double value) {
    const InputRange* entry = findInputRange(element.name);
    Range range{-noLimit, noLimit, "any number"};
    if (entry) {
        range = {entry->acceptedLowest(), entry->acceptedHighest(), entry->acceptedText(value)};
        if (std::isinf(range.lowest) && std::isinf(range.highest)) range.text = "any number";
    }
    double cap = noLimit;
    const char* why = "";
    if (editable.action == Action::skinShare) {
        // The skin window takes a share of 0 to 100 % of the external skin, or its area.
        range.lowest = 0.0;
        if (editable.detail == opaquePercentEdit || editable.detail == transparentPercentEdit) {
            cap = 100.0;
        } else {
            regenerateSkinIfPending();
            summariseSkin();
            double global = 0.0;
            for (const SkinOrientation& o : project.skinOrientations)
                global += o.area;
            cap = global - (static_cast<double>(project.settlementArea) + project.adjoinArea);
            why = " (the external skin)";
        }
    } else if (editable.action == Action::solarArea) {
        cap = 0.1 * static_cast<double>(project.buildingVolume);
        why = " (a tenth of the building volume)";
    } else if (editable.action == Action::ductArea) {
        regenerateSkinIfPending();
        cap = 0.7 * static_cast<double>(project.skinOrientations[orientationRoof].area);
        why = " (0.7 of the roof)";
    }
    if (cap < range.highest) {
        range.highest = cap;
        range.text = shownNumber(range.lowest) + ".." + shownNumber(cap) + why;
    }
    if (!std::isinf(range.lowest) && std::isinf(range.highest) && range.text == "any number")
        range.text = "at least " + shownNumber(range.lowest);
    return range;
}

// The first extra value named base, or named base with indices or members, or nullptr.
const ExtraValue* extraValueFamily(std::string_view base) {
    for (const ExtraValue& row : extraValues())
        if (row.name.substr(0, row.name.find_first_of("[.")) == base) return &row;
    return nullptr;
}

// An extra value within its row's range, a whole number for an integer.
bool checkExtraEdit(const ExtraValue& extra, double value, std::string& error) {
    const std::string name(extra.name);
    const std::string range = shownNumber(extra.lowest) + ".." + shownNumber(extra.highest);
    if (!(value >= extra.lowest && value <= extra.highest)) {
        error = name + " " + shownNumber(value) + " is outside its range " + range;
        return false;
    }
    if (extra.type == ExtraValueType::integer && value != std::floor(value)) {
        error = name + " takes whole numbers (" + range + ")";
        return false;
    }
    return true;
}

// An index in brackets at the front of text, taken off it; -1 when there is none that
// fits count, with a message.
int takeIndex(std::string_view& text, int count, const std::string& name, std::string& error) {
    const std::size_t close = text.find(']');
    if (text.empty() || text.front() != '[' || close == std::string_view::npos) {
        error = name + ": write an element with its indices in brackets, as in [2]";
        return -1;
    }
    const std::string_view digits = text.substr(1, close - 1);
    int value = -1;
    auto [end, problem] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || problem != std::errc() || end != digits.data() + digits.size()) {
        error = name + ": an index is a whole number in brackets, as in [2]";
        return -1;
    }
    if (value < 0 || value >= count) {
        error = name + ": the index " + std::string(digits) + " is outside 0.." +
                std::to_string(count - 1);
        return -1;
    }
    text.remove_prefix(close + 1);
    return value;
}

// Why a name that no element bears does not fit its field.
std::string misfit(const RecordField& field, std::string_view text, const std::string& name) {
    std::string_view rest = text.substr(std::strlen(field.name));
    const bool numbers = field.kind == fieldFloat || field.kind == fieldInt ||
                         field.kind == fieldByte || field.kind == fieldHarmonic;
    if (!numbers) {
        // A table of structures: its first element shows how its members are named.
        return name + " names no number of " + field.name + " (its numbers are named as " +
               recordElementName(field, 1) + ")";
    }
    const bool twoDimensions = field.rows > 1;
    const bool array = twoDimensions || field.columns > 1;
    if (!array) return name + ": " + field.name + " takes no index";
    const std::string shape = twoDimensions ? "[i][j]" : "[i]";
    if (rest.empty()) return name + " is an array: name an element with " + shape;
    std::string error;
    if (takeIndex(rest, twoDimensions ? field.rows : field.columns, name, error) < 0) return error;
    if (twoDimensions && takeIndex(rest, field.columns, name, error) < 0) return error;
    return name + ": " + field.name + " takes " + shape +
           (field.kind == fieldHarmonic ? " and .re or .im" : "");
}

}  // namespace

bool FieldElement::holdsFloat() const {
    if (extra) return extra->type == ExtraValueType::real;
    return element().kind() == fieldFloat;
}

bool parseFieldElement(std::string_view text, FieldElement& element, std::string& error) {
    element = FieldElement{};
    element.name = std::string(text);
    const std::string_view base = text.substr(0, text.find_first_of("[."));
    const RecordField* field = findRecordField(base);
    if (!field) {
        if (const ExtraValue* extra = findExtraValue(text)) {
            element.extra = extra;
            element.index = static_cast<int>(extra - extraValueTable);
            return true;
        }
        if (const ExtraValue* family = extraValueFamily(base)) {
            error = family->name == base
                        ? element.name + ": " + std::string(base) + " takes no index"
                        : element.name + " names no value of " + std::string(base) +
                              " (its values are named as " + std::string(family->name) + ")";
            return false;
        }
        error = "no field is named " + std::string(base);
        return false;
    }
    if (field->kind == fieldText) {
        error = element.name + " holds no number (a text)";
        return false;
    }
    const std::optional<RecordElement> found = findRecordElement(text);
    if (!found) {
        error = misfit(*field, text, element.name);
        return false;
    }
    element.field = found->field;
    element.index = found->index;
    return true;
}

bool parseEditNumber(std::string_view text, double& value, std::string& error) {
    // from_chars reads the C locale's numbers, whatever the user's locale says.
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (!text.empty() && text.front() == '+') ++first;
    auto [end, problem] = std::from_chars(first, last, value);
    if (text.empty() || problem != std::errc() || end != last || !std::isfinite(value)) {
        error = quoted(text) + " is no number";
        return false;
    }
    return true;
}

double elementValue(const FieldElement& element) {
    if (element.extra) return projectExtras.value(static_cast<std::size_t>(element.index));
    return element.element().value(project);
}

bool isEditable(const FieldElement& element, std::string& error) {
    if (element.extra) return true;
    const RecordField& field = *element.field;
    if (editableField(element)) return true;
    if (field.result) {
        error = element.name + " is a result of the calculation, not an input";
        return false;
    }
    for (const Unsettable& unsettable : unsettableFields)
        if (std::strcmp(unsettable.name, field.name) == 0) {
            error = element.name + " cannot be set by name: it is " + unsettable.reason;
            return false;
        }
    error = element.name + " cannot be set by name: no window edits it as a number";
    return false;
}

bool parseFieldEdit(std::string_view text, FieldEdit& edit, std::string& error) {
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        error = quoted(text) + " is no edit: write NAME=VALUE";
        return false;
    }
    if (!parseFieldElement(text.substr(0, equals), edit.element, error)) return false;
    if (!isEditable(edit.element, error)) return false;
    std::string why;
    if (!parseEditNumber(text.substr(equals + 1), edit.value, why)) {
        error = edit.element.name + ": " + why;
        return false;
    }
    return true;
}

bool checkFieldEdit(const FieldEdit& edit, std::string& error) {
    if (!isEditable(edit.element, error)) return false;
    if (edit.element.extra) return checkExtraEdit(*edit.element.extra, edit.value, error);
    const EditableField& editable = *editableField(edit.element);
    const std::string& name = edit.element.name;
    const double value = edit.value;
    if (editable.action == Action::otherUse && project.buildingUse != 3) {
        error = name + " belongs to the building use \"other\": set buildingUse=3 first";
        return false;
    }
    if (editable.action == Action::efficiency) {
        const auto system = static_cast<ConventionalSystem>(editable.detail);
        if (systemFields(system).absent == 1 || !usesCustomEfficiency(system)) {
            const std::string kind =
                std::string(editable.name).substr(0, std::strlen(editable.name) - 10) + "Kind";
            error = name + " is fixed by the system's kind: it takes a typed value only with " +
                    kind + "=0 and the system present";
            return false;
        }
    }
    const Range range = rangeOf(editable, edit.element, value);
    if (!(value >= range.lowest && value <= range.highest)) {
        const bool bound = range.text.rfind("at ", 0) == 0;  // "at least 25"
        error = name + " " + shownNumber(value) + " is outside its range" + (bound ? ", " : " ") +
                range.text;
        return false;
    }
    if (!edit.element.holdsFloat() && value != std::floor(value)) {
        error = name + " takes whole numbers (" + range.text + ")";
        return false;
    }
    if (editable.action == Action::orientation && std::fmod(value, 15.0) != 0.0) {
        error = name + " takes steps of 15 degrees (0, 15, .. 180), not " + shownNumber(value);
        return false;
    }
    return true;
}

bool applyFieldEdit(const FieldEdit& edit, std::string& error) {
    if (!checkFieldEdit(edit, error)) return false;
    if (edit.element.extra) {
        projectExtras.setValue(static_cast<std::size_t>(edit.element.index), edit.value);
        // A carrier's price, or the hot water's carrier: the solar dialogs' energy costs
        // are those prices.
        if (edit.element.extra->name.starts_with("carrier"))
            keepEnergyCostsInStep(project, projectExtras);
        return true;
    }
    const EditableField& editable = *editableField(edit.element);
    const double value = edit.value;
    const auto system = static_cast<ConventionalSystem>(editable.detail);
    const RecordElement element = edit.element.element();
    switch (editable.action) {
        case Action::shape:
        case Action::orientation:
            // The answer yes of the shape window's question: the skin follows the shape.
            project.detailedSkinDefined = 0;
            shapeChanged = true;
            element.store(project, value);
            break;
        case Action::interior:
            // The answer yes of the interior window's question.
            project.divisionCountNS = 0;
            project.divisionCountEW = 0;
            project.divisionCountFloors = 0;
            element.store(project, value);
            break;
        case Action::urbanDensity:
            element.store(project, value);
            project.urbanFactor = static_cast<float>(value / (value + 1.5));
            break;
        case Action::skinMean:
            regenerateSkinIfPending();
            project.detailedSkinDefined = 0;  // the answer yes of the skin window's question
            summariseSkin();
            scaleSkinCharacteristic(editable.detail, elementValue(edit.element), value);
            break;
        case Action::skinShare:
            regenerateSkinIfPending();
            project.detailedSkinDefined = 0;
            summariseSkin();
            applySkinShareEdit(editable.detail, value);
            break;
        case Action::systemKind:
            systemFields(system).kind = static_cast<std::int32_t>(value);
            refreshSystemEfficiency(system);
            break;
        case Action::systemAbsent:
            systemFields(system).absent = static_cast<std::int32_t>(value);
            refreshSystemEfficiency(system);
            break;
        case Action::efficiency:
            commitCustomEfficiency(system, value);
            break;
        case Action::energyCost:
            if (editable.name == std::string_view("pvEnergyCost"))
                setElectricityPrice(project, projectExtras, value);
            else
                setHotWaterCarrierPrice(project, projectExtras, value);
            break;
        default:
            element.store(project, value);
            break;
    }
    return true;
}

std::string quoted(std::string_view text) {
    // Appended piece by piece: GCC 12 misreads "\"" + std::string(text) as an
    // overlapping copy.
    std::string result(1, '"');
    result.append(text);
    result += '"';
    return result;
}
