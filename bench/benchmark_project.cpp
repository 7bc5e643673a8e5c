// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/benchmark_project.h"

#include <random>

#include "project/project_record.h"
#include "support/typical_project.h"

// Paints 400 pseudo-random cells over the typical project; the fixed seed repeats the same cells
// on every run.
void buildBenchmarkProject() {
    buildTypicalProject();
    std::mt19937 random(7);
    for (int i = 0; i < 400; ++i) {
        // x lies in 20..179, y in 20..159; a repeated cell keeps its last values.
        int x = 20 + static_cast<int>(random() % 160), y = 20 + static_cast<int>(random() % 140);
        project.surroundingsType[x][y] = static_cast<std::uint8_t>(random() % 4);
        project.surroundingsHeight[x][y] = static_cast<int>(random() % 30);
    }
}
