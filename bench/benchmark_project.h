// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The project of the calculation's benchmarks: the typical 600 m3 house with some painted
// surroundings, so that the shading stage has work to do. Fills the live record.
void buildBenchmarkProject();
