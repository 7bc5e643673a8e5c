// SPDX-License-Identifier: GPL-3.0-or-later
// zenthara-snapshot OUTPUT_FOLDER: writes everything a user sees of a fixed set of
// projects in the three languages: every slot window and modal dialog as a PNG, grabbed
// after a calculation and a redraw, in the view states that change their pictures; the
// report with its pictures; the results as JSON and the record's bytes. Two snapshots of
// builds before and after a change are compared with compare.sh beside this file.
//
// Everything is drawn in one fixed order from a fixed start, so two runs of one build give
// the same bytes. Run it with QT_QPA_PLATFORM=offscreen (it sets that when no display is
// named in the environment).

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "building/divisions_window.h"
#include "building/interior_divisions.h"
#include "building/inverse_shape.h"
#include "building/skin_shares.h"
#include "building/skin_surfaces_window.h"
#include "building/skin_table.h"
#include "calc/calculation.h"
#include "calc/energy_needs.h"
#include "calc/fourier.h"
#include "climate/climate_data_window.h"
#include "climate/location_window.h"
#include "climate/map_view.h"
#include "climate/map_view_picture.h"
#include "helpview/about_dialog.h"
#include "helpview/help_viewer.h"
#include "programs/record_json.h"
#include "project/data_paths.h"
#include "project/project_record.h"
#include "project/record_fields.h"
#include "project/startup_stages.h"
#include "report/report_writer.h"
#include "services/building_use_dialog.h"
#include "services/efficiency_dialog.h"
#include "services/photovoltaic_dialog.h"
#include "services/solar_hot_water_dialog.h"
#include "services/summary_panel.h"
#include "shell/change_poll.h"
#include "shell/dialog_template.h"
#include "shell/graphics.h"
#include "shell/main_picture.h"
#include "shell/modeless_slots.h"
#include "shell/slot_windows.h"
#include "shell/ui_text.h"
#include "support/typical_project.h"
#include "surroundings/surroundings_painting.h"
#include "surroundings/surroundings_window.h"
#include "views/season_graph_state.h"

namespace fs = std::filesystem;

