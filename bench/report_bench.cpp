// SPDX-License-Identifier: GPL-3.0-or-later
// The report, the redraw after an edit and an undo, with the program's pictures and
// windows drawn off-screen.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QSlider>
#include <filesystem>
#include <string>

#include "calc/fourier.h"
#include "project/data_paths.h"
#include "project/project_file.h"
#include "project/project_record.h"
#include "report/report_writer.h"
#include "shell/change_poll.h"
#include "shell/dialog_template.h"
#include "shell/edit_history.h"
#include "shell/graphics.h"
#include "shell/main_window.h"
#include "shell/modeless_slots.h"
#include "shell/slot_windows.h"

namespace {

// One application for the benchmarks that draw, with the fonts, bitmaps and buffer 0 of
// the program's start-up; offscreen unless the caller chose a platform.
void startQt() {
    static QApplication* application = nullptr;
    if (application) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "zenthara-bench";
    static char* argv[] = {name, nullptr};
    application = new QApplication(argc, argv);
    createFonts();
    loadCursors();
    loadGraphics();
    createBuffer(0, bufferWidth, bufferHeight);
}

// The default project of the source tree, computed as the program loads it.
bool loadDefault(benchmark::State& state) {
    buildFourierTables();
    std::string error;
    if (!loadProject(ZENTHARA_SOURCE_DIR "/data/DEFAULT", "DEFAULT", &error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    return true;
}

}  // namespace

// The whole report of the default project: every picture drawn and saved as JPEG, then
// the HTML. Goal: at most 100 times BM_RunCalculation.
static void BM_WriteReport(benchmark::State& state) {
    startQt();
    if (!loadDefault(state)) return;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zenthara-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string folderName = folder.string() + "/";
    for (auto _ : state) {
        std::string error;
        if (!writeReport(folderName + "r.html", folderName, "r.html", &error)) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WriteReport)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// An edit of the volume, the poll's recalculation and the redraw of every view open at
// once: the summary panel, the site, building and detailed-data windows and a season
// graph. Goal: a median of at most 16 ms, one frame at 60 Hz.
static void BM_EditToRedraw(benchmark::State& state) {
    startQt();
    if (!loadDefault(state)) return;
    installSlotWindows();
    for (int slot : {summarySlot, locationSlot, environmentSlot, shapeSlot, skinSlot, interiorSlot,
                     detailedDataSlot, seasonGraphSlot})
        openWindow(slot);
    takeComputedSnapshot();
    bool larger = false;
    for (auto _ : state) {
        project.buildingVolume = larger ? 700.0f : 650.0f;
        larger = !larger;
        if (!recomputeIfChanged()) {
            state.SkipWithError("the poll did not see the edit");
            break;
        }
        QApplication::processEvents();
    }
    for (int slot = 0; slot < modelessSlotCount; ++slot)
        closeSlot(slot);
}
BENCHMARK(BM_EditToRedraw)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// One undo (or redo, turning at either end of three volume edits): the record restored,
// calculated, and every open window shown it again, as BM_EditToRedraw opens them.
// Goal: a median of at most 16 ms, one frame at 60 Hz.
static void BM_UndoToRedraw(benchmark::State& state) {
    startQt();
    if (!loadDefault(state)) return;
    installSlotWindows();
    for (int slot : {summarySlot, locationSlot, environmentSlot, shapeSlot, skinSlot, interiorSlot,
                     detailedDataSlot, seasonGraphSlot})
        openWindow(slot);
    startEditHistory(true);
    for (float volume : {650.0f, 700.0f, 750.0f}) {
        project.buildingVolume = volume;
        commitEdit();
    }
    bool back = true;
    for (auto _ : state) {
        if (!(back ? undoEdit() : redoEdit())) {
            back = !back;
            if (!(back ? undoEdit() : redoEdit())) {
                state.SkipWithError("nothing to undo or redo");
                break;
            }
        }
        QApplication::processEvents();
    }
    for (int slot = 0; slot < modelessSlotCount; ++slot)
        closeSlot(slot);
}
BENCHMARK(BM_UndoToRedraw)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// One step of the shape window's compactness slider, as a drag moves it, with the eight
// windows of BM_EditToRedraw open where the program puts them around its main window:
// the commit, the calculation it asks for and the redraw and painting of every window.
// Goal: at most 16 ms, one frame at 60 Hz.
static void BM_SliderStepEightWindows(benchmark::State& state) {
    startQt();
    if (!loadDefault(state)) return;
    installSlotWindows();
    takeComputedSnapshot();
    // One main window for every run: its end would take the fonts and buffer 0 along.
    static MainWindow* window = nullptr;
    if (!window) {
        window = new MainWindow;
        window->resize(1280, 1005);
        window->show();
        QApplication::processEvents();
        window->tickCounter = 5;
        window->drawMainPicture();
    }
    for (int slot : {summarySlot, locationSlot, environmentSlot, shapeSlot, skinSlot, interiorSlot,
                     detailedDataSlot, seasonGraphSlot})
        window->openWindow(slot);
    QApplication::processEvents();
    auto* shape = dynamic_cast<TemplateDialog*>(slotWindow(shapeSlot));
    QSlider* compactness = shape ? shape->slider(105) : nullptr;
    if (!compactness) {
        state.SkipWithError("the shape window has no compactness slider");
        return;
    }
    int step = 10;
    for (auto _ : state) {
        if (compactness->value() + step > compactness->maximum() ||
            compactness->value() + step < compactness->minimum())
            step = -step;
        compactness->setValue(compactness->value() + step);
        // The requested calculation and the redraw, then the painting they asked for.
        QApplication::processEvents();
        QApplication::processEvents();
        if (differsFromComputed()) {
            state.SkipWithError("the step was not calculated");
            break;
        }
    }
    for (int slot = 0; slot < modelessSlotCount; ++slot)
        closeSlot(slot);
}
BENCHMARK(BM_SliderStepEightWindows)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
