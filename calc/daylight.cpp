// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/daylight.h"

#include <cfloat>
#include <cmath>

#include "calc/divisor_guards.h"
#include "calc/fourier.h"
#include "calc/photovoltaic.h"
#include "project/project_record.h"

static const double referenceDaylight[seasonCount] = {25000.0, 37000.0, 14000.0, 11000.0};

// Occupancy share of the lighting power by resolved pattern and season.
static const double lightingOccupancy[3][seasonCount] = {
    {1.0, 0.8, 1.0, 1.0},
    {0.3, 0.9, 0.3, 0.3},
    {1.0, 0.7, 1.0, 1.0},
};

struct LightingConstants {
    double sueDay;
    double sueNight;
    double enDay;
    double ftDay;
    double ftNight;
    double u;
    double ef;
};

// The lighting figures of a use; use 3 takes those of the building-use parameters, any use
// other than 2 and 3 those of housing.
static LightingConstants lightingConstants(int use) {
    if (use == 2) return {0.2, 0.08, 540.0, 0.27, 0.22, 0.62, 47.0};
    if (use == 3) {
        return {project.lightingSueDay,  project.lightingSueNight, project.lightingEnDay,
                project.lightingFtDay,   project.lightingFtNight,  project.lightingU,
                project.lightingEfficacy};
    }
    return {0.03, 0.2, 200.0, 0.15, 0.1, 0.35, 22.0};
}

// The building use, or for use 3 the schedule chosen for the internal gains.
static int resolvedGainPattern() {
    const int pattern = project.buildingUse == 3 ? project.gainSchedule : project.buildingUse;
    // guard: a pattern the dialogs cannot produce reads as pattern 0
    return pattern >= 0 && pattern <= 2 ? pattern : 0;
}

static double guardedVolume() {
    // guard: a volume below 1 m3 counts as the 25 m3 the summary panel allows at least
    return guardedBuildingVolume(25.0);
}

// guard: the use-3 values are typed without limits; an overflowing result saturates at the
// float range instead of becoming infinite
static float storeFinite(double value) {
    if (std::isnan(value)) return 0.0f;
    if (value > FLT_MAX) return FLT_MAX;
    if (value < -FLT_MAX) return -FLT_MAX;
    return static_cast<float>(value);
}

float nightIlluminance(int use, float lightingEnNight) {
    if (use == 2) return 500.0f;
    if (use == 3) return static_cast<float>(std::trunc(lightingEnNight));
    return 150.0f;
}

void computeSeasonLighting(int season) {
    double glazing = 0.0;
    for (const SkinOrientation& orientation : project.skinOrientations) {
        const SurfaceCategory& fixed = orientation.categories[categoryTransparentFixed];
        const SurfaceCategory& operable = orientation.categories[categoryTransparentOperable];
        glazing += static_cast<double>(fixed.area) * fixed.transparence +
                   static_cast<double>(operable.area) * operable.transparence;
    }
    const double exposed = static_cast<double>(project.skinArea) - project.footprintArea;
    // guard: with no skin above the footprint the product exposed x D is its limit glazing x 6
    const double glazingTerm = exposed != 0.0 ? exposed * (glazing * 6.0 / exposed) : glazing * 6.0;
    const double duct = static_cast<double>(project.solarDuctArea) * 20.0;
    const SeasonClimate& climate = project.climate.seasons[season];
    const double daylight = dayTypeAverage(climate.sequence, climate.dayA[valueE],
                                           climate.dayB[valueE], climate.dayC[valueE]);
    project.fln[season] =
        storeFinite(daylight / referenceDaylight[season] * (glazingTerm + duct) / guardedVolume());

    const LightingConstants c = lightingConstants(project.buildingUse);
    const double enNight = nightIlluminance(project.buildingUse, project.lightingEnNight);
    const double demand = c.enDay * c.ftDay * c.sueDay * (1.0 - project.fln[season]) +
                          enNight * c.sueNight * c.ftNight;
    const double efficacy = c.u * c.ef;
    // guard: without a lamp efficacy (u or ef of 0) no lighting power is counted
    const double base = efficacy != 0.0 ? demand / efficacy : 0.0;
    project.lightingPower[season] =
        storeFinite(base * lightingOccupancy[resolvedGainPattern()][season]);
}

void computeLightingEnergy() {
    double energy = 0.0;
    for (int s = 0; s < seasonCount; ++s) {
        energy += static_cast<double>(project.lightingPower[s]) *
                  project.climate.seasons[s].durationDays * 24.0;
    }
    project.lightingEnergy = storeFinite(energy);
}

void computeElectricity() {
    const double appliances = project.applianceEnergy;
    const double lighting = project.lightingEnergy;
    const double total = lighting + appliances;
    // guard: with neither lighting nor appliance energy the production is shared half and half
    const double lightingShare = total != 0.0 ? lighting / total : 0.5;
    const double othersShare = total != 0.0 ? appliances / (appliances + lighting) : 0.5;
    project.lightingConsumption =
        storeFinite(lighting - lightingShare * (static_cast<double>(project.pvPower) * 8760.0));
    project.othersConsumption =
        storeFinite((project.applianceLoad - othersShare * project.pvPower) * 7884.0);
}

void computeInteriorDaylight() {
    project.interiorDaylight = storeFinite(
        (static_cast<double>(project.fln[0]) + project.fln[1] + project.fln[2] + project.fln[3]) *
        0.25);
}

void computeDaylightStage() {
    for (int s = 0; s < seasonCount; ++s)
        computeSeasonLighting(s);
    computeLightingEnergy();
    computePhotovoltaics();
    computeElectricity();
    computeInteriorDaylight();
}
