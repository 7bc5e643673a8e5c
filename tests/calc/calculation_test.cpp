// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "allocation_counter.h"
#include "building/default_skin.h"
#include "calc/calculation.h"
#include "calc/energy_needs.h"
#include "calc/fourier.h"
#include "calc/photovoltaic.h"
#include "programs/record_json.h"
#include "project/project_record.h"
#include "project/record_check.h"
#include "project/record_fields.h"
#include "support/shipped_default.h"
#include "support/typical_project.h"
#include "surroundings/surroundings_grid.h"

namespace {

// Runs one calculation as the program does.
void calculate() {
    // The scope object lives until the function returns, so the harmonic count it is given covers
    // both calls below.
    HarmonicCountScope harmonics(maxHarmonics);
    runCalculation();
    storeTotalConsumption();
}

// Every float the record holds, nested ones included, with its field name.
template <typename Visit>
void forEachFloat(const ProjectRecord& record, Visit visit) {
    // The field table describes a field by offset, kind, rows and columns, so the record is read
    // as raw bytes. The casts below hold only while each offset is that of a real member of the
    // stated kind.
    const auto* base = reinterpret_cast<const unsigned char*>(&record);
    for (const RecordField& field : recordFields()) {
        // Counts floats, not elements: the kinds made of structs must turn their size into a
        // number of 4-byte values.
        std::size_t count = 0;
        switch (field.kind) {
            case fieldFloat:
                count = static_cast<std::size_t>(field.rows) * field.columns;
                break;
            case fieldHarmonic:
                // A harmonic is a pair of floats, hence the factor 2.
                count = 2u * field.rows * field.columns;
                break;
            case fieldSkinOrientation:
                // Treats the whole struct as one run of floats. This works only while it has
                // nothing but 4-byte floats and no padding; a member of another type would be
                // judged by its bits as a float.
                count = field.columns * sizeof(SkinOrientation) / 4;
                break;
            case fieldSeasonVentilation:
                count = field.columns * sizeof(SeasonVentilation) / 4;
                break;
            // A climate mixes floats with the letters of the day sequence, so it cannot go through
            // the plain run at the end and picks out its floats itself.
            case fieldClimate: {
                const auto* climate = reinterpret_cast<const ClimateRecord*>(base + field.offset);
                for (int s = 0; s < seasonCount; ++s) {
                    // The run starts at the first value of dayA and goes on past it into what
                    // follows, so it relies on these 28 floats lying next to each other in the
                    // season. Reordering the season's members changes what is visited.
                    const float* values = &climate->seasons[s].dayA.value[0];
                    for (int i = 0; i < 28; ++i)
                        visit(field.name, values[i]);
                }
                visit(field.name, climate->referenceHeight);
                // The climate has been visited in full here; a break would lead on to the shared
                // loop below, which serves the kinds that only set a count.
                continue;
            }
            // Kinds without a case are passed over, so a new kind that holds floats needs its own
            // case or its values go unchecked.
            default:
                continue;
        }
        const auto* values = reinterpret_cast<const float*>(base + field.offset);
        for (std::size_t i = 0; i < count; ++i)
            visit(field.name, values[i]);
    }
}

// Lists the fields that hold a NaN or an infinity. A field's values are visited one after another,
// so comparing with the last name noted is enough to list a field once however many of its values
// are bad.
std::vector<std::string> nonFiniteFields(const ProjectRecord& record) {
    std::vector<std::string> names;
    forEachFloat(record, [&](const char* name, float v) {
        if (!std::isfinite(v) && (names.empty() || names.back() != name)) names.push_back(name);
    });
    // These results live in a global beside the record, so the walk above does not reach them.
    // They are read from that global whichever record was passed.
    for (int i = 0; i < 6; ++i)
        if (!std::isfinite(consumptionByUse[i])) names.push_back("consumptionByUse");
    return names;
}

// Each name is followed by a space, and an empty list gives an empty string, which the tests
// compare with "" so that a failure prints the names of the bad fields.
std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& n : names)
        text += n + " ";
    return text;
}

