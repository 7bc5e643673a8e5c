// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "calc/calculation.h"
#include "project/extra_value_file.h"
#include "project/extra_values.h"
#include "project/project_file.h"
#include "project/project_fixture.h"
#include "project/record_check.h"
#include "project/record_elements.h"
#include "project/record_fields.h"

namespace {

class ProjectFileTest : public ProjectFixture {
  protected:
    // A record with recognisable inputs.
    void fillInputs() {
        project.buildingVolume = 640.0f;
        project.occupants = 4.0f;
        project.buildingUse = 1;
        project.mapX = 512;
        project.shapeCompactness = 0.6f;
        project.fProtThreshold = 24.0f;
        project.heatingEfficiency = 0.9f;
        project.detailedSkinDefined = 1;
        project.detailedSkinEdited = 1;
        std::memcpy(project.climateEdited.seasons[3].sequence, "AABBCCAABBCCAA", 15);
    }

    std::string saveRecord(const std::string& name) {
        std::string file = path(name);
        std::string error;
        EXPECT_TRUE(saveProject(file, &error)) << error;
        return file;
    }

    std::string nameOfProject() const {
        return std::string(project.projectName, strnlen(project.projectName, 20));
    }
};

TEST_F(ProjectFileTest, SavedFileIsTheRecordAndReloadsItsInputs) {
    fillInputs();
    std::string file = saveRecord("house.znt");
    std::string bytes = readAll(file);
    ASSERT_EQ(bytes.size(), projectRecordSize);
    EXPECT_EQ(std::memcmp(bytes.data(), &project, projectRecordSize), 0);
    EXPECT_FALSE(differsFromSaved());
    EXPECT_FALSE(differsFromComputed());

    std::memset(&project, 0, sizeof project);
    ASSERT_TRUE(loadProject(file, "house.znt"));
    EXPECT_FALSE(differsFromSaved());
    EXPECT_FALSE(differsFromComputed());

    // Saving again keeps every input byte; only the name and results may differ (the total
    // consumption is the sum of the run, stored on load).
    std::string again = readAll(saveRecord("again.znt"));
    for (const RecordField& field : recordFields()) {
        if (field.result || std::strcmp(field.name, "projectName") == 0 ||
            std::strcmp(field.name, "totalConsumption") == 0)
            continue;
        const auto* next = &field + 1;
        std::size_t end =
            next < recordFields().data() + recordFields().size() ? next->offset : projectRecordSize;
        EXPECT_EQ(std::memcmp(bytes.data() + field.offset, again.data() + field.offset,
                              end - field.offset),
                  0)
            << field.name;
    }
}

TEST_F(ProjectFileTest, ProjectIsNamedAfterTheFile) {
    struct Case {
        const char* fileName;
        const char* expected;  // Windows-1252 bytes
    };
    const Case cases[] = {
        {"house.znt", "house"},
        {"a.b.znt", "a"},
        {"noextension", "noextension"},
        {"a-very-long-project-name.znt", "a-very-long-project"},  // cut to 19 bytes
        {"c\xc3\xa0sa.znt", "c\xe0sa"},                           // UTF-8 to Windows-1252
        {"\xe2\x82\xac.znt", "\x80"},                             // the euro sign
        {"\xe5\x90\x8d.znt", "?"},                                // no Windows-1252 form
    };
    std::string file = saveRecord("named.znt");
    for (const Case& c : cases) {
        ASSERT_TRUE(loadProject(file, c.fileName));
        EXPECT_EQ(nameOfProject(), c.expected) << c.fileName;
        EXPECT_EQ(project.projectName[19], '\0') << c.fileName;
    }
}

TEST_F(ProjectFileTest, LongNameNeverWritesPastTheField) {
    project.buildingVolume = 123.0f;  // the field right behind the name
    std::string file = saveRecord("x.znt");
    ASSERT_TRUE(loadProject(file, std::string(300, 'n') + ".znt"));
    EXPECT_EQ(project.buildingVolume, 123.0f);
}

TEST_F(ProjectFileTest, ConventionalSystemsAreRepairedOnlyWhenMissing) {
    struct Case {
        float stored;
        bool repaired;
    };
    const Case cases[] = {{0.0f, true}, {-3.0f, true}, {15.0f, false}};
    for (const Case& c : cases) {
        std::memset(&project, 0, sizeof project);
        project.fProtThreshold = c.stored;
        project.heatingKind = 3;
        project.coolingEfficiency = 5.0f;
        project.hotWaterSystemAbsent = 1;
        std::string file = saveRecord("old.znt");
        ASSERT_TRUE(loadProject(file, "old.znt"));
        if (c.repaired) {
            EXPECT_EQ(project.fProtThreshold, 23.0f) << c.stored;
            EXPECT_EQ(project.heatingKind, 0);
            EXPECT_EQ(project.heatingEfficiency, 0.7f);
            EXPECT_EQ(project.heatingCustomEfficiency, 0.7f);
            EXPECT_EQ(project.coolingEfficiency, 2.0f);
            EXPECT_EQ(project.coolingCustomEfficiency, 2.0f);
            EXPECT_EQ(project.hotWaterSystemAbsent, 0);
            EXPECT_EQ(project.hotWaterEfficiency, 0.7f);
            EXPECT_EQ(project.hotWaterCustomEfficiency, 0.7f);
        } else {
            EXPECT_EQ(project.heatingKind, 3) << c.stored;
            EXPECT_EQ(project.coolingEfficiency, 5.0f);
            EXPECT_EQ(project.hotWaterSystemAbsent, 1);
        }
    }
}

TEST_F(ProjectFileTest, DefaultProjectDropsDetailedSkinFlagsOthersKeepThem) {
    fillInputs();
    dataPaths.defaultProject = saveRecord("DEFAULT");
    ASSERT_TRUE(loadProject(dataPaths.defaultProject, "other.znt"));
    EXPECT_EQ(project.detailedSkinDefined, 1);
    EXPECT_EQ(project.detailedSkinEdited, 1);
    ASSERT_TRUE(loadDefaultProject());
    EXPECT_EQ(project.detailedSkinDefined, 0);
    EXPECT_EQ(project.detailedSkinEdited, 0);
    EXPECT_EQ(nameOfProject(), "NEW");
    EXPECT_FALSE(differsFromSaved());
}

// Where two files' bytes first differ ("" when they are the same), so that a failure
// does not print 660,100 bytes.
std::string firstDifference(const std::string& a, const std::string& b) {
    if (a == b) return "";
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    return "byte " + std::to_string(at) + " of " + std::to_string(a.size()) + " and " +
           std::to_string(b.size());
}

// A project whose extra values hold their defaults is the plain record image, byte for
// byte; one that holds another value writes it after the image, which stays the image a
// reader of the plain file reads.
TEST_F(ProjectFileTest, ExtraValuesFollowTheImageOnlyWhenTheyDifferFromTheirDefaults) {
    const std::string shipped = std::string(ZENTHARA_SOURCE_DIR) + "/data/DEFAULT";
    ASSERT_TRUE(loadProject(shipped, "NEW"));
    const std::string plain = readAll(saveRecord("NEW"));
    const std::string image(reinterpret_cast<const char*>(&project), projectRecordSize);
    EXPECT_EQ(firstDifference(plain, image), "");

    projectExtras.set(climateOrigin, climateOriginWeatherFile);
    EXPECT_TRUE(differsFromSaved());
    const std::string extended = readAll(saveRecord("NEW"));
    ASSERT_GT(extended.size(), projectRecordSize);
    EXPECT_EQ(firstDifference(extended.substr(0, projectRecordSize), plain), "");
    EXPECT_EQ(extended.substr(projectRecordSize, 4), "ZNTX");

    projectExtras = ExtraValues{};
    std::string warning;
    ASSERT_TRUE(loadProject(path("NEW"), "NEW", nullptr, &warning));
    EXPECT_EQ(warning, "");
    EXPECT_EQ(projectExtras.get(climateOrigin), climateOriginWeatherFile);
    EXPECT_FALSE(differsFromSaved());

    ASSERT_TRUE(loadProject(writeFile("image.znt", plain.data(), plain.size()), "NEW"));
    EXPECT_EQ(projectExtras.get(climateOrigin), climateOriginZone);
}

// A damaged extension costs the values it held, never the image; a value this program
// does not know goes back into the file it came from.
TEST_F(ProjectFileTest, ADamagedExtensionLoadsTheImageAndUnknownValuesAreWrittenBack) {
    fillInputs();
    projectExtras.set(climateOrigin, climateOriginWeatherFile);
    const std::string good = readAll(saveRecord("good.znt"));
    // The project as a reader of the plain image has it: every extra value at its default.
    static ProjectRecord loaded;
    ASSERT_TRUE(loadProject(writeFile("plain.znt", good.data(), projectRecordSize), "good.znt"));
    std::memcpy(&loaded, &project, sizeof loaded);

    std::string damaged = good;
    damaged[damaged.size() - 6] ^= 1;  // the value of the last entry
    std::string warning;
    ASSERT_TRUE(loadProject(writeFile("damaged.znt", damaged.data(), damaged.size()), "good.znt",
                            nullptr, &warning));
    EXPECT_NE(warning.find("damaged.znt was read whole, but not all of its extra values: the "
                           "extension of values is damaged (its CRC does not match)"),
              std::string::npos)
        << warning;
    EXPECT_EQ(std::memcmp(&project, &loaded, sizeof loaded), 0) << "the image changed";
    EXPECT_EQ(projectExtras.get(climateOrigin), climateOriginZone);

    const ExtraValueEntry future{"solarStorageVolume", 2, {0, 0, 0x80, 0x3f}};
    std::vector<double> origin;
    for (const ExtraValue& row : extraValues())
        origin.push_back(row.defaultValue);
    origin[climateOrigin.index] = climateOriginWeatherFile;
    const std::vector<std::uint8_t> extension =
        writeExtraValues(extraValues(), origin, std::span(&future, 1));
    std::string withUnknown = good.substr(0, projectRecordSize);
    withUnknown.append(extension.begin(), extension.end());
    ASSERT_TRUE(loadProject(writeFile("newer.znt", withUnknown.data(), withUnknown.size()),
                            "good.znt", nullptr, &warning));
    EXPECT_NE(warning.find("not know, kept and written back on save: solarStorageVolume"),
              std::string::npos)
        << warning;
    EXPECT_EQ(projectExtras.get(climateOrigin), climateOriginWeatherFile);
    EXPECT_EQ(firstDifference(readAll(saveRecord("newer.znt")).substr(projectRecordSize),
                              withUnknown.substr(projectRecordSize)),
              "");
}

TEST_F(ProjectFileTest, FileOfAnotherSizeOrMissingChangesNothing) {
    fillInputs();
    std::string good = saveRecord("good.znt");
    project.occupants = 9.0f;  // an unsaved edit that must survive
    static ProjectRecord before;
    std::memcpy(&before, &project, sizeof before);
    std::string bytes = readAll(good);
    const std::string fifo = path("pipe.znt");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

    const std::string files[] = {
        writeFile("short.znt", bytes.data(), projectRecordSize - 1),
        writeFile("long.znt", (bytes + std::string(extraValuesCapacity + 1, 'x')).data(),
                  projectRecordSize + extraValuesCapacity + 1),
        writeFile("empty.znt", "", 0),
        path("missing.znt"),
        folder.string(),
        "/dev/null",  // a device
        fifo,         // opening it for reading would wait for a writer for ever
    };
    for (const std::string& file : files) {
        std::string error;
        EXPECT_FALSE(loadProject(file, "other.znt", &error)) << file;
        EXPECT_FALSE(error.empty()) << file;
        EXPECT_EQ(std::memcmp(&project, &before, sizeof before), 0) << file;
        EXPECT_TRUE(differsFromSaved()) << file;  // the snapshots are untouched too
    }
}

TEST_F(ProjectFileTest, FailedSaveKeepsThePreviousFileAndReportsIt) {
    fillInputs();
    std::string file = saveRecord("keep.znt");
    std::string previous = readAll(file);
    project.occupants = 7.0f;

    // The file system refuses to grow the file past a few bytes: the write fails
    // half-way, as on a full disk.
    struct rlimit old;
    getrlimit(RLIMIT_FSIZE, &old);
    struct rlimit small = old;
    small.rlim_cur = 4096;
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    std::string error;
    bool saved = saveProject(file, &error);
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(readAll(file), previous);
    EXPECT_TRUE(differsFromSaved());  // still unsaved
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename(), "keep.znt") << "temporary file left behind";
}

