// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/time_base.h"

// Outdoor air through the building by wind and stack effect, as the ventilation
// conductance gv of each season and its half-hour series.

// Working values of one pass, recomputed before every use: the operable skin area (m2), the
// high part of it that serves the stack flow (m2) and the area-weighted hermeticity of the
// operable surfaces.
extern float operableArea;
extern float highOpeningArea;
extern float openingTightness;
// Per season and day: the day's mean ventilation conductance, W/(K m3), and its day type
// (0 A, 1 B, 2 C).
extern float dayVentilation[seasonCount][sequenceDays];
extern int dayTypeIndex[seasonCount][sequenceDays];

// The operable area, high opening area and opening tightness of the skin.
void computeOpenings();

// Every member of seasonVentilation[season] but openingA and openingB: openings, flows, the
// air change rate (1/s) and gv = 1200 x air change rate, W/(K m3). openingA and openingB are
// the stored base values of the two facade openings; they are scaled for the season locally
// and never written.
void computeSeasonVentilation(int season);

// The four ventilationSeries, W/(K m3): gv scaled by each day's wind, with a daytime raise on
// days of type A and B.
void buildVentilationSeries();

// The ventilation step of the envelope and use stage: openings, the four seasons, the series,
// their smoothing over 15 samples and their harmonics.
void computeVentilationStage();
