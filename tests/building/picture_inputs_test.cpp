// SPDX-License-Identifier: GPL-3.0-or-later
// A picture is drawn from what it is given: the record or the values taken from it, its
// view state, and the image it draws into. So a window may keep a picture while its inputs
// are equal, and the report may draw with a view state of its own. A picture that read the
// live record or a window's state instead would show another project's values.

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "building/interior_picture.h"
#include "building/interior_window.h"
#include "building/shape_picture.h"
#include "building/shape_window.h"
#include "building/skin_picture.h"
#include "building/skin_window.h"
#include "building_window_fixture.h"
#include "calc/calculation.h"
#include "calc/energy_needs.h"
#include "climate/map_view.h"
#include "climate/map_view_picture.h"
#include "project/project_record.h"
#include "project/record_fields.h"
#include "services/building_use_picture.h"
#include "services/summary_panel_picture.h"
#include "shell/graphics.h"
#include "shell/main_picture.h"
#include "support/typical_project.h"
#include "surroundings/cylindrical_projection_picture.h"
#include "surroundings/surroundings_map_picture.h"
#include "views/detailed_data_picture.h"
#include "views/season_graph_picture.h"
#include "views/season_graph_state.h"

namespace {

struct Picture {
    const char* name;
    int width, height;
    void (*draw)(QImage& target, const ProjectRecord& record);
};

// Autumn zoomed in, with every curve on.
SeasonGraphState autumnZoomed() {
    SeasonGraphState state;
    std::copy(defaultCurveTable(), defaultCurveTable() + curveCount, state.curves);
    for (SeasonCurve& curve : state.curves)
        curve.on = true;
    state.season = autumn;
    state.view = SeasonGraphView{3, 100, 35, 200};
    return state;
}

// Results the calculation keeps outside the record, as the detailed-data view passes them.
constexpr DetailedDataResults outsideResults = {
    {41.0f, 42.5f, 43.0f, 44.0f}, {12.5f, 3.25f, 4.0f, 5.0f, 1.5f, 2.0f}, {}};

const Picture pictures[] = {
    {"main buttons", 800, 600,
     [](QImage& target, const ProjectRecord&) {
         MainPicture state{800, 600, {}};
         state.highlight[1] = true;
         drawMainButtons(target, state, languageEnglish);
     }},
    {"insulation schedule", schedulePictureWidth, schedulePictureHeight,
     [](QImage& target, const ProjectRecord& record) {
         drawInsulationSchedule(target, record.insulationSchedule);
     }},
    {"gain schedule", schedulePictureWidth, schedulePictureHeight,
     [](QImage& target, const ProjectRecord& record) {
         drawGainSchedule(target, record.gainSchedule);
     }},
    {"summary gauges", 220, 430,
     [](QImage& target, const ProjectRecord& record) {
         Device device(&target);
         drawSummaryGauges(device, summaryPictureInputs(record, outsideResults.consumption));
     }},
    {"daylight square", squareSize, squareSize,
     [](QImage& target, const ProjectRecord& record) {
         drawDaylightSquare(target, summaryPictureInputs(record, outsideResults.consumption));
     }},
    {"noise square", squareSize, squareSize,
     [](QImage& target, const ProjectRecord& record) {
         drawNoiseSquare(target, summaryPictureInputs(record, outsideResults.consumption));
     }},
    {"detailed-data panel", 400, 286,
     [](QImage& target, const ProjectRecord& record) {
         drawSeasonPanel(target, record, outsideResults, detailedDataLayout(800, 600), summer);
     }},
    {"consumption strip", 799, stripHeight,
     [](QImage& target, const ProjectRecord&) {
         drawConsumptionStrip(target, outsideResults, detailedDataLayout(800, 600));
     }},
    {"season graph", seasonGraphWidth, seasonGraphHeight,
     [](QImage& target, const ProjectRecord& record) {
         drawSeasonGraph(target, record, autumnZoomed());
     }},
    {"location map", 500, 500,
     [](QImage& target, const ProjectRecord& record) {
         drawMapView(target, wholeMapView(), record);
     }},
    {"surroundings map", 397, 365,
     [](QImage& target, const ProjectRecord& record) { drawSurroundingsMap(target, record); }},
    {"cylindrical projection", 360, 93,
     [](QImage& target, const ProjectRecord& record) {
         drawCylindricalProjection(target, record);
     }},
    {"shape plan", 200, 200,
     [](QImage& target, const ProjectRecord& record) {
         drawShapePlan(target, shapePictureInputs(record));
     }},
    {"shape elevation", 100, 200,
     [](QImage& target, const ProjectRecord& record) {
         drawShapeElevation(target, shapePictureInputs(record));
     }},
    {"skin circle", 200, 200,
     [](QImage& target, const ProjectRecord& record) {
         drawSkinCircle(target, skinPictureInputs(record));
     }},
    {"skin elevation", 100, 200,
     [](QImage& target, const ProjectRecord& record) {
         drawSkinElevation(target, skinPictureInputs(record));
     }},
    {"interior plan", 200, 200,
     [](QImage& target, const ProjectRecord& record) {
         drawInteriorPlan(target, interiorPictureInputs(record));
     }},
    {"interior elevation", 100, 200,
     [](QImage& target, const ProjectRecord& record) {
         drawInteriorElevation(target, interiorPictureInputs(record));
     }},
};

// The picture drawn from the record into an image of its own, as large as buffer 0.
QImage drawn(const Picture& picture, const ProjectRecord& record) {
    QImage target(bufferWidth, bufferHeight, QImage::Format_RGB32);
    target.fill(Qt::white);
    picture.draw(target, record);
    return target.copy(0, 0, picture.width, picture.height);
}

// Sets every number of the record to the trial value: every field the pictures could read
// holds another project's value.
void fillNumbers(ProjectRecord& record, int trial) {
    const float floats[] = {0.0f, 0.5f, 3.0f, 500.0f};
    const std::int32_t ints[] = {0, 1, 3, 90};
    auto* bytes = reinterpret_cast<unsigned char*>(&record);
    for (const RecordField& field : recordFields()) {
        const std::size_t size = recordFieldElementSize(field.kind);
        for (std::size_t at = field.offset; at + size <= field.offset + field.size; at += size)
            switch (field.kind) {
                case fieldFloat:
                    std::memcpy(bytes + at, &floats[trial], sizeof(float));
                    break;
                case fieldInt:
                    std::memcpy(bytes + at, &ints[trial], sizeof(std::int32_t));
                    break;
                case fieldByte:
                    bytes[at] = static_cast<unsigned char>(ints[trial]);
                    break;
                default:
                    break;
            }
    }
}

// The windows' view states and the results kept outside the record, as a user may have
// left them.
void changeViewStates() {
    MapView.viewWidth = 300.0f;
    MapView.viewHeight = 250.0f;
    MapView.centreX = 400.0f;
    for (SeasonCurve& curve : curveTable)
        curve = SeasonCurve{false, 10, 20, 30};
    selectedSeason = winter;
    seasonGraphView = SeasonGraphView{7, 20, 5, 10};
    for (float& consumption : consumptionByUse)
        consumption = 99.0f;
    mainPicture = MainPicture{500, 400, {true, false, false, true, false}};
}

struct GivenProject {
    const char* name;
    std::unique_ptr<ProjectRecord> record;
};

// The northern office (buildings and trees around it) and the fourth use with its own
// figures, computed: results in every season.
std::vector<GivenProject> computedProjects() {
    const struct {
        const char* name;
        void (*build)();
    } builds[] = {{"northern office", buildNorthernOffice},
                  {"custom use", buildCustomUseWithSolarSystems}};
    std::vector<GivenProject> projects;
    for (const auto& b : builds) {
        b.build();
        runCalculation();
        projects.push_back({b.name, std::make_unique<ProjectRecord>(project)});
    }
    return projects;
}

TEST(PictureInputs, PicturesDrawOnlyFromWhatTheyAreGiven) {
    QImage& buffer = offscreenBuffer(0);
    ASSERT_FALSE(buffer.isNull());
    const std::vector<GivenProject> projects = computedProjects();
    for (const GivenProject& given : projects)
        for (const Picture& picture : pictures) {
            project = *given.record;
            const QImage expected = drawn(picture, *given.record);
            for (int trial = 0; trial < 4; ++trial) {
                fillNumbers(project, trial);
                changeViewStates();
                buffer.fill(Qt::magenta);
                EXPECT_TRUE(drawn(picture, *given.record) == expected)
                    << picture.name << " of the " << given.name
                    << " changes with the live record or a window's view state (trial " << trial
                    << ")";
                EXPECT_EQ(buffer.pixel(0, 0), QColor(Qt::magenta).rgb())
                    << picture.name << " draws into buffer 0 rather than the image it is given";
            }
        }
    project = *projects.front().record;
    resetMapView();
    resetCurveTable();
    resetSeasonGraphView();
    mainPicture = MainPicture{};
}

// The shape, skin and interior windows keep their pictures while the pictures' inputs stay
// as they were, and draw them again when one of them changes.
using PictureInputsWindowTest = BuildingWindowTest;

TEST_F(PictureInputsWindowTest, WindowsRedrawTheirPicturesWhenAnInputChanges) {
    const struct {
        const char* name;
        int slot;
        const char* resource;
        SlotProcedure procedure;
        float* input;
        float changed;
    } windows[] = {
        {"shape", shapeSlot, "DLG_FORMA", openShapeWindow, &project.shapePorosity, 0.45f},
        {"skin", skinSlot, "DLG_PIEL", openSkinWindow, &project.shapeSlenderness, 0.7f},
        {"interior", interiorSlot, "DLG_INTERIOR", openInteriorWindow, &project.interiorWeight,
         500.0f},
    };
    QImage& buffer = offscreenBuffer(0);
    const QRgb untouched = QColor(Qt::magenta).rgb();
    for (const auto& w : windows) {
        auto* window = qobject_cast<ConfirmedWindow*>(
            openInSlot(nullptr, w.slot, localResource(w.resource), w.procedure));
        ASSERT_NE(window, nullptr) << w.name;
        const QImage before = window->grab().toImage();

        buffer.fill(untouched);
        project.buildingVolume += 100.0f;  // no input of these pictures
        window->redrawView();
        EXPECT_EQ(buffer.pixel(0, 0), untouched) << w.name << ": kept while its inputs are equal";

        *w.input = w.changed;
        window->redrawView();
        EXPECT_NE(buffer.pixel(0, 0), untouched) << w.name << ": drawn again after a change";
        EXPECT_FALSE(window->grab().toImage() == before) << w.name << ": shows the change";
        closeSlot(w.slot);
    }
}

}  // namespace