// A project drawn at random within the ranges the windows enforce.
void randomProject(std::mt19937& random, bool customUse) {
    // Draws in double and narrows to float. The standard leaves the distribution's algorithm to
    // the library, so one seed gives the same projects only with the same standard library.
    auto uniform = [&](double low, double high) {
        return static_cast<float>(std::uniform_real_distribution<double>(low, high)(random));
    };
    // Gives 0 to n - 1, so pick(4) == 0 is true about one time in four. n must be positive, since
    // it is the divisor.
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // Every draw starts from a complete project, so fields that are not drawn below have their
    // typical values and not those left by the trial before.
    buildTypicalProject();
    ClimateRecord& c = project.climateEdited;
    for (SeasonClimate& season : c.seasons) {
        for (DayValues* d : {&season.dayA, &season.dayB, &season.dayC}) {
            setDayValues(*d, uniform(5, 300), uniform(-20, 40), uniform(0, 30), uniform(10, 100),
                         uniform(0, 20), uniform(0, 359), uniform(0, 5), uniform(0, 120000),
                         uniform(10, 110));
        }
        // Writes the fourteen day letters only and leaves the byte after them, the end of the
        // string, as it was.
        for (int i = 0; i < 14; ++i)
            season.sequence[i] = "ABC"[pick(3)];
        // Gives a season of 90, 91 or 92 days.
        season.durationDays = static_cast<float>(90 + pick(3));
    }
    c.referenceHeight = uniform(0, 2000);
    project.latitude = uniform(29, 75);
    project.siteHeight = uniform(0, 3000);
    // About a quarter of the projects get -1, a value outside the range of real distances, so that
    // this special case is exercised too.
    project.seaDistance = pick(4) == 0 ? -1.0f : uniform(0, 100);
    project.urbanDensity = uniform(0, 15);
    // The record holds both the density and the factor derived from it, so they are set together.
    // A density of 1.5 gives 0.5 and one of 15 gives 0.909; the factor stays below 1.
    project.urbanFactor = project.urbanDensity / (project.urbanDensity + 1.5f);
    // One project in ten is very small, a size that an even draw up to 50000 would hardly ever
    // give.
    project.buildingVolume = pick(10) == 0 ? uniform(25, 100) : uniform(100, 50000);
    // Needs the volume drawn just before: at most one person per 20 m3, so 1000 m3 allow up to 50
    // occupants.
    project.occupants = uniform(0, project.buildingVolume / 20);
    // Use 3 is the custom one; the others are drawn from 0 to 2.
    project.buildingUse = customUse ? 3 : pick(3);
    project.shapeCompactness = uniform(0.1, 1.0);
    project.shapePorosity = uniform(0, 0.5);
    project.shapeSlenderness = uniform(0.1, 0.86);
    project.shapeLengthening = uniform(0, 0.8);
    // Orientations come in steps of 15 degrees, from 0 to 180.
    project.shapeOrientation = static_cast<float>(15 * pick(13));
    for (SkinOrientation& o : project.skinOrientations) {
        for (SurfaceCategory& cat : o.categories) {
            cat.kDay = uniform(0.1, 5.5);
            cat.kNight = uniform(0.1, 5.5);
            cat.reflectance = uniform(0.1, 0.9);
            cat.transparence = uniform(0, 0.8);
            cat.fObs = uniform(0, 1);
            cat.fProt = uniform(0, 1);
            cat.hermeticity = uniform(2, 40);
            cat.weight = uniform(1, 3000);
            // Yields one of three positions: 0.1, 0.5 or 0.9.
            cat.insulationPosition = 0.1f + 0.4f * static_cast<float>(pick(3));
            cat.tss = uniform(0, 0.8);
            cat.fRet = uniform(0, 1.1);
        }
    }
    project.interiorVDivisions = uniform(0, 1);
    project.interiorVConnections = uniform(0, 1);
    project.interiorHDivisions = uniform(0, 1);
    project.interiorHConnections = uniform(0, 1);
    project.interiorWeight = uniform(10, 600);
    project.interiorReflectance = uniform(0.1, 0.9);
    project.addedInteriorMass = pick(3) == 0 ? uniform(0, 1000000) : 0.0f;
    // The areas of both solar systems are bound to the volume, at most a tenth of it: 1000 m3
    // allow up to 100 m2 each.
    project.pvArea = uniform(0, 0.1 * project.buildingVolume);
    project.solarThermalArea = uniform(0, 0.1 * project.buildingVolume);
    project.collectorType = pick(7);
    project.thermalOrientation = uniform(155, 205);
    project.thermalInclination = uniform(30, 90);
    project.pvOrientation = uniform(155, 205);
    project.pvInclination = uniform(30, 90);
    project.pvCellType = pick(3);
    project.fProtThreshold = uniform(15, 35);
    project.heatingEfficiency = uniform(0.1, 1.0);
    project.coolingEfficiency = uniform(0.1, 5.0);
    project.hotWaterEfficiency = uniform(0.1, 1.0);
    project.heatingSystemAbsent = pick(5) == 0;
    project.coolingSystemAbsent = pick(5) == 0;
    project.hotWaterSystemAbsent = pick(5) == 0;
    project.hotWaterPerPerson = uniform(0, 200);
    project.hotWaterUseEfficiency = uniform(0.1, 1);
    project.cookingPower = uniform(0, 500);
    project.applianceDensity = uniform(0, 20);
    project.applianceTimeFraction = uniform(0, 1);
    project.extraAppliancePower = uniform(0, 50);
    project.extraApplianceTimeFraction = uniform(0, 1);
    project.lightingSueNight = uniform(0, 1);
    project.lightingSueDay = uniform(0, 1);
    project.lightingFtNight = uniform(0, 1);
    project.lightingFtDay = uniform(0, 1);
    project.lightingEnNight = uniform(0, 1000);
    project.lightingEnDay = uniform(0, 1000);
    project.lightingEfficacy = uniform(5, 150);
    project.lightingU = uniform(0.1, 1);
    project.usageFactor = uniform(0, 1);
    project.gainDensity = uniform(0, 30);
    project.insulationSchedule = pick(3);
    project.gainSchedule = pick(3);
    // Draws up to 39 single cells, often none or few, with x from 10 to 189 and y from 10 to 172.
    // A later stroke may hit the same cell and then replaces it.
    for (int stroke = pick(40); stroke > 0; --stroke) {
        const int x = 10 + pick(180), y = 10 + pick(163), material = pick(5);
        project.surroundingsType[x][y] = static_cast<std::uint8_t>(material);
        project.surroundingsGround[x][y] = pick(20);
        // The height is built on the ground level just stored, so it is never below the ground of
        // its cell.
        project.surroundingsHeight[x][y] = project.surroundingsGround[x][y] + pick(200);
    }
    for (SeasonVentilation& v : project.seasonVentilation) {
        v.openingA = pick(3) == 0 ? 0.0f : uniform(0, 60);
        v.openingB = pick(3) == 0 ? 0.0f : uniform(0, 60);
    }
    // Comes after the photovoltaic and climate draws, so that it works on this project's values
    // and not on those of the typical one.
    computePvSeasonEfficiencies();
    shapeChanged = pick(3) != 0;  // otherwise the generated skin of the first pass stays
    // With the flag down the calculation keeps the skin it finds, so the skin is generated here
    // from the shape drawn above. Moving this before the shape draws would leave a skin that
    // belongs to another shape.
    if (!shapeChanged) regenerateSkinFromShape();
}

