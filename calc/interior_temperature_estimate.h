// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/time_base.h"

// Working estimate of each season's mean interior temperature, degC, outside the project
// record: the calculation driver sets it and refines it twice per calculation, and the
// humidity and ventilation stages read it. It has its own file so that those stages need
// not include the driver that calls them.
extern float interiorTempEstimate[seasonCount];
