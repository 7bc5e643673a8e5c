// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The range and the display format of every input the user edits, and the range of every
// value read from a project file that the load check names, in one table. The windows keep
// a typed value in its entry's range and show it in its format; loading a project names
// a stored value outside the range the entry accepts; an edit by name refuses one.
//
// Entries are named as the field table names the record's fields (project/record_fields.h),
// an element of an array with "[]" for each index and "day?" for the day type of a climate
// ("climateEdited.seasons[].day?.T"). Look an entry up by that name or by the name of one
// of its elements ("climateEdited.seasons[2].dayB.T", "skinOrientations[4].area").

#include <cstddef>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "project/project_record.h"
#include "project/record_elements.h"

inline constexpr double noLimit = std::numeric_limits<double>::infinity();

// Beyond this magnitude no value of a project is plausible (and the calculation's sums
// leave the float range); it bounds the inputs that the windows limit only from below.
inline constexpr double largestValue = 1e30;
// The largest area of one skin surface, m2: beyond 10 km2 a skin area is no building's,
// and the conductance sums overflow.
inline constexpr double largestSkinArea = 1e7;
// The highest ground of the location map (Mont Blanc), m: no site of the map lies higher.
inline constexpr double highestSiteHeight = 4810.0;

struct InputRange {
    std::string_view name;
    // A typed value is kept in lowest..highest; a window that takes its value as typed has
    // no limits here.
    double lowest = -noLimit;
    double highest = noLimit;
    // printf format of the windows' boxes; nullptr when no box shows the value.
    const char* format = nullptr;
    // A stored value beyond these is no building's, though a window may take it as typed.
    double plausibleLowest = -noLimit;
    double plausibleHighest = noLimit;

    // The range a stored value or an edit by name must lie in: the limits and the
    // plausible values together.
    constexpr double acceptedLowest() const {
        return lowest > plausibleLowest ? lowest : plausibleLowest;
    }
    constexpr double acceptedHighest() const {
        return highest < plausibleHighest ? highest : plausibleHighest;
    }
    // A stored float against the accepted limits as the windows store them: the nearest
    // float of a decimal limit (0.8 as 0.800000012) is within the limit it came from.
    bool accepts(float value) const;
    // An integer or byte field against the accepted limits.
    bool accepts(double value) const;
    // The accepted range as a message names it: "29..75", or "at least 25" for a value
    // below a range that is open upwards (its plausible end only holds absurd values).
    std::string acceptedText(double value) const;
};

namespace inputRangeDetail {

constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether an element name (or a pattern) falls under a pattern: "[]" stands for an index
// ("[3]", or "[]" itself), "day?" for "dayA", "dayB" or "dayC" (or "day?").
constexpr bool matches(std::string_view pattern, std::string_view name) {
    std::size_t p = 0, n = 0;
    while (p < pattern.size() && n < name.size()) {
        if (pattern.substr(p, 2) == "[]") {
            if (name[n] != '[') return false;
            std::size_t digits = n + 1;
            while (digits < name.size() && isDigit(name[digits]))
                ++digits;
            if (digits >= name.size() || name[digits] != ']') return false;
            p += 2;
            n = digits + 1;
        } else if (pattern.substr(p, 4) == "day?") {
            if (name.substr(n, 3) != "day" || n + 3 >= name.size()) return false;
            const char type = name[n + 3];
            if (type != 'A' && type != 'B' && type != 'C' && type != '?') return false;
            p += 4;
            n += 4;
        } else {
            if (pattern[p] != name[n]) return false;
            ++p;
            ++n;
        }
    }
    return p == pattern.size() && n == name.size();
}

// Ranges that several fields share.
inline constexpr InputRange share{.name = "", .lowest = 0.0, .highest = 1.0, .format = "%.2f"};
inline constexpr InputRange uValue{.name = "", .lowest = 0.1, .highest = 5.5, .format = "%.2f"};
inline constexpr InputRange efficiency{.name = "", .lowest = 0.1, .highest = 3.0};
inline constexpr InputRange solarOrientation{
    .name = "", .lowest = 155.0, .highest = 205.0, .format = "%.2f"};
inline constexpr InputRange solarInclination{
    .name = "", .lowest = 30.0, .highest = 90.0, .format = "%.2f"};
// The cost of a square metre of solar equipment and the price of a kilowatt-hour, euros.
inline constexpr InputRange equipmentCost{
    .name = "", .lowest = 0.0, .highest = 10000.0, .format = "%.2f"};
inline constexpr InputRange energyPrice{
    .name = "", .lowest = 0.0, .highest = 10.0, .format = "%.2f"};
// The opaque or transparent part of the external skin: its area is capped by the skin
// itself, which the largest orientations' areas bound.
inline constexpr InputRange skinShareArea{
    .name = "",
    .lowest = 0.0,
    .format = "%.0f",
    .plausibleHighest = static_cast<double>(skinOrientationCount) * largestSkinArea};
// An area a window takes from zero up; the plausible end holds absurd values only.
inline constexpr InputRange area{
    .name = "", .lowest = 0.0, .format = "%.2f", .plausibleHighest = largestValue};

constexpr InputRange named(std::string_view name, InputRange range) {
    range.name = name;
    return range;
}

constexpr InputRange withFormat(InputRange range, const char* format) {
    range.format = format;
    return range;
}

}  // namespace inputRangeDetail