// The project under test is a global that this fixture does not reset, so each test has to build
// its own before it calculates.
class CalculationTest : public ::testing::Test {
  protected:
    // Runs once before the first test of the suite; the tables are then shared by all its tests.
    static void SetUpTestSuite() { buildFourierTables(); }
};

// The fixed seed makes the trial number in a failure message enough to find the project again.
// Every third trial, 400 of the 1200, has the custom use. The assertions stop at the first bad
// project, and the finiteness check comes first so that the limits below it compare real numbers.
TEST_F(CalculationTest, RandomValidProjectsGiveFiniteResultsEverywhere) {
    std::mt19937 random(4242);
    for (int trial = 0; trial < 1200; ++trial) {
        randomProject(random, trial % 3 == 0);
        calculate();
        const std::vector<std::string> bad = nonFiniteFields(project);
        ASSERT_TRUE(bad.empty()) << "project " << trial << ": " << joined(bad);
        // Air holds no more vapour than saturates it, and no season needs negative heating
        // (one in five of these projects once had a warm-up term that cooled).
        for (int s = 0; s < seasonCount; ++s) {
            ASSERT_LE(project.interiorHumidity[s], 100.0f)
                << "project " << trial << " season " << s;
            ASSERT_GE(project.heatingNeed[s], 0.0f) << "project " << trial << " season " << s;
        }
    }
}

