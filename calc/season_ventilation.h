// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

#include "calc/harmonic.h"
#include "calc/time_base.h"

// The ventilation results of one season.
struct SeasonVentilation {
    float gv;             // ventilation conductance, W/(K m3)
    float airChangeRate;  // air changes per second, 1/s
    float flowWind;       // wind-driven flow through the effective opening
    float flowStack;      // stack-driven flow through the effective opening
    float flowWindOpen;   // wind-driven flow through the operable area
    float flowStackOpen;  // stack-driven flow through the operable area
    float effectiveOpening;
    float stackOpening;
    float openingA;
    float openingB;
    float partitionTerm;  // resistance of the horizontal divisions
    float floorTerm;      // resistance of the vertical divisions
    float wallOpening;    // opening through the horizontal connections
    float floorOpening;   // opening through the vertical connections
    float roofOpening;    // high opening area in use
    float windFactor;     // share of the wind that drives the flow
    Harmonic ventilationHarmonics[maxHarmonics];
    float ventilationSeries[seriesLength];  // W/(K m3) per half hour
};

static_assert(sizeof(SeasonVentilation) == 3656);
static_assert(offsetof(SeasonVentilation, ventilationHarmonics) == 64);
static_assert(offsetof(SeasonVentilation, ventilationSeries) == 968);
