// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "project/project_record.h"
#include "surroundings/surroundings_grid.h"

// How many cells of the grid hold something other than empty ground.
inline int paintedCells() {
    int count = 0;
    for (int x = 0; x < surroundingsColumns; ++x)
        for (int y = 0; y < surroundingsRows; ++y)
            if (project.surroundingsType[x][y] != materialEmpty) ++count;
    return count;
}