// The table: the windows' ranges as the program defines them, and for stored values that
// no window edits (the shape's height and facade, the facade openings, the reference
// height of the edited climate) the values a building can have.
inline constexpr InputRange inputRangeTable[] = {
    // Summary panel.
    {.name = "buildingVolume", .lowest = 25.0, .format = "%.0f", .plausibleHighest = largestValue},
    {.name = "occupants", .lowest = 0.0, .format = "%.0f", .plausibleHighest = largestValue},
    {.name = "buildingUse", .lowest = 0, .highest = 3},

    // Location: the map point and what it gives, the site height and the urban density.
    {.name = "climateZone", .lowest = 0, .highest = 255},
    {.name = "longitude", .lowest = -29, .highest = 55},
    {.name = "latitude", .lowest = 29, .highest = 75},
    {.name = "mapX", .lowest = 0, .highest = 1199},
    {.name = "mapY", .lowest = 0, .highest = 997},
    // -1 means farther than 100 km.
    {.name = "seaDistance", .lowest = -1, .highest = 100},
    {.name = "siteHeight", .lowest = 0.0, .highest = highestSiteHeight, .format = "%.0f"},
    {.name = "urbanDensity", .lowest = 0.0, .highest = 15.0, .format = "%.2f"},
    {.name = "urbanFactor", .lowest = 0, .highest = 1},
    {.name = "surroundingsType[][]", .lowest = 0, .highest = 4},

    // Climate data: the season lengths and the nine day values of each day type. A season
    // lasts at least a day and at most a year: a season of 0 days would drop its heating and
    // cooling while its interior temperatures still show.
    {.name = "climateEdited.seasons[].durationDays",
     .lowest = 1.0,
     .highest = 366.0,
     .format = "%.0f"},
    // R is the 24-hour mean irradiance on a vertical wall facing south, W/m2. Outside the
    // atmosphere it is at most 426 over the map's latitudes (29 to 75 N; 411 at 40 N in
    // December, 426 at 75 N near the equinoxes): cos(incidence) = cos(decl) sin(lat) cos(w)
    // - sin(decl) cos(lat), summed over the hours the sun is up and in front of the wall.
    // A clear sky lets at most about 70 % of it reach the wall, diffuse sky and ground
    // included (a clean atmosphere's beam transmittance at the air masses of a low sun),
    // so a clear day gives at most 0.7 x 426 = 298, and R reaches 300.
    {.name = "climateEdited.seasons[].day?.R", .lowest = 5.0, .highest = 300.0, .format = "%.0f"},
    {.name = "climateEdited.seasons[].day?.T", .lowest = -20.0, .highest = 40.0, .format = "%.1f"},
    {.name = "climateEdited.seasons[].day?.dT", .lowest = 0.0, .highest = 30.0, .format = "%.1f"},
    {.name = "climateEdited.seasons[].day?.Hrel",
     .lowest = 10.0,
     .highest = 100.0,
     .format = "%.0f"},
    {.name = "climateEdited.seasons[].day?.Vspeed",
     .lowest = 0.0,
     .highest = 20.0,
     .format = "%.1f"},
    {.name = "climateEdited.seasons[].day?.dV", .lowest = 0.0, .highest = 359.0, .format = "%.0f"},
    {.name = "climateEdited.seasons[].day?.ddV", .lowest = 0.0, .highest = 5.0, .format = "%.1f"},
    {.name = "climateEdited.seasons[].day?.E",
     .lowest = 0.0,
     .highest = 120000.0,
     .format = "%.0f"},
    {.name = "climateEdited.seasons[].day?.L", .lowest = 10.0, .highest = 110.0, .format = "%.0f"},
    // The height of the climate's values above the sea: the location takes the site height
    // from it, so it lies where a site can.
    {.name = "climateEdited.referenceHeight", .lowest = 0.0, .highest = highestSiteHeight},

    // Shape, and the height and facade derived from it (or from a detailed skin), which the
    // calculation reads as stored.
    {.name = "shapeCompactness", .lowest = 0.1, .highest = 1.0, .format = "%.2f"},
    {.name = "shapePorosity", .lowest = 0.0, .highest = 0.5, .format = "%.2f"},
    {.name = "shapeSlenderness", .lowest = 0.1, .highest = 0.86, .format = "%.2f"},
    {.name = "shapeLengthening", .lowest = 0.0, .highest = 0.8, .format = "%.2f"},
    {.name = "shapeOrientation", .lowest = 0.0, .highest = 180.0, .format = "%.0f"},
    {.name = "buildingHeight", .lowest = 0.0, .highest = largestValue},
    {.name = "facadeArea", .lowest = 0.0, .highest = largestValue},

    // Skin window: the global shares and areas (kept within the external skin and
    // redistributed), the
    // means of the characteristics (scaled into every surface) and the active systems'
    // areas (capped by the building in the window).
    {.name = "opaquePct", .lowest = 0.0, .highest = 100.0, .format = "%.0f"},
    inputRangeDetail::named("opaqueArea", inputRangeDetail::skinShareArea),
    {.name = "transparentPct", .lowest = 0.0, .highest = 100.0, .format = "%.0f"},
    inputRangeDetail::named("transparentArea", inputRangeDetail::skinShareArea),
    inputRangeDetail::named("skinKDay", inputRangeDetail::uValue),
    inputRangeDetail::named("skinKNight", inputRangeDetail::uValue),
    {.name = "skinWeight", .lowest = 10.0, .highest = 3000.0, .format = "%.2f"},
    {.name = "skinReflectance", .lowest = 0.05, .highest = 0.95, .format = "%.2f"},
    inputRangeDetail::named("pvArea", inputRangeDetail::area),
    inputRangeDetail::named("solarThermalArea", inputRangeDetail::area),
    inputRangeDetail::named("solarDuctArea", inputRangeDetail::area),

    // Detailed skin surfaces: the orientations' areas, the categories' shares and areas
    // (taken as typed and redistributed: the shares' rounding leaves an empty part a
    // fraction of a square metre below 0) and their characteristics.
    {.name = "skinOrientations[].area",
     .lowest = 0.0,
     .format = "%.0f",
     .plausibleHighest = largestSkinArea},
    {.name = "skinOrientations[].categories[].pct", .format = "%.0f"},
    {.name = "skinOrientations[].categories[].area",
     .format = "%.0f",
     .plausibleLowest = -1.0,
     .plausibleHighest = largestSkinArea},
    inputRangeDetail::named("skinOrientations[].categories[].kDay", inputRangeDetail::uValue),
    inputRangeDetail::named("skinOrientations[].categories[].kNight", inputRangeDetail::uValue),
    {.name = "skinOrientations[].categories[].reflectance",
     .lowest = 0.1,
     .highest = 0.9,
     .format = "%.2f"},
    {.name = "skinOrientations[].categories[].transparence",
     .lowest = 0.0,
     .highest = 0.8,
     .format = "%.2f"},
    inputRangeDetail::named("skinOrientations[].categories[].fObs", inputRangeDetail::share),
    inputRangeDetail::named("skinOrientations[].categories[].fProt", inputRangeDetail::share),
    {.name = "skinOrientations[].categories[].hermeticity",
     .lowest = 2.0,
     .highest = 40.0,
     .format = "%.2f"},
    {.name = "skinOrientations[].categories[].weight",
     .lowest = 1.0,
     .highest = 3000.0,
     .format = "%.2f"},
    // Only three positions exist (inside, middle, outside); a typed value snaps to one.
    {.name = "skinOrientations[].categories[].insulationPosition",
     .lowest = 0.1,
     .highest = 0.9,
     .format = "%.1f"},
    {.name = "skinOrientations[].categories[].tss",
     .lowest = 0.0,
     .highest = 0.8,
     .format = "%.2f"},
    {.name = "skinOrientations[].categories[].fRet",
     .lowest = 0.0,
     .highest = 1.1,
     .format = "%.2f"},
    // The facade openings of each season, base values that the ventilation scales: an
    // opening is an area of the skin.
    {.name = "seasonVentilation[].openingA", .lowest = 0.0, .highest = largestSkinArea},
    {.name = "seasonVentilation[].openingB", .lowest = 0.0, .highest = largestSkinArea},

    // Interior, and the counts of the detailed divisions.
    inputRangeDetail::named("interiorVDivisions", inputRangeDetail::share),
    inputRangeDetail::named("interiorVConnections", inputRangeDetail::share),
    inputRangeDetail::named("interiorHDivisions", inputRangeDetail::share),
    inputRangeDetail::named("interiorHConnections", inputRangeDetail::share),
    {.name = "interiorWeight", .lowest = 10.0, .highest = 600.0, .format = "%.0f"},
    {.name = "interiorReflectance", .lowest = 0.1, .highest = 0.9, .format = "%.2f"},
    {.name = "addedInteriorMass", .lowest = 0.0, .highest = 1000000.0, .format = "%.2f"},
    {.name = "divisionCountNS", .lowest = 0, .highest = interiorDivisionCapacity},
    {.name = "divisionCountEW", .lowest = 0, .highest = interiorDivisionCapacity},
    {.name = "divisionCountFloors", .lowest = 0, .highest = interiorDivisionCapacity},

    // Solar hot water and photovoltaics: orientation (180 = south) and inclination from the
    // horizontal in degrees; the equipment's cost per m2 and the prices of a kWh, in euros,
    // from nothing to far beyond any market's.
    {.name = "collectorType", .lowest = 0, .highest = 6},
    inputRangeDetail::named("thermalOrientation", inputRangeDetail::solarOrientation),
    inputRangeDetail::named("thermalInclination", inputRangeDetail::solarInclination),
    inputRangeDetail::named("thermalCostPerM2", inputRangeDetail::equipmentCost),
    inputRangeDetail::named("thermalEnergyCost", inputRangeDetail::energyPrice),
    {.name = "conventionalSource", .lowest = 0, .highest = 1},
    inputRangeDetail::named("pvOrientation", inputRangeDetail::solarOrientation),
    inputRangeDetail::named("pvInclination", inputRangeDetail::solarInclination),
    inputRangeDetail::named("pvCostPerM2", inputRangeDetail::equipmentCost),
    inputRangeDetail::named("pvEnergyCost", inputRangeDetail::energyPrice),
    {.name = "pvCellType", .lowest = 0, .highest = 2},
    inputRangeDetail::named("pvSellPrice", inputRangeDetail::energyPrice),

    // Building-use parameters of the use "other": hot water in litres per person and day and
    // its use efficiency, cooking in W per person, appliances in W/m3 and the special
    // equipment in kW with their time factors, the lit floor per m3 of volume (m2/m3), the
    // lighting's time factors, illuminances (lux), lamp efficacy (lm/W: no lamp gives more
    // light per watt than the 683 lm/W of green light) and utilisation factor, the use
    // factor and the metabolism per person (W). Factors are shares; the largest values are
    // far beyond any building's and fit the dialog's small boxes.
    {.name = "hotWaterPerPerson", .lowest = 0.0, .highest = 1000.0, .format = "%.0f"},
    {.name = "hotWaterUseEfficiency", .lowest = 0.1, .highest = 1.0, .format = "%.2f"},
    {.name = "cookingPower", .lowest = 0.0, .highest = 1000.0, .format = "%.0f"},
    {.name = "applianceDensity", .lowest = 0.0, .highest = 1000.0, .format = "%.0f"},
    inputRangeDetail::named("applianceTimeFraction", inputRangeDetail::share),
    {.name = "extraAppliancePower", .lowest = 0.0, .highest = 1000.0, .format = "%.2f"},
    inputRangeDetail::named("extraApplianceTimeFraction", inputRangeDetail::share),
    inputRangeDetail::named("lightingSueNight", inputRangeDetail::share),
    inputRangeDetail::named("lightingSueDay", inputRangeDetail::share),
    inputRangeDetail::named("lightingFtNight", inputRangeDetail::share),
    inputRangeDetail::named("lightingFtDay", inputRangeDetail::share),
    {.name = "lightingEnNight", .lowest = 0.0, .highest = 5000.0, .format = "%.0f"},
    {.name = "lightingEnDay", .lowest = 0.0, .highest = 5000.0, .format = "%.0f"},
    // Below 1 lm/W, or a utilisation factor below 0.01, the lighting power has no bound.
    {.name = "lightingEfficacy", .lowest = 1.0, .highest = 683.0, .format = "%.0f"},
    {.name = "lightingU", .lowest = 0.01, .highest = 1.0, .format = "%.2f"},
    inputRangeDetail::named("usageFactor", inputRangeDetail::share),
    {.name = "gainDensity", .lowest = 0.0, .highest = 1000.0, .format = "%.0f"},
    // The term the internal gain levels add: no operation writes it, a file holds it.
    {.name = "lightingGainTerm", .lowest = -largestValue, .highest = largestValue},
    {.name = "insulationSchedule", .lowest = 0, .highest = 2},
    {.name = "gainSchedule", .lowest = 0, .highest = 2},

    // The exterior temperature above which the solar protections act, degC (the detailed
    // skin window edits it), and the conventional systems: the kinds, "does not exist", and
    // the efficiencies (a custom one as typed in the efficiency window, which shows the
    // one in use).
    {.name = "fProtThreshold", .lowest = 15.0, .format = "%.0f", .plausibleHighest = largestValue},
    {.name = "heatingKind", .lowest = 0, .highest = 3},
    {.name = "heatingSystemAbsent", .lowest = 0, .highest = 1},
    inputRangeDetail::withFormat(
        inputRangeDetail::named("heatingEfficiency", inputRangeDetail::efficiency), "%.2f"),
    inputRangeDetail::named("heatingCustomEfficiency", inputRangeDetail::efficiency),
    {.name = "coolingKind", .lowest = 0, .highest = 1},
    {.name = "coolingSystemAbsent", .lowest = 0, .highest = 1},
    inputRangeDetail::withFormat(
        inputRangeDetail::named("coolingEfficiency", inputRangeDetail::efficiency), "%.2f"),
    inputRangeDetail::named("coolingCustomEfficiency", inputRangeDetail::efficiency),
    {.name = "hotWaterKind", .lowest = 0, .highest = 1},
    {.name = "hotWaterSystemAbsent", .lowest = 0, .highest = 1},
    inputRangeDetail::withFormat(
        inputRangeDetail::named("hotWaterEfficiency", inputRangeDetail::efficiency), "%.2f"),
    inputRangeDetail::named("hotWaterCustomEfficiency", inputRangeDetail::efficiency),
};