// The results that loading clears must be ones the calculation writes before it reads
// them: whatever they held, a calculation gives the same record. Every value that leaks
// through is an input of the file (the seasons' facade openings once were).
TEST_F(CalculationTest, NoResultDependsOnWhatTheLoadClears) {
    // The words the load clears: those it turns from a marker into 0.
    static ProjectRecord cleared;
    // Every word becomes 0x7f7f7f7f, which is not zero, so a word that reads 0 after the call must
    // have been written by it. This finds the cleared words without a second list of fields to
    // keep in step.
    std::memset(&cleared, 0x7f, sizeof cleared);
    clearRecomputedResults(cleared);
    std::vector<std::size_t> words;
    // Goes through the record word by word; the bound keeps the last read of four bytes inside it.
    for (std::size_t at = 0; at + 4 <= sizeof cleared; at += 4) {
        std::uint32_t word;
        std::memcpy(&word, reinterpret_cast<const unsigned char*>(&cleared) + at, sizeof word);
        if (word == 0) words.push_back(at);
    }
    // With an empty list nothing would be poisoned below and the test would pass without testing
    // anything.
    ASSERT_FALSE(words.empty());

    static ProjectRecord loaded, reference;
    float referenceConsumption[consumptionUseCount];
    std::mt19937 random(515);
    for (int trial = 0; trial < 40; ++trial) {
        randomProject(random, trial % 3 == 0);
        // The flag lies outside the record, so copying the record back does not restore it. It is
        // kept here so that each poisoned run starts on the same path as the reference run.
        const bool shape = shapeChanged;
        // The copy taken next is the state just after a load: inputs drawn, results zero. The
        // reference is calculated from exactly this state.
        clearRecomputedResults(project);
        std::memcpy(&loaded, &project, sizeof loaded);
        calculate();
        std::memcpy(&reference, &project, sizeof reference);
        std::memcpy(referenceConsumption, consumptionByUse, sizeof referenceConsumption);
        // A NaN spreads through sums and products but can get lost in a comparison; a large
        // positive and a negative number also show up where a stale value only decides a branch or
        // a limit.
        for (float poison : {std::nanf(""), 1234.5f, -3.0f}) {
            std::memcpy(&project, &loaded, sizeof project);
            // Poisons by position, four bytes at a time, whatever the type of the field that owns
            // the word.
            for (std::size_t at : words)
                std::memcpy(reinterpret_cast<unsigned char*>(&project) + at, &poison, 4);
            shapeChanged = shape;
            calculate();
            const auto* got = reinterpret_cast<const unsigned char*>(&project);
            const auto* expected = reinterpret_cast<const unsigned char*>(&reference);
            for (const RecordField& field : recordFields()) {
                // Compares bytes, without a tolerance, since the same inputs must give the same
                // record to the last bit. Going field by field leaves out any bytes between fields
                // and lets the message name the one that differs.
                EXPECT_EQ(std::memcmp(got + field.offset, expected + field.offset, field.size), 0)
                    << "project " << trial << ", cleared results holding " << poison << ": "
                    << field.name << " differs";
            }
            EXPECT_EQ(
                std::memcmp(consumptionByUse, referenceConsumption, sizeof referenceConsumption), 0)
                << "project " << trial << ", poison " << poison;
            // The checks above let all differing fields of one run be listed; stopping here keeps
            // later trials from repeating them.
            if (HasFailure()) return;
        }
    }
}

