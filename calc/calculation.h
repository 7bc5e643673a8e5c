#pragma once

#include "calc/time_base.h"

// Working estimate of each season's mean interior temperature, degC, refined twice
// by every calculation; the ventilation and humidity stages read it.
extern float interiorTempEstimate[seasonCount];

// Computes every result of the project record from its inputs, in place. The caller
// sets harmonicCount to 113 around it.
void runCalculation();
