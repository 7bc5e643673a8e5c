// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/ventilation.h"

#include <cmath>

#include "calc/divisor_guards.h"
#include "calc/fourier.h"
#include "calc/interior_temperature_estimate.h"
#include "project/project_record.h"

// Turns the operable surfaces, the season's climate and an interior temperature estimate into an
// air change rate, then into a half-hour ventilation series and its harmonics. The order is fixed:
// the opening totals come first because every season reads them, then each season's rate and gv,
// then the series scaled by gv, and last smoothing and analysis. Results go to
// project.seasonVentilation, while the variables below carry values between the steps. openingA,
// openingB and interiorTempEstimate are only read here, so they must be up to date beforehand.
float operableArea;
float highOpeningArea;
// Hermeticity averaged over the operable area; it sets how far openings count in a cold season.
float openingTightness;
// Level of each day before it is split into day and night values.
float dayVentilation[seasonCount][sequenceDays];
// 0 for day type A, 1 for B and 2 for C.
int dayTypeIndex[seasonCount][sequenceDays];

enum TemperatureBand { coldSeason, mildSeason, warmSeason };

struct SeasonBand {
    TemperatureBand kind;
    double te;     // mean exterior temperature of the season, degC
    double lower;  // below it the season is cold, degC
    double upper;  // above it the season is warm, degC
};

// Both bounds fall by 0.1 degC per degree of latitude above 35: at 35 they are 18.5 and 24.5, at
// 45 they are 17.5 and 23.5. A mean exactly on a bound counts as mild, and the bounds stay 6 degC
// apart.
static SeasonBand seasonBand(int season) {
    const SeasonClimate& climate = project.climate.seasons[season];
    const double te = dayTypeAverage(climate.sequence, climate.dayA[valueT], climate.dayB[valueT],
                                     climate.dayC[valueT]);
    const double shift = static_cast<double>(0.1f) * (static_cast<double>(project.latitude) - 35.0);
    const double upper = 24.5 - shift;
    const double lower = 18.5 - shift;
    const TemperatureBand kind = te < lower ? coldSeason : (te > upper ? warmSeason : mildSeason);
    return {kind, te, lower, upper};
}

// Seasonal openness of the operable surfaces for a value x.
static double openingFactor(TemperatureBand band, double x) {
    // Only the cold band uses x; the other two return fixed shares.
    if (band == coldSeason) return x * 0.001;
    if (band == mildSeason) return 0.1;
    return 1.0;
}

// Must run before computeSeasonVentilation, which reads all three totals.
void computeOpenings() {
    // Shares of each orientation's operable area that sit high (stack flow) and that count
    // for the tightness of the openings.
    static const double highShare[skinOrientationCount] = {0,   0,   0,   0,   0, 0, 0.5, 0.5,
                                                           0.5, 0.5, 0.5, 0.5, 0, 1, 0};
    static const double tightnessShare[skinOrientationCount] = {1,   1,   1,   1,   1, 1, 0.5, 0.5,
                                                                0.5, 0.5, 0.5, 0.5, 0, 0, 0};
    // The small start values keep the totals above zero for a building with no operable surfaces,
    // so the division by operableArea below stays defined.
    double operable = 0.001;
    double high = 0.001;
    for (int o = 0; o < skinOrientationCount; ++o) {
        const SkinOrientation& orientation = project.skinOrientations[o];
        const double a4 = orientation.categories[categoryTransparentOperable].area;
        const double a5 = orientation.categories[categoryOpaqueOperable].area;
        operable += a4 + a5;
        high += highShare[o] * (a4 + a5);
    }
    operableArea = static_cast<float>(operable);
    highOpeningArea = static_cast<float>(high);
    // A second pass is needed because each term is divided by the finished operableArea.
    // Orientations with share 0 still count in that divisor and pull the result down: 3 m2 of
    // hermeticity 2 at share 1 plus 1 m2 at share 0 give 6 / 4.001, about 1.5.
    double tightness = 0.00001;
    for (int o = 0; o < skinOrientationCount; ++o) {
        const SkinOrientation& orientation = project.skinOrientations[o];
        const SurfaceCategory& c4 = orientation.categories[categoryTransparentOperable];
        const SurfaceCategory& c5 = orientation.categories[categoryOpaqueOperable];
        tightness += tightnessShare[o] *
                     (static_cast<double>(c4.hermeticity) * c4.area +
                      static_cast<double>(c5.hermeticity) * c5.area) /
                     operableArea;
    }
    openingTightness = static_cast<float>(tightness);
}

static double guardedVolume() {
    // guard: a volume below 1 m3 counts as the 25 m3 the summary panel allows at least
    return guardedBuildingVolume(25.0);
}

// 1 - divisions, the free share of a division density.
static double freeShare(float divisions) {
    // guard: a division density of 1 leaves one slider step (0.001) free, not a zero divisor
    const double free = 1.0 - static_cast<double>(divisions);
    // A density of 0.75 leaves 0.25; values above 1 would go negative and end at 0.001 as well.
    return free > 0.001 ? free : 0.001;
}