TEST_F(CalculationTest, DegenerateProjectsGiveFiniteResults) {
    // The text is more than a label: the loop below picks out three cases by it, so renaming one
    // of those means changing it there too. The change is a plain function pointer, so its lambda
    // cannot capture and works on the global project.
    struct Case {
        const char* what;
        void (*change)();
    };
    const Case cases[] = {
        {"zero volume", [] { project.buildingVolume = 0.0f; }},
        {"no glazing",
         [] {
             for (SkinOrientation& o : project.skinOrientations) {
                 o.categories[categoryTransparentFixed].pct = 0;
                 o.categories[categoryTransparentOperable].pct = 0;
                 o.categories[categorySpecial].pct = 0;
             }
             // Without this the calculation would generate the skin anew from the shape and undo
             // the edit. The other cases that change the skin do the same.
             shapeChanged = false;
         }},
        {"no skin",
         [] {
             std::memset(project.skinOrientations, 0, sizeof project.skinOrientations);
             shapeChanged = false;
         }},
        {"all surfaces settled",
         [] {
             for (SkinOrientation& o : project.skinOrientations)
                 o.categories[categorySettlement].pct = 100;
             shapeChanged = false;
         }},
        {"polar latitude", [] { project.latitude = 75.0f; }},
        {"equator-like latitude", [] { project.latitude = 29.0f; }},
        {"no people", [] { project.occupants = 0.0f; }},
        {"every system absent",
         [] {
             // The efficiencies go to zero as well, so a need divided by the efficiency of an
             // absent system would show up as an infinity or a NaN.
             project.heatingSystemAbsent = project.coolingSystemAbsent = 1;
             project.hotWaterSystemAbsent = 1;
             project.heatingEfficiency = project.coolingEfficiency = 0.0f;
             project.hotWaterEfficiency = 0.0f;
         }},
        {"walls everywhere",
         [] {
             project.interiorHDivisions = project.interiorVDivisions = 1.0f;
             project.interiorHConnections = project.interiorVConnections = 0.0f;
         }},
        {"calm, dark and silent climate",
         [] {
             for (SeasonClimate& season : project.climateEdited.seasons)
                 for (DayValues* d : {&season.dayA, &season.dayB, &season.dayC})
                     setDayValues(*d, 5, -20, 0, 10, 0, 0, 0, 0, 10);
         }},
        {"sequence without day types",
         [] {
             // Copies fourteen letters and the end of the string. None of them is A, B or C, so no
             // day of the season matches a day type.
             for (SeasonClimate& season : project.climateEdited.seasons)
                 std::memcpy(season.sequence, "xxxxxxxxxxxxxx", 15);
         }},
        {"surrounded by a wall",
         [] {
             for (int x = 1; x < surroundingsColumns; ++x)
                 for (int y = 1; y < surroundingsRows; ++y) {
                     project.surroundingsType[x][y] = 0;
                     project.surroundingsHeight[x][y] = 500;
                 }
         }},
        {"zero record", [] { std::memset(&project, 0, sizeof project); }},
    };
    // Each case starts from a fresh typical project, so the changes do not add up from one case to
    // the next.
    for (const Case& c : cases) {
        buildTypicalProject();
        // These three edit the generated skin, so it has to exist before the change runs.
        // Generating it afterwards would overwrite what the case has set.
        if (std::strcmp(c.what, "no glazing") == 0 || std::strcmp(c.what, "no skin") == 0 ||
            std::strcmp(c.what, "all surfaces settled") == 0) {
            regenerateSkinFromShape();
        }
        c.change();
        calculate();
        EXPECT_EQ(joined(nonFiniteFields(project)), "") << c.what;
    }
}

TEST_F(CalculationTest, MediterraneanHouseIsComfortableInSpringHeatsInWinterCoolsInSummer) {
    buildTypicalProject();
    calculate();
    EXPECT_EQ(joined(nonFiniteFields(project)), "");
    EXPECT_GT(project.heatingConsumption[winter], 0.0f);
    EXPECT_GT(project.coolingConsumption[summer], 0.0f);
    // The real part of harmonic 0 is the mean of the season's temperature, so this compares the
    // summer mean with the winter mean.
    EXPECT_GT(project.interiorTempHarmonics[summer][0].re,
              project.interiorTempHarmonics[winter][0].re);
    EXPECT_GT(project.sensationTempMean[spring], 18.0f);
    EXPECT_LT(project.sensationTempMean[spring], 25.0f);
    for (int u = 0; u < consumptionUseCount; ++u)
        EXPECT_GE(consumptionByUse[u], 0.0f) << u;
}

