// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "climate/climate_record.h"

// The typical project of the calculation tests and the benchmark: a 600 m3 permanent
// house for four people on the Mediterranean coast, in a climate typical of Barcelona,
// with empty surroundings. Fills the live record from zero, every extra value at its
// default, and sets shapeChanged, so the first calculation generates the skin from the
// shape. The golden projects of tests/data/golden start from it: a change here changes
// them.
void buildTypicalProject();

// The other two golden projects, each built on the typical project: an administrative
// building in a cold climate with buildings and trees around it, and the fourth use with
// its own figures and both solar systems. The calculation test and the snapshot tool
// build them.
void buildNorthernOffice();
void buildCustomUseWithSolarSystems();

// The climate of the typical project.
void mediterraneanClimate(ClimateRecord& climate);

// Writes the nine daily values of a day type in their order: R, T, dT, Hrel, Vspeed, dV,
// ddV, E and L.
void setDayValues(DayValues& day, float r, float t, float dT, float hrel, float vspeed, float dV,
                  float ddV, float e, float l);