// Works from the band of the season to opening areas, combines these as flow resistances, takes
// the largest of four flows, and bounds the resulting rate.
void computeSeasonVentilation(int season) {
    SeasonVentilation& v = project.seasonVentilation[season];
    const SeasonClimate& climate = project.climate.seasons[season];
    const SeasonBand band = seasonBand(season);
    const double ti = interiorTempEstimate[season];
    // The absolute difference makes stack flow work alike whether the interior is warmer or colder
    // than outside.
    const double dT = std::fabs(ti - band.te);
    const double stackCoef = 0.4 + 0.0045 * dT;
    const double vWind = dayTypeAverage(climate.sequence, climate.dayA[valueVspeed],
                                        climate.dayB[valueVspeed], climate.dayC[valueVspeed]);
    const double volume = guardedVolume();

    if (band.kind == warmSeason) {
        v.windFactor = 0.67f;
    } else if (band.kind == coldSeason) {
        v.windFactor = 0.3f;
    } else {
        // Runs linearly from 0.3 at the lower bound to 0.67 at the upper, so it meets the fixed
        // values of the other bands without a jump; halfway it is 0.485.
        v.windFactor =
            static_cast<float>(0.37 / (band.upper - band.lower) * (band.te - band.lower) + 0.3);
    }

    double slenderness = project.shapeSlenderness;
    // guard: slenderness is kept in 0.01..0.99 as the shape drawing does; 0 divides by zero,
    // 1 and above make X zero or negative
    if (!(slenderness >= 0.01f)) slenderness = 0.01f;
    if (slenderness > 0.99f) slenderness = 0.99f;
    // x grows with the square of the volume, so its cube root below scales like an area and its
    // sixth root like a length. Slenderness 0.5 and 1000 m3 give 3 * 1e6 * pi, about 9.4e6, with a
    // cube root near 211.
    const double x = (1.0 / (slenderness * slenderness) - 1.0) * (volume * volume) *
                     static_cast<double>(3.141592654f);
    const double factor = openingFactor(band.kind, openingTightness);
    const double openingA = static_cast<double>(v.openingA) * factor;
    const double openingB = static_cast<double>(v.openingB) * factor;

    // Zero without divisions; a density of 0.75 gives sqrt(4) - 1 = 1.
    v.partitionTerm = static_cast<float>(
        std::sqrt(1.0 / freeShare(project.interiorHDivisions) + 1.0 - 1.0) - 1.0);
    double wallOpening = project.interiorHConnections * volume / std::pow(x, 0.16666);
    // Internal connections are throttled by season too: 1 % in cold, 10 % in mild, and unchanged
    // in warm.
    if (band.kind == coldSeason) wallOpening *= 0.01;
    if (band.kind == mildSeason) wallOpening *= 0.1;
    v.wallOpening = static_cast<float>(wallOpening);
    const double freeFloors = freeShare(project.interiorVDivisions);
    v.floorTerm =
        static_cast<float>(volume * 0.07 / (std::pow(x, 0.33333) * (freeFloors + freeFloors)));
    v.floorOpening = static_cast<float>(std::pow(x, 0.33333) * project.interiorVConnections);
    v.roofOpening = static_cast<float>(factor * highOpeningArea);

    const double partition = v.partitionTerm;
    const double wall = v.wallOpening;
    const double floorOpening = v.floorOpening;
    const double roof = v.roofOpening;
    // Openings in series add as 1 / area squared: with partition 0, wall 3 and openingA 4 the
    // result is 2.4, less than either. If one of them is practically closed, the path keeps 0.001
    // so that the reciprocals below stay finite.
    double qa = 0.001;
    if (openingA > 0.001 && wall > 0.001)
        qa = 1.0 / std::sqrt(partition * 0.5 / (wall * wall) + 1.0 / (openingA * openingA));
    double s = 0.001;
    if (roof > 0.001 && floorOpening > 0.001)
        s = 1.0 / std::sqrt(v.floorTerm / (floorOpening * floorOpening) + 1.0 / (roof * roof));
    double qb = 0.001;
    if (openingB > 0.001 && wall > 0.001)
        qb = 1.0 / std::sqrt(partition * 0.5 / (wall * wall) + 1.0 / (openingB * openingB));
    // The path through qa is in series with the rest, so the result cannot exceed qa.
    v.effectiveOpening = static_cast<float>(1.0 / std::sqrt(1.0 / (qb * qb + s) + 1.0 / (qa * qa)));
    const double effective = v.effectiveOpening;
    v.stackOpening = static_cast<float>(1.0 / (1.0 / (effective * 3.0) + 1.0 / (s * 2.0)) +
                                        effective * 0.33333334);

    v.flowWind = static_cast<float>(vWind * v.windFactor * effective);
    const double absolute = ti + 273.0;
    // guard: an interior estimate at or below -273 degC drives no stack flow
    const double buoyancy = absolute > 0.0 ? dT / absolute : 0.0;
    // With ti = 27 and dT = 3 the buoyancy is 0.01, and a height of 9 gives 0.01 * 3 * 19.6 =
    // 0.588.
    const double lift = buoyancy * (project.buildingHeight * 0.33333334) * 19.6;
    // guard: a negative building height drives no stack flow
    v.flowStack =
        static_cast<float>(lift > 0.0 ? stackCoef * std::sqrt(lift) * v.stackOpening : 0.0);
    // The two open flows use the whole operable area times factor and bypass the path through
    // partitions and floors.
    v.flowWindOpen =
        static_cast<float>(factor * (v.windFactor * vWind * operableArea * 2.0) * 0.025);
    v.flowStackOpen =
        static_cast<float>(factor * (buoyancy * 19.6) * (operableArea * 0.33333334 * stackCoef));

    // The strongest of the four flows counts alone; they are not added.
    double e = v.flowWind;
    if (v.flowStack > e) e = v.flowStack;
    if (v.flowWindOpen > e) e = v.flowWindOpen;
    if (v.flowStackOpen > e) e = v.flowStackOpen;
    // guard: without occupants the use term takes its floor (an empty building asks for no
    // use-driven air)
    double g = project.occupants > 0.0f
                   ? static_cast<double>(project.buildingUse) / project.occupants * 0.0028
                   : 0.0;
    // The negated comparison also replaces a NaN with the floor.
    if (!(g > 0.00008333333)) g = 0.00008333333;
    const double a = (e > g ? e : g) / volume;
    // Least rate for the occupants: 50 people in 1000 m3 give 0.0005.
    double m = project.occupants / volume * 0.01;
    if (!(m > 0.000083)) m = 0.000083;
    double rate = a > m ? a : m;
    // The cap comes last and overrides every demand, so the rate stays between 0.000083 and 0.01,
    // and gv between about 0.1 and 12.
    if (rate > 0.01) rate = 0.01;
    v.airChangeRate = static_cast<float>(rate);
    v.gv = static_cast<float>(static_cast<double>(v.airChangeRate) * 1200.0);
}

