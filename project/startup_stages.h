// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// The ten loading stages of the start-up, in their fixed order. The windowed program
// runs them from its splash; the command-line program runs them all at once. The
// graphics stages belong to the pictures layer, which hands them in as hooks.
inline constexpr int startupStageCount = 10;

struct StartupHooks {
    void (*createFonts)() = nullptr;   // stage 0
    void (*loadCursors)() = nullptr;   // stage 7
    void (*loadGraphics)() = nullptr;  // stage 8
    void (*createBuffer)() = nullptr;  // stage 9
};

// The English progress text of a stage, shown whatever the language.
const char* startupProgressText(int stage);

// Does the work of stage 0..9.
void runStartupStage(int stage, const StartupHooks& hooks);

// All ten stages in order.
void runStartupStages(const StartupHooks& hooks);

// What the data stages found wrong, for the program to show once: a climate database,
// zone map or default project that is missing or damaged. Stage 1 starts it afresh.
struct StartupReport {
    std::vector<std::string> problems;  // one message each, in stage order
    // DEFAULT could not be used, and the program's own default project stands in.
    bool builtInDefaultProject = false;
};

const StartupReport& startupReport();
