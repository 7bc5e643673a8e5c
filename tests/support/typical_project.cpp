// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/typical_project.h"

#include <cstring>

#include "building/default_skin.h"
#include "building/skin_orientation.h"
#include "calc/photovoltaic.h"
#include "project/extra_values.h"
#include "project/project_record.h"
#include "surroundings/surroundings_grid.h"

namespace {

// Fills the global project record with fixed figures, so that a calculation starts from the same
// input each time. buildTypicalProject wipes the record and sets the whole base case, with
// setCategory for the skin and mediterraneanClimate and setDayValues for the weather. The two
// other builders call it first and then override what differs, so values they do not mention come
// from the base case and a change to it reaches all three projects.
void setCategory(SurfaceCategory& c, float kDay, float kNight, float transparence, float weight) {
    c.kDay = kDay;
    c.kNight = kNight;
    c.reflectance = 0.4f;
    c.transparence = transparence;
    c.fObs = 0.1f;
    c.fProt = 0.5f;
    c.hermeticity = 10.0f;
    c.weight = weight;
    c.insulationPosition = 0.5f;
    // Depends on whether there is any transparence, not on how much: 0.6 and 0.3 both give 0.6,
    // and 0 gives 0.
    c.tss = transparence > 0 ? 0.6f : 0.0f;
    c.fRet = 0.5f;
}

}  // namespace

// The nine floats are copied in one block, so the order of the array must stay the order in which
// DayValues::value is read.
void setDayValues(DayValues& d, float r, float t, float dt, float h, float v, float dv, float ddv,
                  float e, float l) {
    const float values[9] = {r, t, dt, h, v, dv, ddv, e, l};
    std::memcpy(d.value, values, sizeof values);
}

void mediterraneanClimate(ClimateRecord& c) {
    // Clears the whole record first, so fields not set below are zero and not left over from an
    // earlier climate.
    std::memset(&c, 0, sizeof c);
    std::strcpy(c.name, "Barcelona");
    std::strcpy(c.secondName, "Spain");
    c.referenceHeight = 12.0f;
    // These four arrays share the season index; season 1 is the warmest and season 3 the coldest.
    const float t[4] = {14.5f, 23.5f, 18.0f, 10.0f};
    const float r[4] = {95.0f, 80.0f, 100.0f, 110.0f};
    const char* seq[4] = {"ABABCABABBABCA", "AAABAAABAAABAA", "ABBCABABBCABAB", "ABACABBACABABB"};
    // The lengths add up to 365 days.
    const float days[4] = {92.0f, 92.0f, 91.0f, 90.0f};
    for (int s = 0; s < 4; ++s) {
        SeasonClimate& season = c.seasons[s];
        // Day B carries the season's own figures, day A is sunnier and warmer, and day C duller
        // and cooler. For season 1, with r = 80 and t = 23.5, A gets 104 and 24.5, B gets 80 and
        // 23.5, and C gets 32 and 22.
        setDayValues(season.dayA, r[s] * 1.3f, t[s] + 1.0f, 9.0f, 60.0f, 3.0f, 200.0f, 2.0f,
                     50000.0f, 55.0f);
        setDayValues(season.dayB, r[s], t[s], 7.0f, 68.0f, 3.5f, 200.0f, 2.0f, 35000.0f, 55.0f);
        setDayValues(season.dayC, r[s] * 0.4f, t[s] - 1.5f, 4.0f, 80.0f, 4.5f, 220.0f, 3.0f,
                     15000.0f, 55.0f);
        season.durationDays = days[s];
        // Fourteen day letters and the terminating zero; a sequence of another length needs
        // another count.
        std::memcpy(season.sequence, seq[s], 15);
    }
}