// Needs gv of all seasons. The first pass sets a level for each day, the second spreads it over
// the half-hour samples.
void buildVentilationSeries() {
    for (SeasonVentilation& v : project.seasonVentilation)
        for (float& sample : v.ventilationSeries)
            sample = 0.0f;
    for (int s = 0; s < seasonCount; ++s) {
        const SeasonClimate& climate = project.climate.seasons[s];
        double meanWind = dayTypeAverage(climate.sequence, climate.dayA[valueVspeed],
                                         climate.dayB[valueVspeed], climate.dayC[valueVspeed]);
        // Avoids a division by zero in a windless season; days with zero wind speed then get a
        // level of zero.
        if (!(meanWind > 0.0)) meanWind = 0.001;
        for (int j = 0; j < sequenceDays; ++j) {
            const char letter = climate.sequence[j];
            // Any letter other than A or C is treated as B.
            const int t = letter == 'A' ? 0 : (letter == 'C' ? 2 : 1);
            dayTypeIndex[s][j] = t;
            const DayValues& day = t == 0 ? climate.dayA : (t == 2 ? climate.dayC : climate.dayB);
            // The day's wind relative to the season's mean scales gv: a speed of 6 against a mean
            // of 4 turns gv = 2 into 3.
            dayVentilation[s][j] = static_cast<float>(project.seasonVentilation[s].gv *
                                                      (1.0 / meanWind * day[valueVspeed]));
        }
    }
    for (int s = 0; s < seasonCount; ++s) {
        float* series = project.seasonVentilation[s].ventilationSeries;
        for (int j = 0; j < sequenceDays; ++j) {
            const double c = dayVentilation[s][j];
            double low = c;
            double high = c;
            // Type A swings 50 % about the day's level and B 60 %, while C stays constant. Samples
            // 16 to 39 are exactly half of the 48, so the mean of the day remains c before
            // smoothing.
            if (dayTypeIndex[s][j] == 0) {
                low = 0.5 * c;
                high = 1.5 * c;
            } else if (dayTypeIndex[s][j] == 1) {
                low = 0.4 * c;
                high = 1.6 * c;
            }
            // 08:00 to 19:30 take the daytime value.
            for (int n = 0; n < samplesPerDay; ++n)
                series[j * samplesPerDay + n] = static_cast<float>(n >= 16 && n <= 39 ? high : low);
        }
    }
}

void computeVentilationStage() {
    computeOpenings();
    for (int s = 0; s < seasonCount; ++s)
        computeSeasonVentilation(s);
    buildVentilationSeries();
    const float* series[seasonCount];
    Harmonic* spectra[seasonCount];
    for (int s = 0; s < seasonCount; ++s) {
        SeasonVentilation& v = project.seasonVentilation[s];
        // Smoothed in place before the analysis, so the stored series and its harmonics describe
        // the same curve.
        smoothCircular(v.ventilationSeries, v.ventilationSeries, 7);
        series[s] = v.ventilationSeries;
        spectra[s] = v.ventilationHarmonics;
    }
    // Fills the ventilationHarmonics that the thermal response reads, so this stage has to run
    // before it.
    analyseSeriesIntoSpectra(seasonCount, series, spectra);
}
