#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "building/default_skin.h"
#include "calc/calculation.h"
#include "calc/energy_needs.h"
#include "calc/fourier.h"
#include "project/project_record.h"
#include "project/record_fields.h"
#include "surroundings/surroundings_grid.h"

namespace {

// Runs one calculation as the program does.
void calculate() {
    harmonicCount = maxHarmonics;
    runCalculation();
    harmonicCount = restingHarmonicCount;
}

// Every float the record holds, nested ones included, with its field name.
template <typename Visit>
void forEachFloat(const ProjectRecord& record, Visit visit) {
    const auto* base = reinterpret_cast<const unsigned char*>(&record);
    for (const RecordField& field : recordFields()) {
        std::size_t count = 0;
        switch (field.kind) {
            case fieldFloat:
                count = static_cast<std::size_t>(field.rows) * field.columns;
                break;
            case fieldHarmonic:
                count = 2u * field.rows * field.columns;
                break;
            case fieldSkinOrientation:
                count = field.columns * sizeof(SkinOrientation) / 4;
                break;
            case fieldSeasonVentilation:
                count = field.columns * sizeof(SeasonVentilation) / 4;
                break;
            case fieldClimate: {
                const auto* climate = reinterpret_cast<const ClimateRecord*>(base + field.offset);
                for (int s = 0; s < seasonCount; ++s) {
                    const float* values = &climate->seasons[s].dayA.value[0];
                    for (int i = 0; i < 28; ++i)
                        visit(field.name, values[i]);
                }
                visit(field.name, climate->referenceHeight);
                continue;
            }
            default:
                continue;
        }
        const auto* values = reinterpret_cast<const float*>(base + field.offset);
        for (std::size_t i = 0; i < count; ++i)
            visit(field.name, values[i]);
    }
}

std::vector<std::string> nonFiniteFields(const ProjectRecord& record) {
    std::vector<std::string> names;
    forEachFloat(record, [&](const char* name, float v) {
        if (!std::isfinite(v) && (names.empty() || names.back() != name)) names.push_back(name);
    });
    for (int i = 0; i < 6; ++i)
        if (!std::isfinite(consumptionByUse[i])) names.push_back("consumptionByUse");
    return names;
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& n : names)
        text += n + " ";
    return text;
}

void setDay(DayValues& d, float r, float t, float dt, float h, float v, float dv, float ddv,
            float e, float l) {
    const float values[9] = {r, t, dt, h, v, dv, ddv, e, l};
    std::memcpy(d.value, values, sizeof values);
}

// A Mediterranean coastal climate, typical of Barcelona.
void mediterraneanClimate(ClimateRecord& c) {
    std::memset(&c, 0, sizeof c);
    std::strcpy(c.name, "Barcelona");
    std::strcpy(c.secondName, "Spain");
    c.referenceHeight = 12.0f;
    const float t[4] = {14.5f, 23.5f, 18.0f, 10.0f};
    const float r[4] = {95.0f, 80.0f, 100.0f, 110.0f};
    const char* seq[4] = {"ABABCABABBABCA", "AAABAAABAAABAA", "ABBCABABBCABAB", "ABACABBACABABB"};
    const float days[4] = {92.0f, 92.0f, 91.0f, 90.0f};
    for (int s = 0; s < 4; ++s) {
        SeasonClimate& season = c.seasons[s];
        setDay(season.dayA, r[s] * 1.3f, t[s] + 1.0f, 9.0f, 60.0f, 3.0f, 200.0f, 2.0f, 50000.0f,
               55.0f);
        setDay(season.dayB, r[s], t[s], 7.0f, 68.0f, 3.5f, 200.0f, 2.0f, 35000.0f, 55.0f);
        setDay(season.dayC, r[s] * 0.4f, t[s] - 1.5f, 4.0f, 80.0f, 4.5f, 220.0f, 3.0f, 15000.0f,
               55.0f);
        season.durationDays = days[s];
        std::memcpy(season.sequence, seq[s], 15);
    }
}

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
    c.tss = transparence > 0 ? 0.6f : 0.0f;
    c.fRet = 0.5f;
}

// A 600 m3 permanent house for four people with a skin generated from its shape.
void mediterraneanHouse() {
    std::memset(&project, 0, sizeof project);
    clearSurroundings();
    mediterraneanClimate(project.climateEdited);
    project.climate = project.climateEdited;
    project.latitude = 41.4f;
    project.longitude = 2.2f;
    project.buildingVolume = 600.0f;
    project.occupants = 4.0f;
    project.buildingUse = 0;
    project.siteHeight = 12.0f;
    project.seaDistance = 2.0f;
    project.urbanDensity = 3.0f;
    project.urbanFactor = 3.0f / 4.5f;
    project.shapeCompactness = 0.6f;
    project.shapePorosity = 0.0f;
    project.shapeSlenderness = 0.4f;
    project.shapeLengthening = 0.3f;
    project.shapeOrientation = 90.0f;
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

class CalculationTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { buildFourierTables(); }
};

TEST_F(CalculationTest, MediterraneanHouseIsComfortableInSpringHeatsInWinterCoolsInSummer) {
    mediterraneanHouse();
    calculate();
    EXPECT_EQ(joined(nonFiniteFields(project)), "");
    EXPECT_GT(project.heatingConsumption[winter], 0.0f);
    EXPECT_GT(project.coolingConsumption[summer], 0.0f);
    EXPECT_GT(project.interiorTempHarmonics[summer][0].re,
              project.interiorTempHarmonics[winter][0].re);
    EXPECT_GT(project.sensationTempMean[spring], 16.0f);
    EXPECT_LT(project.sensationTempMean[spring], 27.0f);
}

}  // namespace