constexpr std::span<const InputRange> inputRanges() {
    return inputRangeTable;
}

// The entry of an element or pattern name, or nullptr when the table has none. Indices are
// not checked against the array's size.
constexpr const InputRange* findInputRange(std::string_view name) {
    for (const InputRange& range : inputRangeTable)
        if (inputRangeDetail::matches(range.name, name)) return &range;
    return nullptr;
}

// The record's elements that fall under the entry, in the record's order.
std::vector<RecordElement> inputRangeElements(const InputRange& range);

// The entry of a name the program's own code uses; a name the table lacks does not compile.
consteval const InputRange& inputRange(std::string_view name) {
    for (const InputRange& range : inputRangeTable)
        if (inputRangeDetail::matches(range.name, name)) return range;
    throw "no entry of the input table has this name";
}

// The entry of an element that the windows take as typed: its format without limits (the
// solar systems' windows store their areas as typed, where the skin window limits them),
// but within the plausible values, which a float holds.
constexpr InputRange asTyped(const InputRange& range) {
    InputRange typed = range;
    typed.lowest = -noLimit;
    typed.highest = noLimit;
    if (typed.plausibleLowest < -largestValue) typed.plausibleLowest = -largestValue;
    if (typed.plausibleHighest > largestValue) typed.plausibleHighest = largestValue;
    return typed;
}