TEST_F(ProjectFileTest, SaveIntoMissingOrReadOnlyFolderFails) {
    std::string error;
    EXPECT_FALSE(saveProject(path("no-such-folder/p.znt"), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(saveProject(path("p.znt")));
    if (geteuid() != 0) {  // root writes anywhere
        std::filesystem::permissions(
            folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        project.occupants = 3.0f;
        EXPECT_FALSE(saveProject(path("p.znt"), &error));
        EXPECT_TRUE(differsFromSaved());
    }
}

TEST_F(ProjectFileTest, SavedFileKeepsTheUsualPermissions) {
    std::string file = saveRecord("mode.znt");
    auto perms = std::filesystem::status(file).permissions();
    EXPECT_NE(perms & std::filesystem::perms::owner_read, std::filesystem::perms::none);
    EXPECT_NE(perms & std::filesystem::perms::owner_write, std::filesystem::perms::none);
}

// A file whose inputs hold a value that is no number is damaged: it is refused like a
// file of the wrong size, and the message names the first such field.
TEST_F(ProjectFileTest, NonFiniteInputIsRefusedAndNamed) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* field;
        void (*damage)(ProjectRecord&);
    };
    const Case cases[] = {
        {"latitude", [](ProjectRecord& r) { r.latitude = nan; }},
        {"climateEdited.seasons[3].dayB.T",
         [](ProjectRecord& r) { r.climateEdited.seasons[3].dayB[valueT] = inf; }},
        {"climateEdited.seasons[1].durationDays",
         [](ProjectRecord& r) { r.climateEdited.seasons[1].durationDays = -inf; }},
        {"skinOrientations[2].categories[4].kDay",
         [](ProjectRecord& r) { r.skinOrientations[2].categories[4].kDay = nan; }},
        {"divisionsEW[7].weight", [](ProjectRecord& r) { r.divisionsEW[7].weight = nan; }},
        {"collectorEfficiency[1]", [](ProjectRecord& r) { r.collectorEfficiency[1] = inf; }},
        {"seasonVentilation[2].openingA",
         [](ProjectRecord& r) { r.seasonVentilation[2].openingA = nan; }},
        {"seasonVentilation[0].openingB",
         [](ProjectRecord& r) { r.seasonVentilation[0].openingB = -inf; }},
        {"fProtThreshold", [](ProjectRecord& r) { r.fProtThreshold = nan; }},
    };
    fillInputs();
    static ProjectRecord good;
    std::memcpy(&good, &project, sizeof good);
    project.occupants = 9.0f;  // an unsaved edit that must survive
    static ProjectRecord before;
    std::memcpy(&before, &project, sizeof before);
    for (const Case& c : cases) {
        static ProjectRecord damaged;
        std::memcpy(&damaged, &good, sizeof damaged);
        c.damage(damaged);
        std::string file = writeFile("damaged.znt", &damaged, sizeof damaged);
        std::string error;
        EXPECT_FALSE(loadProject(file, "damaged.znt", &error)) << c.field;
        EXPECT_NE(error.find(std::string("field ") + c.field + " "), std::string::npos)
            << c.field << ": " << error;
        EXPECT_EQ(std::memcmp(&project, &before, sizeof before), 0) << c.field;
        EXPECT_TRUE(differsFromSaved()) << c.field;
    }
}

// What a file holds in the fields that the calculation writes is never used.
TEST_F(ProjectFileTest, ResultsOfTheFileAreNotTrusted) {
    fillInputs();
    project.buildingVolume = 300.0f;
    project.seasonVentilation[2].effectiveOpening = std::numeric_limits<float>::quiet_NaN();
    project.heatingNeed[1] = std::numeric_limits<float>::infinity();
    project.interiorTempSeries[0][5] = std::numeric_limits<float>::quiet_NaN();
    std::string file = writeFile("stale.znt", &project, sizeof project);
    std::string error;
    ASSERT_TRUE(loadProject(file, "stale.znt", &error)) << error;
    EXPECT_EQ(firstNonFiniteResult(), "");
}

// Protects the facade openings of a file: the load once cleared them with the other
// ventilation results, and a project with openings computed as one without.
TEST_F(ProjectFileTest, FacadeOpeningsOfTheFileAreKeptAndUsed) {
    std::string bytes = readAll(std::string(ZENTHARA_SOURCE_DIR) + "/data/DEFAULT");
    ASSERT_EQ(bytes.size(), projectRecordSize);
    auto* image = reinterpret_cast<ProjectRecord*>(bytes.data());
    for (int s = 0; s < seasonCount; ++s) {
        image->seasonVentilation[s].openingA = 0.0f;
        image->seasonVentilation[s].openingB = 0.0f;
    }
    std::string error, warning;
    ASSERT_TRUE(loadProject(writeFile("closed.znt", bytes.data(), bytes.size()), "closed.znt",
                            &error, &warning))
        << error;
    static ProjectRecord closed;
    std::memcpy(&closed, &project, sizeof closed);

    const float openings[seasonCount][2] = {{50, 20}, {50, 50}, {12.5f, 0}, {50, 3}};
    for (int s = 0; s < seasonCount; ++s) {
        image->seasonVentilation[s].openingA = openings[s][0];
        image->seasonVentilation[s].openingB = openings[s][1];
    }
    const std::string open = writeFile("open.znt", bytes.data(), bytes.size());
    ASSERT_TRUE(loadProject(open, "open.znt", &error, &warning)) << error;
    EXPECT_EQ(warning, "");
    for (int s = 0; s < seasonCount; ++s) {
        EXPECT_NE(project.seasonVentilation[s].effectiveOpening,
                  closed.seasonVentilation[s].effectiveOpening)
            << "season " << s;
        EXPECT_GT(project.seasonVentilation[s].flowWind, closed.seasonVentilation[s].flowWind)
            << "season " << s;
    }
    // In spring and summer the wind through the openings sets the air change.
    EXPECT_GT(project.seasonVentilation[spring].gv, closed.seasonVentilation[spring].gv);
    EXPECT_GT(project.seasonVentilation[summer].gv, closed.seasonVentilation[summer].gv);
    EXPECT_NE(project.totalConsumption, closed.totalConsumption);

    // A second calculation scales the same base values again: nothing changes.
    static ProjectRecord computed;
    std::memcpy(&computed, &project, sizeof computed);
    {
        HarmonicCountScope harmonics(maxHarmonics);
        runCalculation();
    }
    EXPECT_EQ(std::memcmp(&project, &computed, sizeof computed), 0);

    const std::string saved = readAll(saveRecord("saved.znt"));
    ASSERT_EQ(saved.size(), projectRecordSize);
    const auto* again = reinterpret_cast<const ProjectRecord*>(saved.data());
    for (int s = 0; s < seasonCount; ++s) {
        EXPECT_EQ(again->seasonVentilation[s].openingA, openings[s][0]) << "season " << s;
        EXPECT_EQ(again->seasonVentilation[s].openingB, openings[s][1]) << "season " << s;
    }
}

TEST_F(ProjectFileTest, InputsOutsideTheWindowsRangesLoadWithAWarning) {
    // The default project that comes with the program is within every range.
    std::string bytes = readAll(std::string(ZENTHARA_SOURCE_DIR) + "/data/DEFAULT");
    ASSERT_EQ(bytes.size(), projectRecordSize);
    std::string file = writeFile("clean.znt", bytes.data(), bytes.size());
    std::string error, warning = "stale";
    ASSERT_TRUE(loadProject(file, "clean.znt", &error, &warning)) << error;
    EXPECT_EQ(warning, "");

    project.latitude = 80.0f;
    project.mapX = 5000;
    project.surroundingsType[3][4] = 9;
    project.surroundingsType[5][6] = 7;
    project.climateEdited.seasons[2].dayC[valueHrel] = 140.0f;
    // A site above the highest ground of the map, a winter of no days.
    project.siteHeight = 1e30f;
    project.climateEdited.seasons[3].durationDays = 0.0f;
    project.seasonVentilation[1].openingB = -4.0f;
    project.seasonVentilation[3].openingA = 1e9f;
    file = writeFile("wide.znt", &project, sizeof project);
    ASSERT_TRUE(loadProject(file, "wide.znt", &error, &warning)) << error;
    for (const char* part :
         {"latitude 80 (29..75)", "mapX 5000 (0..1199)", "surroundingsType: 2 values outside 0..4",
          "climateEdited Hrel: 1 of 12 values outside 10..100, the first 140 in autumn, dayC",
          "siteHeight 1e+30 (0..4810)", "climateEdited.seasons[3].durationDays 0 (1..366)",
          "seasonVentilation[1].openingB -4 (0..1e+07)",
          "seasonVentilation[3].openingA 1e+09 (0..1e+07)"})
        EXPECT_NE(warning.find(part), std::string::npos) << part << " in: " << warning;
    EXPECT_EQ(project.latitude, 80.0f) << "the values are kept";
    EXPECT_EQ(project.mapX, 5000);
    EXPECT_EQ(project.seasonVentilation[1].openingB, -4.0f);
    EXPECT_EQ(firstNonFiniteResult(), "");

    // Found by the fuzzer: values that made a project look in range while it computed
    // no number. They are now named in the warning.
    project.seaDistance = -1.7e38f;
    project.skinOrientations[5].categories[2].insulationPosition = -1.6e35f;
    project.skinOrientations[9].categories[0].area = 7e31f;
    file = writeFile("extreme.znt", &project, sizeof project);
    ASSERT_TRUE(loadProject(file, "extreme.znt", &error, &warning)) << error;
    for (const char* part :
         {"seaDistance -1.7e+38 (-1..100)",
          "skinOrientations insulationPosition: 1 of 105 values outside 0.1..0.9, the first "
          "-1.6e+35 in orientation 5, category 2",
          "skinOrientations area: 1 areas larger than 1e+07 m2, the first 7e+31 in orientation 9, "
          "category 0"})
        EXPECT_NE(warning.find(part), std::string::npos) << part << " in: " << warning;
}

// Protects the cause of a "no result": each of these single values of a file computed no
// number while the load check named nothing, so that nothing told the user why. The
// load check now names the field (and a project it names nothing in computes numbers).
TEST_F(ProjectFileTest, SingleValuesThatGiveNoResultAreNamedOnLoad) {
    const std::string bytes = readAll(std::string(ZENTHARA_SOURCE_DIR) + "/data/DEFAULT");
    ASSERT_EQ(bytes.size(), projectRecordSize);
    const struct {
        const char* element;
        float value;
        const char* named;
    } cases[] = {
        {"buildingHeight", 1e38f, "buildingHeight 1e+38 (0..1e+30)"},
        {"buildingHeight", -1e38f, "buildingHeight -1e+38 (at least 0)"},
        {"buildingHeight", -1e5f, "buildingHeight -100000 (at least 0)"},
        {"facadeArea", -1e38f, "facadeArea -1e+38 (at least 0)"},
        {"facadeArea", 3e38f, "facadeArea 3e+38 (0..1e+30)"},
        {"lightingGainTerm", 1e38f, "lightingGainTerm 1e+38 (-1e+30..1e+30)"},
        {"lightingGainTerm", -1e38f, "lightingGainTerm -1e+38 (-1e+30..1e+30)"},
        {"climateEdited.referenceHeight", 1e38f, "climateEdited.referenceHeight 1e+38 (0..4810)"},
        {"climateEdited.referenceHeight", -1e38f, "climateEdited.referenceHeight -1e+38 (0..4810)"},
        {"climateEdited.seasons[1].durationDays", 1e38f,
         "climateEdited.seasons[1].durationDays 1e+38 (1..366)"},
        {"climateEdited.seasons[1].durationDays", -1e38f,
         "climateEdited.seasons[1].durationDays -1e+38 (1..366)"},
        {"climateEdited.seasons[3].durationDays", 1e38f,
         "climateEdited.seasons[3].durationDays 1e+38 (1..366)"},
        {"climateEdited.seasons[3].durationDays", -1e38f,
         "climateEdited.seasons[3].durationDays -1e+38 (1..366)"},
        // A negative area of a surface turns the skin's sums negative.
        {"skinOrientations[0].categories[1].area", -1e5f,
         "skinOrientations area: 1 negative areas, the first -100000 in orientation 0, "
         "category 1"},
    };
    static ProjectRecord image;
    for (const auto& c : cases) {
        std::memcpy(&image, bytes.data(), sizeof image);
        const auto element = findRecordElement(c.element);
        ASSERT_TRUE(element) << c.element;
        element->store(image, c.value);
        std::string error, warning;
        ASSERT_TRUE(loadProjectImage(&image, sizeof image, "odd.znt", "odd.znt", &error, &warning))
            << c.element << ": " << error;
        EXPECT_NE(warning.find(c.named), std::string::npos)
            << c.element << " = " << c.value << " gives no result for " << firstNonFiniteResult()
            << "; the warning: " << warning;
    }
}

// A letter other than A, B and C in a climate sequence changes the results, as the means
// count no day type for it, while the climate database refuses such a record: the load
// warning names it. All 14 positions count, also those behind a NUL.
TEST_F(ProjectFileTest, SequenceLettersOtherThanABCAreNamedOnLoad) {
    const std::string bytes = readAll(std::string(ZENTHARA_SOURCE_DIR) + "/data/DEFAULT");
    ASSERT_EQ(bytes.size(), projectRecordSize);
    const struct {
        int season;
        char sequence[15];
        const char* warning;  // nullptr: none
    } cases[] = {
        {1, "ABCABCABCABCAB", nullptr},
        {1, "ABCXBCABCABCAB",
         "climateEdited sequence: 1 of 56 day types other than A, B or C, the first \"X\" in "
         "summer, day 4"},
        {3, "abcabcabcabcab", "14 of 56 day types other than A, B or C, the first \"a\" in winter"},
        {0, "AAAAAAA\0BCABCA",
         "1 of 56 day types other than A, B or C, the first byte 0 in "
         "spring, day 8"},
    };
    for (const auto& c : cases) {
        std::memcpy(&project, bytes.data(), projectRecordSize);
        std::memcpy(project.climateEdited.seasons[c.season].sequence, c.sequence, 14);
        const std::string file = writeFile("sequence.znt", &project, sizeof project);
        std::string error, warning;
        ASSERT_TRUE(loadProject(file, "sequence.znt", &error, &warning)) << error;
        if (c.warning) {
            EXPECT_NE(warning.find(c.warning), std::string::npos) << warning;
        } else {
            EXPECT_EQ(warning, "");
        }
        EXPECT_EQ(std::memcmp(project.climateEdited.seasons[c.season].sequence, c.sequence, 14), 0)
            << "kept as it is";
    }
}

// The windows store their limits as floats: 0.8 is 0.800000012 and 0.9 is 0.899999976,
// each within the limit it came from, and a project saved at a limit loads without a warning.
TEST_F(ProjectFileTest, ValuesAtTheWindowsLimitsLoadWithoutAWarning) {
    std::string bytes = readAll(std::string(ZENTHARA_SOURCE_DIR) + "/data/DEFAULT");
    ASSERT_EQ(bytes.size(), projectRecordSize);
    std::string error, warning;
    ASSERT_TRUE(loadProject(writeFile("clean.znt", bytes.data(), bytes.size()), "clean.znt", &error,
                            &warning))
        << error;
    project.shapeLengthening = 0.8f;
    project.shapeSlenderness = 0.86f;
    project.interiorReflectance = 0.9f;
    project.skinOrientations[0].categories[0].fRet = 1.1f;
    project.skinOrientations[1].categories[0].insulationPosition = 0.1f;
    project.siteHeight = 4810.0f;
    project.climateEdited.seasons[0].durationDays = 1.0f;
    project.climateEdited.seasons[1].durationDays = 366.0f;
    ASSERT_TRUE(loadProject(writeFile("limits.znt", &project, sizeof project), "limits.znt", &error,
                            &warning))
        << error;
    EXPECT_EQ(warning, "");

    // The shape window's slenderness ends at 0.86, where the elevation of old files went
    // on to 0.99.
    project.shapeSlenderness = 0.87f;
    project.shapeLengthening = 0.81f;
    ASSERT_TRUE(loadProject(writeFile("beyond.znt", &project, sizeof project), "beyond.znt", &error,
                            &warning))
        << error;
    EXPECT_NE(warning.find("shapeLengthening 0.81 (0..0.8)"), std::string::npos) << warning;
    EXPECT_NE(warning.find("shapeSlenderness 0.87 (0.1..0.86)"), std::string::npos) << warning;
}

TEST_F(ProjectFileTest, SaveThroughASymbolicLinkWritesItsTarget) {
    fillInputs();
    std::filesystem::create_directories(folder / "real");
    std::string target = saveRecord("real/house.znt");
    std::filesystem::create_symlink("real/house.znt", folder / "link.znt");
    project.occupants = 6.0f;
    std::string error;
    ASSERT_TRUE(saveProject(path("link.znt"), &error)) << error;
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.znt")) << "the link stays a link";
    const std::string image = readAll(target);  // kept: saved points into it
    const auto* saved = reinterpret_cast<const ProjectRecord*>(image.data());
    EXPECT_EQ(saved->occupants, 6.0f) << "the target holds the new project";
    EXPECT_FALSE(differsFromSaved());
}

// A link that leads round in a circle names no file: the save says so and the link stays
// as it was. A link to a file that is not there yet creates that file.
TEST_F(ProjectFileTest, SaveThroughALinkInACircleFailsAndKeepsTheLink) {
    std::filesystem::create_directories(folder / "real");
    std::filesystem::create_symlink("self.znt", folder / "self.znt");
    std::filesystem::create_symlink("b.znt", folder / "a.znt");
    std::filesystem::create_symlink("a.znt", folder / "b.znt");
    std::filesystem::create_symlink("real/new.znt", folder / "new.znt");
    const struct {
        const char* link;
        const char* linksTo;
        bool saved;
    } cases[] = {
        {"self.znt", "self.znt", false},
        {"a.znt", "b.znt", false},
        {"new.znt", "real/new.znt", true},
    };
    fillInputs();
    for (const auto& c : cases) {
        project.occupants += 1.0f;
        std::string error;
        EXPECT_EQ(saveProject(path(c.link), &error), c.saved) << c.link;
        if (!c.saved) {
            EXPECT_NE(error.find("Too many levels of symbolic links"), std::string::npos) << error;
            EXPECT_TRUE(differsFromSaved()) << c.link;
        }
        EXPECT_TRUE(std::filesystem::is_symlink(folder / c.link)) << c.link;
        EXPECT_EQ(std::filesystem::read_symlink(folder / c.link), c.linksTo);
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(
        std::filesystem::symlink_status(folder / "real" / "new.znt")));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 5)
        << "no file or temporary besides the links and the folder";
}