TEST_F(CalculationTest, AllocatesNothing) {
    buildTypicalProject();
    calculate();  // first use of lazily built tables
    // The project is rebuilt before the counter is read, so that the second run starts from the
    // same input as the first and whatever the building allocates is not counted.
    buildTypicalProject();
    const long before = allocationCount;
    calculate();
    EXPECT_EQ(allocationCount, before);
    // Without this check a counter that never moved would let the test pass.
    std::vector<float> probe(100);  // the counter does see allocations
    EXPECT_GT(allocationCount, before);
}

// Each variant starts from the typical project again and changes one thing, so a difference from
// the first run can come only from that change.
TEST_F(CalculationTest, DesignChangesMoveTheResultsTheRightWay) {
    buildTypicalProject();
    calculate();
    // Copied out now, because the variants below overwrite the global project.
    const float heating = project.heatingNeed[winter];
    const float winterTi = project.interiorTempHarmonics[winter][0].re;

    // Better insulation: every opaque U-value halved.
    buildTypicalProject();
    for (SkinOrientation& o : project.skinOrientations) {
        // Names the opaque categories only, so the glazing keeps its U-values and the gain must
        // come from the walls.
        for (int c :
             {categorySettlement, categoryAdjoining, categoryOpaqueFixed, categoryOpaqueOperable}) {
            o.categories[c].kDay *= 0.5f;
            o.categories[c].kNight *= 0.5f;
        }
    }
    calculate();
    EXPECT_LT(project.heatingNeed[winter], heating) << "better insulation";

    // More south glazing: the south facade's transparent share doubled.
    buildTypicalProject();
    regenerateSkinFromShape();
    // Keeps the calculation from generating the skin again, which would throw away the shares
    // edited below.
    shapeChanged = false;
    SkinOrientation& south = project.skinOrientations[orientationS];
    // The shares of the remaining categories refer to the facade without its settled and adjoining
    // parts. Of 100 m2 with 10 settled and 20 adjoining, 70 are left, and a share of 40 % is 28
    // m2.
    const float external = south.area - south.categories[categorySettlement].area -
                           south.categories[categoryAdjoining].area;
    // What the wall loses the glazing gains, so the sum of the shares and the area of the facade
    // stay the same.
    south.categories[categoryOpaqueFixed].pct -= 15.0f;
    south.categories[categoryTransparentFixed].pct += 15.0f;
    for (SurfaceCategory& c : south.categories) {
        // The pointer difference is the category's index. This relies on the settled and adjoining
        // categories coming before categoryOpaqueFixed, as their areas are not shares of the
        // external part and must stay. The areas are updated by hand because the skin is not
        // generated again.
        if (&c - south.categories >= categoryOpaqueFixed) c.area = external * c.pct * 0.01f;
    }
    calculate();
    EXPECT_GT(project.interiorTempHarmonics[winter][0].re, winterTi) << "more south glazing";
}

// Pins the two refinements of the interior temperature estimate. On a calm site the stack
// flow, which follows the estimate, sets the ventilation of spring and autumn, so every
// refinement moves the results there (one or three refinements land 0.2 to 10 % away from
// these values); where the wind sets the ventilation, as in the default project and the
// golden ones, a refinement changes nothing.
TEST_F(CalculationTest, CalmSiteTakesExactlyTwoRefinementsOfTheInteriorEstimate) {
    buildTypicalProject();
    for (SeasonClimate& season : project.climateEdited.seasons)
        for (DayValues* day : {&season.dayA, &season.dayB, &season.dayC})
            (*day)[valueVspeed] = 0.5f;
    calculate();
    const struct {
        const char* what;
        float got;
        double expected;
    } cases[] = {
        {"spring gv", project.seasonVentilation[spring].gv, 0.176602453},
        {"autumn gv", project.seasonVentilation[autumn].gv, 0.121767484},
        {"spring mean interior temperature", project.interiorTempHarmonics[spring][0].re,
         22.079464},
        {"autumn mean interior temperature", project.interiorTempHarmonics[autumn][0].re,
         24.1596603},
        {"spring interior humidity", project.interiorHumidity[spring], 61.7017403},
        {"autumn interior humidity", project.interiorHumidity[autumn], 68.7552109},
        {"total consumption", project.totalConsumption, 18.1732864},
    };
    // The tolerance is about 0.01 %: for 22.08 degrees some 0.0022, while the smallest shift named
    // above, 0.2 %, would be 0.044.
    for (const auto& c : cases)
        EXPECT_NEAR(c.got, c.expected, 1e-6 + 1e-4 * std::fabs(c.expected))
            << c.what << ": result " << c.got << ", expected " << c.expected;
}

