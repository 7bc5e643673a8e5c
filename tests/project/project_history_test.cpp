// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/project_history.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "building/default_skin.h"
#include "calc/calculation.h"
#include "calc/energy_needs.h"
#include "calc/fourier.h"
#include "project/project_record.h"
#include "support/typical_project.h"

namespace {

// One edit of each kind the way its window makes it, with the name the edit menu gives it.
struct Edit {
    const char* what;
    std::function<void()> apply;
    ProjectEdit expected;
};

const std::vector<Edit>& typicalEdits() {
    static const std::vector<Edit> edits = {
        {"typed volume", [] { project.buildingVolume = 900.0f; }, ProjectEdit::volume},
        {"shape slider",
         [] {
             project.shapeCompactness = 0.55f;
             shapeChanged = true;  // as the shape window does: the skin is generated again
         },
         ProjectEdit::shape},
        {"surroundings stroke",
         [] {
             for (int x = 90; x < 96; ++x)
                 for (int y = 70; y < 74; ++y) {
                     project.surroundingsType[x][y] = 0;
                     project.surroundingsHeight[x][y] = 15;
                     project.surroundingsColour[x][y] = 0x808080;
                 }
         },
         ProjectEdit::surroundings},
        // A new climate changes the collectors' efficiencies, which the next
        // calculation reads from this one.
        {"location",
         [] {
             project.latitude = 47.0f;
             project.mapY = 400;
             project.siteHeight = 350.0f;
             project.climateEdited.seasons[3].dayA[1] -= 3.0f;
             project.climateEdited.seasons[0].dayB[0] += 40.0f;
         },
         ProjectEdit::location},
        {"people", [] { project.occupants = 7.0f; }, ProjectEdit::people},
        {"collector tilt", [] { project.thermalInclination = 70.0f; }, ProjectEdit::solarHotWater},
        {"climate data", [] { project.climateEdited.seasons[1].dayB[1] += 1.5f; },
         ProjectEdit::climateData},
        {"skin share", [] { project.skinOrientations[orientationS].categories[3].pct = 40.0f; },
         ProjectEdit::skin},
    };
    return edits;
}

// The whole record and the consumptions beside it, as the summary panel shows them.
struct ProjectState {
    ProjectRecord record;
    float consumptions[consumptionUseCount];
};

class ProjectHistoryTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { buildFourierTables(); }
    void SetUp() override {
        buildTypicalProject();
        // Computed twice, as a loaded project is: its stored collector efficiencies are the
        // ones its inputs give.
        calculate();
        calculate();
        history.reset(true);
    }
    // The change poll's calculation.
    void calculate() {
        history.calculationStarts();
        HarmonicCountScope harmonics(maxHarmonics);
        runCalculation();
    }
    static std::unique_ptr<ProjectState> state() {
        auto copy = std::make_unique<ProjectState>();
        std::memcpy(&copy->record, &project, sizeof project);
        std::memcpy(copy->consumptions, consumptionByUse, sizeof consumptionByUse);
        return copy;
    }
    static std::string differences(const ProjectState& expected) {
        const auto* a = reinterpret_cast<const unsigned char*>(&project);
        const auto* b = reinterpret_cast<const unsigned char*>(&expected.record);
        std::string found;
        for (std::size_t i = 0; i < sizeof project && found.size() < 120; ++i)
            if (a[i] != b[i]) found += " byte " + std::to_string(i);
        if (std::memcmp(consumptionByUse, expected.consumptions, sizeof consumptionByUse) != 0)
            found += " consumptions";
        return found;
    }

    ProjectHistory history;
};

// The history keeps only what a calculation starts from; an undo restores it and the
// calculation writes every other result again. Sound only if that gives back the very
// bits the project had, results, consumptions and regenerated skin included, also after
// edits whose collector efficiencies the calculation stores for the next one.
TEST_F(ProjectHistoryTest, UndoAndCalculationGiveBackEveryBitOfEachState) {
    project.solarThermalArea = 12.0f;
    calculate();
    calculate();
    history.reset(true);

    std::vector<std::unique_ptr<ProjectState>> states;
    states.push_back(state());
    for (const Edit& edit : typicalEdits()) {
        edit.apply();
        calculate();
        ASSERT_TRUE(history.commit()) << edit.what;
        states.push_back(state());
    }
    for (std::size_t i = states.size() - 1; i-- > 0;) {
        ASSERT_TRUE(history.undo());
        calculate();
        EXPECT_FALSE(history.differs()) << "undo of " << typicalEdits()[i].what;
        EXPECT_EQ(differences(*states[i]), "")
            << "undo of " << typicalEdits()[i].what << " did not give back the state before it";
    }
    EXPECT_TRUE(history.atSaved());
    for (std::size_t i = 1; i < states.size(); ++i) {
        ASSERT_TRUE(history.redo());
        calculate();
        EXPECT_FALSE(history.differs()) << "redo of " << typicalEdits()[i - 1].what;
        EXPECT_EQ(differences(*states[i]), "")
            << "redo of " << typicalEdits()[i - 1].what << " did not give back its state";
    }
}

// Each entry is named after the edit that brought its changes about, though it also
// holds what the calculation and the windows wrote with it (the regenerated skin, the
// site climate, the total the summary panel writes).
TEST_F(ProjectHistoryTest, EditsAreNamedAfterWhatBroughtThemAbout) {
    for (const Edit& edit : typicalEdits()) {
        edit.apply();
        calculate();
        project.totalConsumption += 1.0f;  // the summary panel's drawing writes it
        ASSERT_TRUE(history.commit()) << edit.what;
        EXPECT_EQ(history.undoEdit(), edit.expected)
            << edit.what << " is named \"" << projectEditName(history.undoEdit())[0] << "\"";
    }
}

// A calculation that finds nothing changed is no edit, though it stores the collector
// efficiencies again; the project's name belongs to its file: saving renames the project
// without an edit, and an undo keeps the name it was saved under.
TEST_F(ProjectHistoryTest, NeitherRecalculationNorTheNameIsAnEdit) {
    calculate();
    EXPECT_FALSE(history.commit()) << "a calculation of an unchanged project";
    project.buildingVolume = 700.0f;
    calculate();
    ASSERT_TRUE(history.commit());
    std::strcpy(project.projectName, "house.znt");
    EXPECT_FALSE(history.differs());
    EXPECT_FALSE(history.commit());
    ASSERT_TRUE(history.undo());
    EXPECT_STREQ(project.projectName, "house.znt");
    EXPECT_NE(project.buildingVolume, 700.0f);
}

// A window's dialog cancelled after the poll calculated its values puts them back; the
// calculation after it reads the efficiencies the dialog's values gave, so they and the
// results differ a little, but that is no edit of the user's.
TEST_F(ProjectHistoryTest, CancelledChangeAddsNothingThoughTheEfficienciesLag) {
    project.solarThermalArea = 12.0f;
    calculate();
    calculate();
    history.reset(true);
    const float tilt = project.thermalInclination;
    project.thermalInclination = 75.0f;
    calculate();
    project.thermalInclination = tilt;  // cancelled
    calculate();
    EXPECT_FALSE(history.differs());
    EXPECT_FALSE(history.commit());
    EXPECT_EQ(history.undoCount(), 0u);
}

}  // namespace