TEST_F(ProjectFileTest, ReadOnlyFileIsNotReplaced) {
    fillInputs();
    std::string file = saveRecord("locked.znt");
    std::string previous = readAll(file);
    // No write permission for anyone: refused even for root, who may write anything.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    project.occupants = 2.0f;
    std::string error;
    EXPECT_FALSE(saveProject(file, &error));
    EXPECT_NE(error.find("read-only"), std::string::npos) << error;
    EXPECT_EQ(readAll(file), previous);
    EXPECT_TRUE(differsFromSaved());
}

TEST_F(ProjectFileTest, NextSaveRemovesTheTemporaryFileOfAKilledSave) {
    const std::string abandoned = path(std::string(saveTemporaryPrefix) + "k1ll3d");
    writeFile(std::string(saveTemporaryPrefix) + "k1ll3d", "half", 4);
    // A save in progress elsewhere holds a lock on its temporary file.
    const std::string running = path(std::string(saveTemporaryPrefix) + "runnin");
    writeFile(std::string(saveTemporaryPrefix) + "runnin", "half", 4);
    int fd = open(running.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX), 0);
    // flock locks belong to the open file, so the lock must come from another one.
    saveRecord("p.znt");
    EXPECT_FALSE(std::filesystem::exists(abandoned));
    EXPECT_TRUE(std::filesystem::exists(running)) << "a running save's file is left alone";
    close(fd);
}