// A long block turned from a north-south axis to an east-west one faces its long sides
// ever more to the south: its heating need falls steadily (it once rose and fell again as
// the facade table put 15 and 30 degrees into its nearest rows).
TEST_F(CalculationTest, HeatingOfALongBlockFallsSteadilyAsItsLongSidesTurnSouth) {
    // One value per step, from 0 to 90 degrees. Each lies at least 0.56 below the one before, over
    // a hundred times the tolerance, so matching them all also proves the steady fall.
    const double expected[7] = {12.56, 12.00, 11.43, 10.85, 10.22, 9.57, 8.93};
    for (int step = 0; step < 7; ++step) {
        std::memcpy(&project, &defaultProject(), sizeof project);
        project.shapeLengthening = 0.8f;
        project.shapeOrientation = 15.0f * step;
        // The shape is edited directly in the record, so the flag has to tell the calculation that
        // the skin no longer fits it.
        shapeChanged = true;
        calculate();
        // Half a unit of the last digit given, as the expected values have two decimals.
        EXPECT_NEAR(consumptionByUse[useHeating], expected[step], 0.005)
            << "orientation " << 15 * step << ": heating " << consumptionByUse[useHeating]
            << " kWh/m3, expected " << expected[step];
    }
}

// Golden projects: their full results are committed as JSON and compared with a
// tolerance; ZENTHARA_REGENERATE_GOLDEN=1 rewrites them on purpose.
std::string resultsJson() {
    char* buffer = nullptr;
    std::size_t size = 0;
    // The stream writes into memory that it allocates and enlarges itself, so the same writer that
    // serves files can produce a string.
    std::FILE* out = open_memstream(&buffer, &size);
    writeResultsJson(out, project, "consumptionByUse", consumptionByUse);
    // The buffer pointer and the size are sure to be up to date only once the stream is flushed or
    // closed, so they must not be read before this.
    std::fclose(out);
    std::string text(buffer, size);
    // The buffer belongs to the caller once the stream is closed; the string above has its own
    // copy.
    std::free(buffer);
    return text;
}

// The results are float sums whose last digits depend on the order of summing (the fast
// transform rounds otherwise than the plain loops): a number agrees within a relative
// 1e-5 of its quantity's scale. A value of a series or spectrum (an array of 100 or more
// values or value pairs) has the scale of its series, since its near-zero samples carry
// the rounding of the whole, and a season's value that of its four seasons (a spring
// cooling need of a thousandth of the summer's is the difference of large sums); every
// other number is its own scale.
struct GoldenComparison {
    std::vector<std::string> differences;
    double largestRelative = 0.0;  // the largest difference seen, over its scale
};

// The length of four is tested first, so an array of four series is not a series itself, and each
// of the four is then judged alone with a scale of its own. Seven plain numbers are no series; a
// hundred pairs are.
bool isSeries(const nlohmann::json& value) {
    if (!value.is_array() || value.empty()) return false;
    if (value.size() == seasonCount) return value[0].is_number();
    return value.size() >= 100 &&
           (value[0].is_number() || (value[0].is_array() && value[0].size() == 2));
}

// Goes down through nested arrays, so the pairs of a spectrum count with both parts. Anything but
// numbers and arrays counts as 0, and a series of zeros gives 0, which leaves only the absolute
// tolerance.
double largestMagnitude(const nlohmann::json& value) {
    if (value.is_number()) return std::fabs(value.get<double>());
    double m = 0.0;
    if (value.is_array())
        for (const nlohmann::json& element : value)
            m = std::max(m, largestMagnitude(element));
    return m;
}