namespace {

// The file that marks a folder as a snapshot, so that a new snapshot may replace it.
constexpr const char* markerName = ".zenthara-snapshot";

constexpr const char* languageNames[3] = {"eng", "cat", "spa"};
constexpr const char* seasonNames[4] = {"spring", "summer", "autumn", "winter"};

// Control ids of the dialog templates (resources/dialogs) that the view states switch.
constexpr int citiesCheck = 115, zonesCheck = 116;
constexpr int projectionCheck = 400;

// The slot windows in the order they are opened and grabbed, with their file names.
constexpr struct {
    int slot;
    const char* name;
} slotWindows[] = {
    {summarySlot, "summary"},
    {helpSlot, "help"},
    {locationSlot, "location"},
    {environmentSlot, "surroundings"},
    {shapeSlot, "shape"},
    {skinSlot, "skin"},
    {interiorSlot, "interior"},
    {detailedDataSlot, "detailed-data"},
    {seasonGraphSlot, "season-graph"},
};

// The record as the start-up's stage 6 left it: the default project of the data folder.
ProjectRecord defaultRecord;

std::string outputFolder;
int filesWritten = 0;
bool failed = false;

void fail(const std::string& message) {
    std::fprintf(stderr, "zenthara-snapshot: %s\n", message.c_str());
    failed = true;
}

std::string outputPath(const std::string& name) {
    return outputFolder + "/" + name;
}

void writeBytes(const std::string& name, const void* bytes, std::size_t size) {
    std::FILE* out = std::fopen(outputPath(name).c_str(), "wb");
    if (!out || std::fwrite(bytes, 1, size, out) != size) fail("cannot write " + name);
    if (out) std::fclose(out);
    ++filesWritten;
}

void writeImage(const std::string& name, const QImage& image) {
    // Qt's PNG encoder is lossless and writes no time or other varying chunk.
    if (image.isNull() || !image.save(QString::fromStdString(outputPath(name + ".png")), "PNG"))
        fail("cannot write " + name + ".png");
    ++filesWritten;
}

// Deferred layouts, repaints and deletions, without running timers: a timer that fired
// on some runs and not on others would make the pictures differ between runs.
void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void grab(const std::string& name, QWidget* window) {
    if (!window) {
        fail("no window for " + name);
        return;
    }
    settle();
    writeImage(name, window->grab().toImage());
}

// The view states that last for a whole run, as the program starts with them.
void resetViewState() {
    resetMapView();
    selectLocationBitmap(0);
    resetSurroundingsTool();
    projectionShown = false;
    resetCurveTable();
    resetSeasonGraphView();
    selectedSeason = winter;
    std::strcpy(helpTarget, "IGNORE");
}

void closeAllSlots() {
    for (int slot = 0; slot < modelessSlotCount; ++slot)
        closeSlot(slot);
    settle();
}

// ---- The projects ----

void computeOnce() {
    HarmonicCountScope harmonics(maxHarmonics);
    runCalculation();
}

void defaultProject() {
    std::memcpy(&project, &defaultRecord, sizeof project);
}

// The default project with a skin entered surface by surface and interior divisions
// listed one by one, as the two detailed windows leave them.
void detailedProject() {
    defaultProject();
    computeOnce();
    const bool locks[shareLockCount] = {};
    applySecondLevelShare(project.skinOrientations[orientationS], categoryTransparentFixed, 45,
                          locks);
    applySecondLevelShare(project.skinOrientations[orientationN], categoryTransparentFixed, 8,
                          locks);
    applyFirstLevelShare(project.skinOrientations[orientationW], 1, 40, locks);
    project.skinOrientations[orientationE].area *= 1.4f;
    recomputeSkinAreas(project.skinOrientations);
    project.detailedSkinDefined = 1;
    project.detailedSkinEdited = 1;
    deriveShapeFromSkin();
    summariseSkin();

    const struct {
        int list;
        const char* name;
        double surface, weight, operable, permanent;
    } divisions[] = {
        {wallsNorthSouth, "party wall", 40, 300, 0, 0},
        {wallsNorthSouth, "kitchen", 18, 120, 2, 1},
        {wallsEastWest, "corridor", 30, 150, 4, 0},
        {floorsUpwards, "first floor", 90, 400, 0, 3},
    };
    for (const auto& d : divisions) {
        const DivisionStore stored =
            storeDivision(d.list, -1, d.surface, d.weight, d.operable, d.permanent);
        if (stored.entry >= 0) std::strcpy(divisionEntries(d.list)[stored.entry].name, d.name);
    }
    const DerivedInterior derived = aggregateDivisions();
    project.interiorHDivisions = derived.hDivisions;
    project.interiorHConnections = derived.hConnections;
    project.interiorVDivisions = derived.vDivisions;
    project.interiorVConnections = derived.vConnections;
    project.interiorWeight = std::fmin(std::fmax(derived.weight, 10.0f), 600.0f);
}

// Results that are no number, as the views show them: the calculation guards against
// them, so they are written after it and the views are only redrawn.
void noResult() {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    consumptionByUse[useHeating] = nan;
    project.sensationTempMean[winter] = nan;
    project.heatingNeed[winter] = nan;
    project.interiorDaylight = std::numeric_limits<float>::infinity();
}

const struct {
    const char* name;
    void (*build)();
    void (*afterCalculation)();  // nullptr: the views show a fresh calculation
} projects[] = {
    {"default", defaultProject, nullptr},
    {"mediterranean-house", buildTypicalProject, nullptr},
    {"northern-office", buildNorthernOffice, nullptr},
    {"custom-use-solar", buildCustomUseWithSolarSystems, nullptr},
    {"detailed", detailedProject, nullptr},
    {"no-result", defaultProject, noResult},
};

// ---- What is written per project and language ----

void writeRecord(const std::string& base) {
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    writeResultsJson(out, project, "consumptionByUse", consumptionByUse);
    std::fclose(out);
    writeBytes(base + "_results.json", text, size);
    std::free(text);
    writeBytes(base + "_record.bin", &project, sizeof project);
}

// The fields a dialog wrote into the record while it was open and as it closed, one a
// line; empty when it wrote none.
void writeRecordChanges(const std::string& name, const ProjectRecord& before) {
    const auto* a = reinterpret_cast<const unsigned char*>(&before);
    const auto* b = reinterpret_cast<const unsigned char*>(&project);
    std::string changed;
    for (const RecordField& field : recordFields())
        if (std::memcmp(a + field.offset, b + field.offset, field.size) != 0)
            changed += std::string(field.name) + "\n";
    if (std::memcmp(a, b, sizeof before) != 0 && changed.empty())
        changed = "(bytes outside the named fields)\n";
    writeBytes(name + "_record-changes.txt", changed.data(), changed.size());
}

void grabSlotWindows(const std::string& base) {
    if (auto* panel = dynamic_cast<SummaryPanel*>(slotWindow(summarySlot)))
        panel->tick();  // its timer's caption, whether or not the timer has fired yet
    for (const auto& window : slotWindows)
        grab(base + "_" + window.name, slotWindow(window.slot));
}

// A modal dialog as its window opens it, grabbed in each of its states; the record is
// put back afterwards so that each dialog sees the same project.
void grabDialog(const std::string& base, const char* name, QWidget* dialog,
                const std::vector<std::pair<std::string, std::function<void()>>>& states = {}) {
    dialog->show();
    grab(base + "_" + name, dialog);
    for (const auto& [suffix, apply] : states) {
        apply();
        grab(base + "_" + name + "-" + suffix, dialog);
    }
}

template <typename Dialog>
void snapshotDialog(
    const std::string& base, const char* name, QWidget* owner, const char* resource,
    const std::function<std::vector<std::pair<std::string, std::function<void()>>>(Dialog*)>&
        states = nullptr) {
    static ProjectRecord before;
    std::memcpy(&before, &project, sizeof before);
    {
        Dialog dialog(owner, localResource(resource));
        grabDialog(base, name, &dialog,
                   states ? states(&dialog)
                          : std::vector<std::pair<std::string, std::function<void()>>>{});
        dialog.reject();
    }
    settle();
    writeRecordChanges(base + "_" + name, before);
    std::memcpy(&project, &before, sizeof project);
}

// The about box's addresses with the data folder's path, which the glossary's address
// begins with, replaced by a fixed name: snapshots taken in two checkouts compare equal.
AboutAddresses aboutAddressesWithoutDataFolder() {
    AboutAddresses addresses = aboutAddresses();
    const QString folder =
        QUrl::fromLocalFile(QString::fromStdString(dataPaths.dataFolder)).toString();
    for (QString& web : addresses.web)
        if (!folder.isEmpty() && web.startsWith(folder))
            web.replace(0, folder.size(), QStringLiteral("file:///zenthara-data/"));
    return addresses;
}

void snapshotDialogs(const std::string& base) {
    QWidget* location = slotWindow(locationSlot);
    QWidget* skin = slotWindow(skinSlot);
    QWidget* interior = slotWindow(interiorSlot);
    QWidget* panel = slotWindow(summarySlot);
    snapshotDialog<ClimateDataWindow>(
        base, "climate-data", location, "DLG_MODIFICARDATOSCLIMATICOS",
        [](ClimateDataWindow* dialog) {
            std::vector<std::pair<std::string, std::function<void()>>> states;
            for (int s = 0; s < 4; ++s)
                states.emplace_back(seasonNames[s], [dialog, s] { dialog->showSeason(s); });
            return states;
        });
    snapshotDialog<SkinSurfacesWindow>(
        base, "skin-surfaces", skin, "DLG_DETALLESUPERFICIESDEPIEL",
        [](SkinSurfacesWindow* dialog) {
            std::vector<std::pair<std::string, std::function<void()>>> states;
            for (int o : {orientationS, orientationWTilted, orientationRoof})
                states.emplace_back("orientation" + std::to_string(o),
                                    [dialog, o] { dialog->selectOrientation(o); });
            states.emplace_back("transparent-fixed",
                                [dialog] { dialog->selectCategory(categoryTransparentFixed); });
            return states;
        });
    snapshotDialog<SolarHotWaterDialog>(base, "solar-hot-water", skin,
                                        "DLG_SISTEMASACTIVOS_SOLARTERMICOS");
    snapshotDialog<PhotovoltaicDialog>(base, "photovoltaic", skin,
                                       "DLG_SISTEMASACTIVOS_SOLARESELECTRICOS");
    snapshotDialog<DivisionsWindow>(base, "interior-divisions", interior,
                                    "DLG_DETALLEDESEPARACIONESINTERIORES");
    snapshotDialog<BuildingUseDialog>(base, "building-use", panel ? panel->window() : nullptr,
                                      "DLG_PARAMETROSEDIFICIO");
    snapshotDialog<EfficiencyDialog>(base, "efficiency", panel ? panel->window() : nullptr,
                                     "DLG_EFFICIENCY");
    QWidget* about = createAboutDialog(dialogOwner(), aboutAddressesWithoutDataFolder());
    grabDialog(base, "about", about);
    delete about;
    settle();
}

void writeReportFiles(const std::string& base) {
    std::string error;
    const std::string fileName = base + "_report.html";
    if (!writeReport(outputPath(fileName), outputFolder + "/", fileName, &error))
        fail("report " + fileName + ": " + error);
    filesWritten += 1 + reportPictureCount();
    // As the program does after a report: the season graph shows its own table again.
    redrawAllViews(nullptr);
}

// Holds the left button down at a client point of the location window for as many of
// its timer's ticks as given, as a user holding a map tool does.
void holdMapTool(LocationWindow* window, QPoint at, int ticks) {
    const QPointF local(at), global(window->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    for (int i = 0; i < ticks; ++i)
        window->tick();
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(window, &release);
}

void setChecked(QWidget* window, int id, bool checked) {
    if (auto* dialog = dynamic_cast<TemplateDialog*>(window))
        if (QAbstractButton* box = dialog->button(id)) box->setChecked(checked);
}

// The view states of the windows that change their pictures, each from the one before.
void snapshotViewStates(const std::string& base) {
    if (auto* graph = dynamic_cast<RedrawnView*>(slotWindow(seasonGraphSlot)))
        for (int s = 0; s < 4; ++s) {
            selectedSeason = s;
            graph->redrawView();
            grab(base + "_season-graph-" + seasonNames[s], slotWindow(seasonGraphSlot));
        }

    if (auto* location = dynamic_cast<LocationWindow*>(slotWindow(locationSlot))) {
        const std::string name = base + "_location-";
        setChecked(location, citiesCheck, true);
        grab(name + "cities", location);
        setChecked(location, zonesCheck, true);
        grab(name + "cities-zones", location);
        setChecked(location, citiesCheck, false);
        grab(name + "zones", location);
        setChecked(location, zonesCheck, false);
        // Zoomed in twice towards points off the centre, moved, then zoomed out a little.
        const QPoint centre(mapPanelLeft + mapPanelSize / 2, mapPanelTop + mapPanelSize / 2);
        location->selectTool(mapToolZoomIn);
        holdMapTool(location, centre + QPoint(60, -40), 40);
        grab(name + "zoom1", location);
        holdMapTool(location, centre + QPoint(-30, 20), 40);
        grab(name + "zoom2", location);
        location->selectTool(mapToolMove);
        holdMapTool(location, centre + QPoint(200, 150), 15);
        grab(name + "zoom2-moved", location);
        location->selectTool(mapToolZoomOut);
        holdMapTool(location, centre, 15);
        grab(name + "zoom-out", location);
        location->selectTool(mapToolSetLocation);
        grab(name + "tool-set", location);
    }

    if (auto* surroundings = dynamic_cast<SurroundingsWindow*>(slotWindow(environmentSlot))) {
        for (int material = 0; material <= 4; ++material) {
            surroundings->chooseMaterial(material);
            grab(base + "_surroundings-material" + std::to_string(material), surroundings);
        }
        setChecked(surroundings, projectionCheck, true);
        grab(base + "_surroundings-projection", surroundings);
    }

    // The help area with the glossary of the language.
    showGlossary();
    grab(base + "_help-glossary", slotWindow(helpSlot));
}

void snapshot(int p, int language) {
    const auto& chosen = projects[p];
    const std::string base = std::string(chosen.name) + "_" + languageNames[language];
    closeAllSlots();
    resetViewState();
    Language = language;
    chosen.build();
    // The project as the program holds it once it has been computed.
    computeOnce();
    if (chosen.afterCalculation) chosen.afterCalculation();
    for (const auto& window : slotWindows)
        if (window.slot == helpSlot)
            openHelpArea("IGNORE");
        else
            openWindow(window.slot);
    settle();
    // What the windows wrote as they opened is a change: the poll computes again.
    if (chosen.afterCalculation)
        redrawAllViews(nullptr);
    else
        recomputeAndRedraw();
    writeRecord(base);
    grabSlotWindows(base);
    snapshotDialogs(base);
    writeReportFiles(base);
    // The windows after a report: the report must leave their state as it found it.
    grabSlotWindows(base + "_after-report");
    snapshotViewStates(base);
}

// The main window's picture of the five buttons, as wide as a 1024-pixel window leaves
// it beside the docked panel.
void snapshotMainPicture(int language) {
    const int width = 1024 - summaryPanelSize.width() - 2, height = 700;
    mainPicture.width = width;
    mainPicture.height = height;
    if (fitMainPictureBuffer(width, height))
        drawMainButtons(offscreenBuffer(0), mainPicture, language);
    writeImage(std::string("main_") + languageNames[language],
               offscreenBuffer(0).copy(0, 0, width, height));
}

bool createBufferZero() {
    return createBuffer(0, bufferWidth, bufferHeight);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '-') {
        std::fputs(
            "Usage: zenthara-snapshot OUTPUT_FOLDER\n"
            "Writes every window, dialog, report, result and record of a fixed set of\n"
            "projects in the three languages into OUTPUT_FOLDER (emptied first); compare\n"
            "two snapshots with tools/snapshot/compare.sh BEFORE AFTER.\n",
            argc == 2 ? stdout : stderr);
        return argc == 2 && std::strcmp(argv[1], "--help") == 0 ? 0 : 2;
    }
    outputFolder = argv[1];
    // Only a folder that is empty or holds an earlier snapshot is emptied: a mistyped
    // argument must not cost anyone their files.
    const fs::path marker = fs::path(outputFolder) / markerName;
    std::error_code error;
    if (fs::exists(outputFolder, error) && !fs::is_empty(outputFolder, error) &&
        !fs::exists(marker, error)) {
        std::fprintf(stderr,
                     "zenthara-snapshot: %s is not empty and holds no snapshot; choose a new "
                     "folder\n",
                     argv[1]);
        return 1;
    }
    fs::remove_all(outputFolder, error);
    fs::create_directories(outputFolder, error);
    if (error) {
        std::fprintf(stderr, "zenthara-snapshot: cannot create %s: %s\n", argv[1],
                     error.message().c_str());
        return 1;
    }
    writeBytes(markerName, "", 0);
    filesWritten = 0;  // the marker is no part of the snapshot
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zenthara-snapshot"));

    installSlotWindows();
    StartupHooks hooks;
    hooks.createFonts = createFonts;
    hooks.loadCursors = loadCursors;
    hooks.loadGraphics = loadGraphics;
    hooks.createBuffer = [] {
        if (!createBufferZero()) fail("not enough memory for buffer 0");
    };
    runStartupStages(hooks);
    for (const std::string& problem : startupReport().problems)
        fail("start-up: " + problem);
    if (failed) return 1;
    std::memcpy(&defaultRecord, &project, sizeof defaultRecord);

    for (int language = 0; language < 3; ++language) {
        snapshotMainPicture(language);
        for (int p = 0; p < static_cast<int>(std::size(projects)); ++p)
            snapshot(p, language);
    }
    closeAllSlots();
    deleteBuffer(0);
    deleteFonts();
    std::printf("zenthara-snapshot: %d files in %s\n", filesWritten, argv[1]);
    return failed ? 1 : 0;
}
