// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/interior_temperature_estimate.h"

// Holds one working value per season, zero until first written.
float interiorTempEstimate[seasonCount];
