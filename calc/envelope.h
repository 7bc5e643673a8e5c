// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How the skin table reaches the thermal model: per season the solar factors and the
// conductances of the skin, all per m3 of building volume.

// The part of a season's solar protection that acts, 0..1: the share of the season's
// radiation (radiationSeries) that falls in half hours whose exterior temperature
// (exteriorTempSeries) reaches fProtThreshold; a season without radiation takes 1 when
// its mean temperature reaches the threshold, 0 otherwise. A category's protection is its
// "f prot" times this share.
double protectionShare(int season);

// Radiation on an orientation relative to a vertical south surface in a season, at the
// project's latitude (interpolated between 40 and 50 degrees north, never negative).
float radiationFactor(int orientation, int season);

// Exposure factor of the outer conductance of a surface category (the adjoining
// category always 0.6).
float outerFactor(int orientation, int season, int category);

// fsd[season]: m2 of equivalent aperture per m3 that lets radiation straight in.
void computeDirectSolarFactor(int season);
// fsi[season]: radiation absorbed by the skin and conducted in, per m3.
void computeIndirectSolarFactor(int season);
// skinInnerConductance[season]: skin node to interior, W/(K m3).
void computeSkinInnerConductance(int season);
// skinOuterConductance[season]: skin node to exterior, W/(K m3).
void computeSkinOuterConductance(int season);
// gtdDay[season], gtdNight[season]: conductance of the glazing by day and night, W/(K m3).
void computeDirectTransmission(int season);
// totalConductance of the four seasons: skin path in series plus the mean glazing
// conductance, W/(K m3).
void computeTotalConductances();

// The five per-season operations above, each over seasons 0..3, in the order the
// envelope stage needs them. computeTotalConductances runs later in that stage.
void computeEnvelopeCoefficients();