// Walks both trees together and notes each difference with its path. A negative seriesScale means
// that no enclosing array is a series, so a number is measured by its own size; from the first
// series downwards its scale is handed on to all elements.
void compareJson(const nlohmann::json& expected, const nlohmann::json& actual,
                 const std::string& path, double seriesScale, GoldenComparison& comparison) {
    // Ends the walk once more than 20 differences are listed, so a wholly changed result does not
    // flood the report. The largest relative difference then covers only the part that was
    // compared.
    if (comparison.differences.size() > 20) return;
    if (expected.is_number() && actual.is_number()) {
        const double e = expected.get<double>(), a = actual.get<double>();
        const double scale = seriesScale >= 0.0 ? seriesScale : std::fabs(e);
        const double difference = std::fabs(e - a);
        // A scale of zero has no relative difference and would divide by zero; the absolute part
        // of the tolerance still applies to it.
        if (scale > 0.0)
            comparison.largestRelative = std::max(comparison.largestRelative, difference / scale);
        // In a series with a peak of 200 a sample of 0.01 may differ by 0.002001; standing alone
        // it could differ by only 0.0000011.
        if (difference > 1e-6 + 1e-5 * scale)
            comparison.differences.push_back(path + ": expected " + std::to_string(e) + ", got " +
                                             std::to_string(a));
        return;
    }
    // Comes after the numbers on purpose: the library gives whole and fractional numbers different
    // types, so 5 against 5.0 would otherwise count as a difference.
    if (expected.type() != actual.type()) {
        comparison.differences.push_back(path + ": type differs");
        return;
    }
    if (expected.is_array()) {
        if (expected.size() != actual.size()) {
            comparison.differences.push_back(path + ": length differs");
            return;
        }
        // Only the outermost series sets the scale, so the small pairs inside a spectrum are
        // measured by the whole spectrum and not by themselves.
        if (seriesScale < 0.0 && isSeries(expected)) seriesScale = largestMagnitude(expected);
        for (std::size_t i = 0; i < expected.size(); ++i)
            compareJson(expected[i], actual[i], path + "[" + std::to_string(i) + "]", seriesScale,
                        comparison);
    } else if (expected.is_object()) {
        // The keys of the committed file lead the walk: one that is absent from the new results is
        // reported, while one found only in the new results is not looked at.
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            if (!actual.contains(it.key())) {
                comparison.differences.push_back(path + "." + it.key() + ": missing");
                continue;
            }
            // Each member starts without a scale, so quantities of different size do not share
            // one.
            compareJson(it.value(), actual[it.key()], path + "." + it.key(), -1.0, comparison);
        }
    } else if (expected != actual) {
        comparison.differences.push_back(path + ": differs");
    }
}

// Expects the project to be built already. The name serves both as the file name and as the root
// of the paths in the messages.
void checkGolden(const std::string& name) {
    calculate();
    const std::string file =
        std::string(ZENTHARA_SOURCE_DIR) + "/tests/data/golden/" + name + ".json";
    const std::string actual = resultsJson();
    const char* regenerate = std::getenv("ZENTHARA_REGENERATE_GOLDEN");
    // Only the value 1 rewrites the file. Such a run returns without comparing, so it passes
    // whatever the results are.
    if (regenerate && std::strcmp(regenerate, "1") == 0) {
        std::ofstream(file) << actual;
        return;
    }
    std::ifstream in(file);
    // Leaves only this function and not the test that called it, so a test should do nothing after
    // checkGolden that needs its result.
    ASSERT_TRUE(in) << file << " is missing; run with ZENTHARA_REGENERATE_GOLDEN=1";
    const nlohmann::json expected = nlohmann::json::parse(in);
    GoldenComparison comparison;
    // The new results are parsed back from their text, so both sides have gone through the same
    // printing of numbers before they are compared.
    compareJson(expected, nlohmann::json::parse(actual), name, -1.0, comparison);
    for (const std::string& d : comparison.differences)
        ADD_FAILURE() << d;
    ::testing::Test::RecordProperty("largestRelativeDifference",
                                    std::to_string(comparison.largestRelative));
}

TEST_F(CalculationTest, GoldenMediterraneanHouse) {
    buildTypicalProject();
    checkGolden("mediterranean_house");
}

TEST_F(CalculationTest, GoldenNorthernOfficeWithSurroundings) {
    buildNorthernOffice();
    checkGolden("northern_office");
}

TEST_F(CalculationTest, GoldenCustomUseWithSolarSystems) {
    buildCustomUseWithSolarSystems();
    checkGolden("custom_use_solar");
}

}  // namespace