void buildTypicalProject() {
    // The wipe has to come before everything else here, since it covers the surroundings grid and
    // the climates as well. projectExtras is a separate object and is reset on its own.
    std::memset(&project, 0, sizeof project);
    projectExtras = ExtraValues{};
    clearSurroundings();
    mediterraneanClimate(project.climateEdited);
    // Both climates start out equal; the copy must follow the call that fills climateEdited.
    project.climate = project.climateEdited;
    project.latitude = 41.4f;
    project.longitude = 2.2f;
    project.buildingVolume = 600.0f;
    project.occupants = 4.0f;
    project.buildingUse = 0;
    project.siteHeight = 12.0f;
    project.seaDistance = 2.0f;
    project.urbanDensity = 3.0f;
    // The density above divided by 4.5, that is 0.667. Nothing here derives it, so a new density
    // needs a new numerator too.
    project.urbanFactor = 3.0f / 4.5f;
    project.shapeCompactness = 0.6f;
    project.shapePorosity = 0.0f;
    project.shapeSlenderness = 0.4f;
    project.shapeLengthening = 0.3f;
    project.shapeOrientation = 90.0f;
    // All orientations get the same seven categories, so differences between façades do not come
    // from the skin's materials. The two transparent ones are the only ones whose night value
    // differs from the day value.
    for (SkinOrientation& o : project.skinOrientations) {
        setCategory(o.categories[categorySettlement], 0.5f, 0.5f, 0.0f, 300.0f);
        setCategory(o.categories[categoryAdjoining], 0.8f, 0.8f, 0.0f, 200.0f);
        setCategory(o.categories[categoryOpaqueFixed], 0.6f, 0.6f, 0.0f, 250.0f);
        setCategory(o.categories[categoryTransparentFixed], 2.8f, 1.6f, 0.6f, 20.0f);
        setCategory(o.categories[categoryTransparentOperable], 2.8f, 1.6f, 0.6f, 20.0f);
        setCategory(o.categories[categoryOpaqueOperable], 2.0f, 2.0f, 0.0f, 40.0f);
        setCategory(o.categories[categorySpecial], 1.0f, 1.0f, 0.3f, 50.0f);
    }
    project.interiorVDivisions = 0.5f;
    project.interiorVConnections = 0.3f;
    project.interiorHDivisions = 0.5f;
    project.interiorHConnections = 0.3f;
    project.interiorWeight = 150.0f;
    project.interiorReflectance = 0.6f;
    project.thermalOrientation = 180.0f;
    project.thermalInclination = 45.0f;
    project.pvOrientation = 180.0f;
    project.pvInclination = 45.0f;
    project.fProtThreshold = 23.0f;
    project.heatingEfficiency = 0.7f;
    project.heatingCustomEfficiency = 0.7f;
    project.coolingEfficiency = 2.0f;
    project.coolingCustomEfficiency = 2.0f;
    project.hotWaterEfficiency = 0.7f;
    project.hotWaterCustomEfficiency = 0.7f;
    shapeChanged = true;
}

void buildNorthernOffice() {
    buildTypicalProject();
    // The edits go to climateEdited alone: project.climate keeps the base case, and so do the
    // names and season lengths in this record.
    ClimateRecord& c = project.climateEdited;
    const float t[4] = {4.5f, 15.5f, 6.0f, -4.0f};
    for (int s = 0; s < 4; ++s) {
        SeasonClimate& season = c.seasons[s];
        // The spread around the season's mean is one degree each way: season 3 has -3, -4 and -5
        // for A, B and C.
        setDayValues(season.dayA, 90, t[s] + 1, 10, 60, 3, 220, 2, 40000, 60);
        setDayValues(season.dayB, 60, t[s], 6, 75, 4, 220, 2, 20000, 60);
        setDayValues(season.dayC, 20, t[s] - 1, 3, 88, 5, 240, 3, 6000, 60);
        std::memcpy(season.sequence, "BCBBCABCCBBCAB", 15);
    }
    project.latitude = 59.9f;
    project.buildingUse = 2;
    project.buildingVolume = 9000.0f;
    project.occupants = 120.0f;
    project.shapeCompactness = 0.8f;
    project.shapeSlenderness = 0.7f;
    // A solid block of 10 by 20 cells. Height and ground are both 25, the same pairing that
    // painting a solid leaves.
    for (int x = 110; x < 120; ++x)
        for (int y = 80; y < 100; ++y) {
            project.surroundingsType[x][y] = materialSolid;
            project.surroundingsHeight[x][y] = 25;
            project.surroundingsGround[x][y] = 25;
        }
    // Trees on 20 by 10 cells. Their ground is not set, so it stays as clearSurroundings left it.
    for (int x = 60; x < 80; ++x)
        for (int y = 100; y < 110; ++y) {
            project.surroundingsType[x][y] = materialDeciduous;
            project.surroundingsHeight[x][y] = 12;
        }
}

void buildCustomUseWithSolarSystems() {
    buildTypicalProject();
    project.buildingUse = 3;
    project.hotWaterPerPerson = 60.0f;
    project.hotWaterUseEfficiency = 0.8f;
    project.cookingPower = 150.0f;
    project.applianceDensity = 2.0f;
    project.applianceTimeFraction = 0.3f;
    project.extraAppliancePower = 2.0f;
    project.extraApplianceTimeFraction = 0.1f;
    project.lightingSueNight = 0.3f;
    project.lightingSueDay = 0.3f;
    project.lightingFtNight = 0.4f;
    project.lightingFtDay = 0.2f;
    project.lightingEnNight = 300.0f;
    project.lightingEnDay = 500.0f;
    project.lightingEfficacy = 60.0f;
    project.lightingU = 0.5f;
    project.usageFactor = 0.6f;
    project.gainDensity = 8.0f;
    project.gainSchedule = 1;
    project.insulationSchedule = 2;
    // Both areas are zero in the base case, so these two lines are what bring the solar systems
    // in.
    project.solarThermalArea = 8.0f;
    project.pvArea = 20.0f;
    project.collectorType = 3;
    project.pvCellType = 1;
    // Takes no arguments and so works from state already set; keep it after the fields above.
    computePvSeasonEfficiencies();
}