// Writers that save onto one file at the same time all succeed, and the file is always one
// of theirs whole: the clean-up of abandoned temporaries that every save makes never takes
// the temporary another running save has just created.
TEST_F(ProjectFileTest, ConcurrentSavesOntoOneFileAllSucceedWhole) {
    constexpr int writers = 20, rounds = 75;
    const std::string target = path("out.znt");
    std::vector<pid_t> children;
    for (int writer = 0; writer < writers; ++writer) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            std::memset(&project, writer + 1, sizeof project);
            for (int round = 0; round < rounds; ++round) {
                std::string error;
                if (!writeProjectFile(target, &error)) {
                    std::fprintf(stderr, "writer %d, round %d: %s\n", writer, round, error.c_str());
                    _exit(1);
                }
            }
            _exit(0);
        }
        children.push_back(pid);
    }
    int failed = 0;
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
    }
    EXPECT_EQ(failed, 0) << "writers failed";
    const std::string written = readAll(target);
    ASSERT_EQ(written.size(), sizeof(ProjectRecord));
    EXPECT_EQ(written.find_first_not_of(written[0]), std::string::npos)
        << "one writer's whole file";
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().rfind(saveTemporaryPrefix, 0), std::string::npos)
            << "left behind: " << entry.path();
}

}  // namespace
