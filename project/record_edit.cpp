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
#include "climate/location.h"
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
};

constexpr double unlimited = std::numeric_limits<double>::infinity();

struct EditableField {
    const char* name;
    Action action;
    double lowest;
    double highest;
    int detail;  // the surface field, share box or conventional system the action works on
};

// The fields a window edits, with the range of its bound edit.
constexpr EditableField editableFields[] = {
    {"buildingVolume", Action::store, 25.0, unlimited, 0},
    {"occupants", Action::store, 0.0, unlimited, 0},
    {"buildingUse", Action::choice, 0, 3, 0},
    {"siteHeight", Action::store, 0.0, highestSiteHeight, 0},
    {"urbanDensity", Action::urbanDensity, 0.0, 15.0, 0},
    {"shapeCompactness", Action::shape, 0.1, 1.0, 0},
    {"shapePorosity", Action::shape, 0.0, 0.5, 0},
    {"shapeLengthening", Action::shape, 0.0, 0.8, 0},
    {"shapeSlenderness", Action::shape, 0.1, 0.86, 0},
    {"shapeOrientation", Action::orientation, 0.0, 180.0, 0},
    {"skinKDay", Action::skinMean, 0.1, 5.5, fieldKDay},
    {"skinKNight", Action::skinMean, 0.1, 5.5, fieldKNight},
    {"skinWeight", Action::skinMean, 10.0, 3000.0, fieldWeight},
    {"skinReflectance", Action::skinMean, 0.05, 0.95, fieldReflectance},
    {"opaquePct", Action::skinShare, 0.0, 100.0, opaquePercentEdit},
    {"transparentPct", Action::skinShare, 0.0, 100.0, transparentPercentEdit},
    {"pvArea", Action::solarArea, 0.0, unlimited, 0},
    {"solarThermalArea", Action::solarArea, 0.0, unlimited, 0},
    {"solarDuctArea", Action::ductArea, 0.0, unlimited, 0},
    {"interiorVDivisions", Action::interior, 0.0, 1.0, 0},
    {"interiorVConnections", Action::interior, 0.0, 1.0, 0},
    {"interiorHDivisions", Action::interior, 0.0, 1.0, 0},
    {"interiorHConnections", Action::interior, 0.0, 1.0, 0},
    {"interiorWeight", Action::interior, 10.0, 600.0, 0},
    {"interiorReflectance", Action::store, 0.1, 0.9, 0},
    {"addedInteriorMass", Action::store, 0.0, 1000000.0, 0},
    {"collectorType", Action::choice, 0, 6, 0},
    {"thermalOrientation", Action::store, 155.0, 205.0, 0},
    {"thermalInclination", Action::store, 30.0, 90.0, 0},
    {"thermalCostPerM2", Action::store, -unlimited, unlimited, 0},
    {"thermalEnergyCost", Action::store, -unlimited, unlimited, 0},
    {"pvOrientation", Action::store, 155.0, 205.0, 0},
    {"pvInclination", Action::store, 30.0, 90.0, 0},
    {"pvCostPerM2", Action::store, -unlimited, unlimited, 0},
    {"pvEnergyCost", Action::store, -unlimited, unlimited, 0},
    {"pvCellType", Action::choice, 0, 2, 0},
    {"pvSellPrice", Action::store, -unlimited, unlimited, 0},
    {"hotWaterPerPerson", Action::otherUse, -unlimited, unlimited, 0},
    {"hotWaterUseEfficiency", Action::otherUse, -unlimited, unlimited, 0},
    {"cookingPower", Action::otherUse, -unlimited, unlimited, 0},
    {"applianceDensity", Action::otherUse, -unlimited, unlimited, 0},
    {"applianceTimeFraction", Action::otherUse, -unlimited, unlimited, 0},
    {"extraAppliancePower", Action::otherUse, -unlimited, unlimited, 0},
    {"extraApplianceTimeFraction", Action::otherUse, -unlimited, unlimited, 0},
    {"lightingSueNight", Action::otherUse, -unlimited, unlimited, 0},
    {"lightingSueDay", Action::otherUse, -unlimited, unlimited, 0},
    {"lightingFtNight", Action::otherUse, -unlimited, unlimited, 0},
    {"lightingFtDay", Action::otherUse, -unlimited, unlimited, 0},
    {"lightingEnNight", Action::otherUse, -unlimited, unlimited, 0},
    {"lightingEnDay", Action::otherUse, -unlimited, unlimited, 0},
    {"lightingEfficacy", Action::otherUse, -unlimited, unlimited, 0},
    {"lightingU", Action::otherUse, -unlimited, unlimited, 0},
    {"usageFactor", Action::otherUse, -unlimited, unlimited, 0},
    {"gainDensity", Action::otherUse, -unlimited, unlimited, 0},
    {"insulationSchedule", Action::otherUse, 0, 2, 0},
    {"gainSchedule", Action::otherUse, 0, 2, 0},
    {"fProtThreshold", Action::store, 15.0, unlimited, 0},
    {"heatingKind", Action::systemKind, 0, 0, heatingSystem},
    {"heatingSystemAbsent", Action::systemAbsent, 0, 1, heatingSystem},
    {"heatingEfficiency", Action::efficiency, minimumCustomEfficiency, maximumCustomEfficiency,
     heatingSystem},
    {"coolingKind", Action::systemKind, 0, 0, coolingSystem},
    {"coolingSystemAbsent", Action::systemAbsent, 0, 1, coolingSystem},
    {"coolingEfficiency", Action::efficiency, minimumCustomEfficiency, maximumCustomEfficiency,
     coolingSystem},
    {"hotWaterKind", Action::systemKind, 0, 0, hotWaterSystem},
    {"hotWaterSystemAbsent", Action::systemAbsent, 0, 1, hotWaterSystem},
    {"hotWaterEfficiency", Action::efficiency, minimumCustomEfficiency, maximumCustomEfficiency,
     hotWaterSystem},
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

const EditableField* editableField(const RecordField* field) {
    for (const EditableField& editable : editableFields)
        if (std::strcmp(editable.name, field->name) == 0) return &editable;
    return nullptr;
}

bool numberKind(RecordFieldKind kind) {
    return kind == fieldFloat || kind == fieldInt || kind == fieldByte;
}

unsigned char* elementAddress(const FieldElement& element) {
    const RecordField& f = *element.field;
    const std::size_t index = static_cast<std::size_t>(element.row) * f.columns + element.column;
    return reinterpret_cast<unsigned char*>(&project) + f.offset +
           index * recordFieldElementSize(f.kind);
}

std::string shownNumber(double value) {
    if (value == unlimited) return "";
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

std::string rangeText(double lowest, double highest) {
    if (lowest == -unlimited && highest == unlimited) return "any number";
    if (highest == unlimited) return "at least " + shownNumber(lowest);
    return shownNumber(lowest) + ".." + shownNumber(highest);
}

// A pending regeneration of the skin comes first where an edit reads the skin table,
// as the calculation after the shape edit would have run it before the next edit.
void regenerateSkinIfPending() {
    if (shapeChanged && project.detailedSkinDefined == 0) {
        regenerateSkinFromShape();
        shapeChanged = false;
    }
}

// The range of a field in the record as it stands, and what it follows from.
struct Range {
    double lowest;
    double highest;
    std::string why;
};

Range rangeOf(const EditableField& editable) {
    switch (editable.action) {
        case Action::solarArea:
            return {0.0, 0.1 * static_cast<double>(project.buildingVolume),
                    " (a tenth of the building volume)"};
        case Action::ductArea: {
            regenerateSkinIfPending();
            return {0.0, 0.7 * static_cast<double>(project.skinOrientations[orientationRoof].area),
                    " (0.7 of the roof)"};
        }
        case Action::systemKind:
            return {0.0,
                    static_cast<double>(
                        systemKindCount(static_cast<ConventionalSystem>(editable.detail)) - 1),
                    ""};
        default:
            return {editable.lowest, editable.highest, ""};
    }
}

bool wholeNumbers(const EditableField& editable, const RecordField& field) {
    return field.kind != fieldFloat || editable.action == Action::choice ||
           editable.action == Action::systemKind || editable.action == Action::systemAbsent;
}

bool parseIndex(std::string_view& text, int count, int& index, std::string& error,
                const std::string& name) {
    if (text.empty() || text.front() != '[') return false;
    const std::size_t close = text.find(']');
    const std::string_view digits = text.substr(1, close == std::string_view::npos ? 0 : close - 1);
    int value = -1;
    auto [end, problem] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (close == std::string_view::npos || digits.empty() || problem != std::errc() ||
        end != digits.data() + digits.size()) {
        error = name + ": an index is a whole number in brackets, as in [2]";
        index = -1;
        return false;
    }
    if (value < 0 || value >= count) {
        error = name + ": the index " + std::string(digits) + " is outside 0.." +
                std::to_string(count - 1);
        index = -1;
        return false;
    }
    index = value;
    text.remove_prefix(close + 1);
    return true;
}

}  // namespace

bool parseFieldElement(std::string_view text, FieldElement& element, std::string& error) {
    element = FieldElement{};
    element.name = std::string(text);
    const std::size_t bracket = text.find('[');
    const std::string_view base = text.substr(0, bracket);
    const RecordField* field = findRecordField(base);
    if (!field) {
        error = "no field is named " + std::string(base);
        return false;
    }
    if (!numberKind(field->kind)) {
        error = element.name + " holds no single numbers (" +
                (field->kind == fieldText ? "a text" : "a table of values") + ")";
        return false;
    }
    element.field = field;
    std::string_view rest = text.substr(base.size());
    const bool twoDimensions = field->rows > 1;
    const bool array = twoDimensions || field->columns > 1;
    const std::string shape = twoDimensions ? "[i][j]" : array ? "[i]" : "no index";
    if (array) {
        int first = 0, second = 0;
        if (!parseIndex(rest, twoDimensions ? field->rows : field->columns, first, error,
                        element.name)) {
            if (first == 0) error = element.name + " is an array: name an element with " + shape;
            return false;
        }
        if (twoDimensions && !parseIndex(rest, field->columns, second, error, element.name)) {
            if (second == 0) error = element.name + " is an array: name an element with " + shape;
            return false;
        }
        element.row = twoDimensions ? first : 0;
        element.column = twoDimensions ? second : first;
    }
    if (!rest.empty()) {
        error = element.name + ": " + std::string(base) + " takes " + shape;
        return false;
    }
    return true;
}

bool parseEditNumber(std::string_view text, double& value, std::string& error) {
    // from_chars reads the C locale's numbers, whatever the user's locale says.
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (!text.empty() && text.front() == '+') ++first;
    auto [end, problem] = std::from_chars(first, last, value);
    if (text.empty() || problem != std::errc() || end != last || !std::isfinite(value)) {
        error = "\"" + std::string(text) + "\" is no number";
        return false;
    }
    return true;
}

double elementValue(const FieldElement& element) {
    const unsigned char* at = elementAddress(element);
    switch (element.field->kind) {
        case fieldFloat: {
            float v;
            std::memcpy(&v, at, sizeof v);
            return v;
        }
        case fieldInt: {
            std::int32_t v;
            std::memcpy(&v, at, sizeof v);
            return v;
        }
        case fieldByte:
            return *at;
        default:
            return std::nan("");
    }
}

bool isEditable(const FieldElement& element, std::string& error) {
    const RecordField& field = *element.field;
    if (editableField(&field)) return true;
    if (field.result) {
        error = element.name + " is a result of the calculation, not an input";
        return false;
    }
    for (const Unsettable& unsettable : unsettableFields)
        if (std::strcmp(unsettable.name, field.name) == 0) {
            error = element.name + " cannot be set by name: it is " + unsettable.reason;
            return false;
        }
    error = element.name + " cannot be set by name";
    return false;
}

bool parseFieldEdit(std::string_view text, FieldEdit& edit, std::string& error) {
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        error = "\"" + std::string(text) + "\" is no edit: write NAME=VALUE";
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
    const EditableField& editable = *editableField(edit.element.field);
    const std::string& name = edit.element.name;
    const double value = edit.value;
    if (editable.action == Action::otherUse && project.buildingUse != 3) {
        error = name + " belongs to the building use \"other\": set buildingUse=3 first";
        return false;
    }
    if (editable.action == Action::efficiency) {
        const auto system = static_cast<ConventionalSystem>(editable.detail);
        if (systemFields(system).absent == 1 || !usesCustomEfficiency(system)) {
            error = name + " is fixed by the system's kind: it takes a typed value only with " +
                    std::string(editable.name).substr(0, std::strlen(editable.name) - 10) +
                    "Kind=0 and no absent mark";
            return false;
        }
    }
    const Range range = rangeOf(editable);
    if (!(value >= range.lowest && value <= range.highest)) {
        error = name + " " + shownNumber(value) + " is outside its range " +
                rangeText(range.lowest, range.highest) + range.why;
        return false;
    }
    if (wholeNumbers(editable, *edit.element.field) && value != std::floor(value)) {
        error = name + " takes whole numbers (" + rangeText(range.lowest, range.highest) + ")";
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
    const EditableField& editable = *editableField(edit.element.field);
    const double value = edit.value;
    const auto system = static_cast<ConventionalSystem>(editable.detail);
    auto store = [&edit](double number) {
        unsigned char* at = elementAddress(edit.element);
        if (edit.element.field->kind == fieldFloat) {
            const float v = static_cast<float>(number);
            std::memcpy(at, &v, sizeof v);
        } else if (edit.element.field->kind == fieldInt) {
            const auto v = static_cast<std::int32_t>(number);
            std::memcpy(at, &v, sizeof v);
        } else {
            *at = static_cast<unsigned char>(number);
        }
    };
    switch (editable.action) {
        case Action::shape:
        case Action::orientation:
            // The answer yes of the shape window's question: the skin follows the shape.
            project.detailedSkinDefined = 0;
            shapeChanged = true;
            store(value);
            break;
        case Action::interior:
            // The answer yes of the interior window's question.
            project.divisionCountNS = 0;
            project.divisionCountEW = 0;
            project.divisionCountFloors = 0;
            store(value);
            break;
        case Action::urbanDensity:
            store(value);
            project.urbanFactor = static_cast<float>(value / (value + 1.5));
            break;
        case Action::skinMean:
            regenerateSkinIfPending();
            project.detailedSkinDefined = 0;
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
        default:
            store(value);
            break;
    }
    return true;
}
