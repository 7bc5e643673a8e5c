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

    // Skin window: the global shares and areas (taken as typed and redistributed), the
    // means of the characteristics (scaled into every surface) and the active systems'
    // areas (capped by the building in the window).
    {.name = "opaquePct", .format = "%.0f"},
    {.name = "opaqueArea", .format = "%.0f"},
    {.name = "transparentPct", .format = "%.0f"},
    {.name = "transparentArea", .format = "%.0f"},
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
    // horizontal in degrees, costs and prices as typed.
    {.name = "collectorType", .lowest = 0, .highest = 6},
    inputRangeDetail::named("thermalOrientation", inputRangeDetail::solarOrientation),
    inputRangeDetail::named("thermalInclination", inputRangeDetail::solarInclination),
    {.name = "thermalCostPerM2", .format = "%.2f"},
    {.name = "thermalEnergyCost", .format = "%.2f"},
    {.name = "conventionalSource", .lowest = 0, .highest = 1},
    inputRangeDetail::named("pvOrientation", inputRangeDetail::solarOrientation),
    inputRangeDetail::named("pvInclination", inputRangeDetail::solarInclination),
    {.name = "pvCostPerM2", .format = "%.2f"},
    {.name = "pvEnergyCost", .format = "%.2f"},
    {.name = "pvCellType", .lowest = 0, .highest = 2},
    {.name = "pvSellPrice", .format = "%.2f"},

    // Building-use parameters, stored as typed.
    {.name = "hotWaterPerPerson", .format = "%.0f"},
    {.name = "hotWaterUseEfficiency", .format = "%.2f"},
    {.name = "cookingPower", .format = "%.0f"},
    {.name = "applianceDensity", .format = "%.0f"},
    {.name = "applianceTimeFraction", .format = "%.2f"},
    {.name = "extraAppliancePower", .format = "%.2f"},
    {.name = "extraApplianceTimeFraction", .format = "%.2f"},
    {.name = "lightingSueNight", .format = "%.2f"},
    {.name = "lightingSueDay", .format = "%.2f"},
    {.name = "lightingFtNight", .format = "%.2f"},
    {.name = "lightingFtDay", .format = "%.2f"},
    {.name = "lightingEnNight", .format = "%.0f"},
    {.name = "lightingEnDay", .format = "%.0f"},
    {.name = "lightingEfficacy", .format = "%.0f"},
    {.name = "lightingU", .format = "%.2f"},
    {.name = "usageFactor", .format = "%.2f"},
    {.name = "gainDensity", .format = "%.0f"},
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
// solar systems' windows store their areas as typed, where the skin window limits them).
constexpr InputRange asTyped(const InputRange& range) {
    InputRange typed = range;
    typed.lowest = -noLimit;
    typed.highest = noLimit;
    return typed;
}
