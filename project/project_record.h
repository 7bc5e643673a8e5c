// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

#include "building/interior_division.h"
#include "building/skin_orientation.h"
#include "calc/harmonic.h"
#include "calc/season_ventilation.h"
#include "calc/time_base.h"
#include "climate/climate_record.h"

// The whole project, inputs and results, in one fixed-size plain record. The project
// file is its byte image, so every field keeps its offset for good: little-endian,
// 4-byte integers and single-precision floats, texts in Windows-1252.
inline constexpr std::size_t projectRecordSize = 660100;
inline constexpr int surroundingsColumns = 199;
inline constexpr int surroundingsRows = 183;
inline constexpr int interiorDivisionCapacity = 100;

struct ProjectRecord {
    char projectName[20];  // project name: at most 19 characters and a terminating NUL
    // building volume, m3 (summary panel edit 200; raised to 25 when smaller)
    float buildingVolume;
    // number of people (summary panel edit 201, "people"; raised to 0 when negative)
    float occupants;
    // building use: 0 permanent house, 1 occasional house, 2 administrative, 3 other
    std::int32_t buildingUse;
    std::uint8_t reserved1[16];  // never read or written
    // sum of the six consumptionByUse values (heating, cooling, lighting, hot water, cooking,
    // others), kWh/m3 year; written by the summary panel's drawing
    float totalConsumption;
    // index (0..255) of the selected record of the climate database; the zone-map code under the
    // chosen map point, replaced by 6 when that record's name is "UNUSED"; shown as "zone:" in the
    // location dialog
    std::int32_t climateZone;
    // working copy of the climate record that the calculation uses: set from the database when a
    // location is chosen and from climateEdited before every calculation, seasonal values corrected
    // in place for height, urban density and sea distance
    ClimateRecord climate;
    // longitude of the chosen map point, degrees (east positive), clamped to -29..55
    float longitude;
    // latitude of the chosen map point, degrees north, clamped to 29..75
    float latitude;
    std::int32_t mapX;  // chosen point on the zone map, column 0..1199
    std::int32_t mapY;  // chosen point on the zone map, row 0..997
    // distance from the chosen point to the nearest sea cell, km; -1 means more than 100 km (shown
    // ">100")
    float seaDistance;
    // height of the site above sea level, m (edit 103 of the location dialog; >= 0); set to the
    // record's referenceHeight when a location is chosen
    float siteHeight;
    // urban density, m3 of built volume per m2 of ground (edit 104 of the location dialog), clamped
    // to 0..15
    float urbanDensity;
    float urbanFactor;  // urbanDensity / (urbanDensity + 1.5), 0..0.909
    // annual mean of the day-type temperature T (climate record, seasons 1 and 3 weighted by their
    // day-type sequences), degC
    float meanTemperature;
    float meanTemperatureSwing;  // same mean of dT, K
    float meanRadiation;         // same mean of R
    // value dV of day type B in season 3 of the working climate record (shown as "wind direction")
    float windDirection;
    // per season: Fourier coefficients of exteriorTempSeries (k = 0..112; k = 0 holds the mean)
    Harmonic exteriorTempHarmonics[seasonCount][maxHarmonics];
    // per season: exterior air temperature, degC, 672 half-hour samples over the 14-day sequence
    float exteriorTempSeries[seasonCount][seriesLength];
    Harmonic radiationHarmonics[seasonCount][maxHarmonics];  // per season: Fourier coefficients of
                                                             // radiationSeries
    // per season: solar radiation, W/m2, 672 half-hour samples (zero at night)
    float radiationSeries[seasonCount][seriesLength];
    // surroundings grid: height of the top of what stands in each cell, m (cell (x,y) at index
    // x*183+y; x 0..198 west to east, y 0..182 north to south)
    std::int32_t surroundingsHeight[surroundingsColumns][surroundingsRows];
    // surroundings grid: cell material 0 solid, 1 evergreen vegetation, 2 deciduous vegetation, 3
    // water, 4 empty (followed by 3 bytes that belong to no field)
    std::uint8_t surroundingsType[surroundingsColumns][surroundingsRows];
    std::uint8_t surroundingsTypePadding[3];  // belongs to no field
    // surroundings grid: colour of the cell on the map (red in the low byte, then green, then blue)
    std::int32_t surroundingsColour[surroundingsColumns][surroundingsRows];
    // surroundings grid: ground level under the cell, m (vegetation and water stand on it)
    std::int32_t surroundingsGround[surroundingsColumns][surroundingsRows];
    // obstruction elevation of solid surroundings per azimuth degree (deg)
    float horizonSolid[360];
    // angular height of evergreen vegetation per azimuth degree (deg)
    float horizonEvergreen[360];
    // angular height of deciduous vegetation per azimuth degree (deg)
    float horizonDeciduous[360];
    float sectorObstruction[seasonCount][6];  // per season: obstruction of six azimuth sectors
    // surroundings statistics of the shading stage
    float solidArea;
    float waterArea;
    float deciduousArea;
    float evergreenArea;
    float waterWeight;
    float evergreenWeight;
    float deciduousWeight;
    float solidElevation;
    // per season: solar altitude (deg) for hour angle 180-j deg, j = 0..359; -1 when below the
    // horizon
    float solarAltitude[seasonCount][360];
    float firstDayStep[seasonCount];    // per season: first j with a solar altitude of at least 0
    float lastDayStep[seasonCount];     // per season: last j with a solar altitude of at least 0
    float dayLengthSteps[seasonCount];  // per season: lastDayStep - firstDayStep
    // per season: number of daytime steps whose horizon is above the solar altitude
    float obstructedSolarSteps[seasonCount];
    float obstructionNorm;  // 32400 (normaliser of the horizon sums)
    // per season: sum of the effective horizon elevation over 360 azimuth degrees
    float horizonSum[seasonCount];
    // compactness, 0.1..1.0 (edit 100/slider 105 of the shape dialog)
    float shapeCompactness;
    float shapePorosity;  // porosity (share of courtyards), 0..0.5
    // slenderness, 0.1..0.86 in the dialog; drawing clamps it into 0.01..0.99 and stores that back
    float shapeSlenderness;
    float shapeLengthening;  // lengthening (plan elongation), 0..0.8
    // orientation of the long axis, degrees clockwise from north, 0..180 in steps of 15
    float shapeOrientation;
    float footprintArea;   // plan (footprint) area, m2
    float groundArea;      // area of the skin in contact with the ground, m2
    float roofArea;        // roof area, m2
    float buildingHeight;  // building height, m (volume / mean of ground and roof areas)
    float planWidth;       // short plan dimension, m
    float planLength;      // long plan dimension, m
    float facadeArea;      // total vertical facade area, m2 (2 x (main + side facade))
    float yardArea;        // courtyard (yard) skin area, m2
    float skinArea;        // total skin area, m2 (yard + roof + ground + facades)
    // skin table: 15 SkinOrientation of 372 bytes (pct float32, area float32, 7 SurfaceCategory of
    // 52 bytes: pct, area, kDay, kNight, reflectance, transparence, fObs, fProt, hermeticity,
    // weight, insulationPosition, tss, fRet); orientations N,E,SE,S,SW,W, the six tilted, yard,
    // roof, ground
    SkinOrientation skinOrientations[skinOrientationCount];
    // skin area in contact with the ground/settled, m2 (sum over orientations)
    float settlementArea;
    float settlementPct;    // settlement area as % of the global skin surface
    float adjoinArea;       // skin area adjoining other buildings, m2
    float adjoinPct;        // adjoining area as % of the global skin surface
    float externalArea;     // external (exposed) skin area, m2
    float externalPct;      // external area as % of the global skin surface
    float opaqueArea;       // opaque external area (opaque fixed + opaque operable), m2
    float opaquePct;        // opaque area as % of the external area
    float transparentArea;  // transparent external area (transparent fixed + operable), m2
    float transparentPct;   // transparent area as % of the external area
    // photovoltaic panel area, m2 (skin dialog edit 219; <= 0.1 x buildingVolume)
    float pvArea;
    // solar thermal collector area, m2 (skin dialog edit 217; <= 0.1 x buildingVolume)
    float solarThermalArea;
    // sun duct (light pipe) area, m2 (skin dialog edit 215; <= 0.7 x roof orientation area)
    float solarDuctArea;
    float skinKDay;  // area-weighted mean day U-value of the skin, W/m2K, 0.1..5.5
    // area-weighted mean night U-value of the skin, W/m2K, 0.1..5.5
    float skinKNight;
    float skinReflectance;  // mean solar reflectance of the skin, 0.05..0.95
    float skinWeight;       // mean weight (mass per area) of the skin, kg/m2, 10..3000
    // vertical divisions (density of floors), 0..1 (0..0.95 when derived from detail)
    float interiorVDivisions;
    float interiorVConnections;  // vertical connections (openness of floors), 0..1
    float interiorHDivisions;    // horizontal divisions (density of walls), 0..1
    float interiorHConnections;  // horizontal connections (openness of walls), 0..1
    // interior weight, 10..600 in the interior window; derived from the divisions as (sum of
    // weights) x (floor area x (1-vConn) + wall area x (1-hConn)) / volume, at least 0.01
    float interiorWeight;
    float interiorReflectance;  // interior surface reflectance, 0.1..0.9
    // per season: direct solar factor (report "fsd"); multiplies radiation into the direct gain at
    // the interior node
    float fsd[seasonCount];
    // per season: indirect solar factor (report "fsi"); multiplies radiation into the gain at the
    // skin node
    float fsi[seasonCount];
    // per season: conductance skin node to interior node, W/(K m3) of building volume (first term
    // of report "Gtit")
    float skinInnerConductance[seasonCount];
    // per season: conductance skin node to exterior, W/(K m3) (second term of report "Gtit")
    float skinOuterConductance[seasonCount];
    // per season: direct transmission coefficient by day, W/(K m3) (report "Gtd d")
    float gtdDay[seasonCount];
    // per season: direct transmission coefficient by night, W/(K m3) (report "Gtd n")
    float gtdNight[seasonCount];
    // per season: 1/(1/skinInnerConductance + 1/skinOuterConductance) + (gtdDay + gtdNight)/2, W/(K
    // m3)
    float totalConductance[seasonCount];
    float addedInteriorMass;  // added interior mass (water x 5), 0..1000000
    // heat capacity of the interior per m3 of building volume, J/(K m3) (report "Mi" shows mi x
    // 0.001)
    float mi;
    // heat capacity of the skin per m3 of building volume, J/(K m3) (report "Mp" shows mp x 0.001)
    float mp;
    float interiorNoiseLevel;          // interior noise level, dB (report "Li")
    float hotWaterLoad;                // hot-water heat load not covered by solar collectors, W/m3
    float solarHotWaterLoad;           // hot-water heat load covered by solar collectors, W/m3
    float cookingLoad;                 // cooking heat load, W/m3
    float applianceLoad;               // appliance load, W/m3
    float applianceEnergy;             // appliance energy per year, Wh/m3
    float othersConsumption;           // annual consumption of other uses (appliances), Wh/m3
    float fln[seasonCount];            // per season: daylight indicator (report "fln")
    float interiorDaylight;            // mean of the four fln values
    float lightingPower[seasonCount];  // per season: artificial lighting power, W/m3
    // term added to the three internal gain levels; no operation writes it
    float lightingGainTerm;
    float lightingEnergy;            // lighting energy per year, Wh/m3
    float lightingConsumption;       // annual lighting consumption, Wh/m3
    float pvPower;                   // photovoltaic production as mean power, W/m3
    float gainLevel1;                // first internal gain level, W/m3 (report "D")
    float gainLevel2;                // second internal gain level, W/m3
    float gainLevel3;                // third internal gain level, W/m3
    float heatingNeed[seasonCount];  // per season: mean heating power over the 14 days, W/m3
    // per season: heating consumption, Wh/m3 (winter value smoothed with its neighbours)
    float heatingConsumption[seasonCount];
    float coolingNeed[seasonCount];  // per season: mean cooling power over the 14 days, W/m3
    // per season: cooling consumption, Wh/m3 (summer value smoothed with its neighbours)
    float coolingConsumption[seasonCount];
    // per season 3656-byte block: 16 scalars (first = gv, report "Gv"),
    // ventilationHarmonics[maxHarmonics], ventilationSeries[seriesLength]
    SeasonVentilation seasonVentilation[seasonCount];
    float interiorHumidity[seasonCount];  // per season: interior relative humidity, %
    // per season: Fourier coefficients of the free-running interior temperature; k = 0 real part is
    // the mean (report "Ti")
    Harmonic interiorTempHarmonics[seasonCount][maxHarmonics];
    // per season: free-running interior temperature, degC, per half hour
    float interiorTempSeries[seasonCount][seriesLength];
    // per season: maximum of interiorTempSeries minus its mean, degC; 1.0 when that difference is 0
    // (report "dTi")
    float dTi[seasonCount];
    Harmonic transmissionHarmonics[seasonCount][maxHarmonics];  // per season: Fourier coefficients
                                                                // of transmissionSeries
    // per season: direct transmission conductance, W/(K m3), per half hour (day/night values)
    float transmissionSeries[seasonCount][seriesLength];
    // per season: Fourier coefficients of the smoothed internalGainSeries
    Harmonic internalGainHarmonics[seasonCount][maxHarmonics];
    // per season: internal gains, W/m3, per half hour (smoothed, window 11)
    float internalGainSeries[seasonCount][seriesLength];
    // per season: Fourier coefficients of the skin-node temperature
    Harmonic skinTempHarmonics[seasonCount][maxHarmonics];
    float skinTempSeries[seasonCount]
                        [seriesLength];  // per season: skin-node temperature, degC, per half hour
    // the selected climate record as edited in the climate-data dialog; set from the database when
    // a location is chosen and when that dialog is cancelled; copied into climate before every
    // calculation
    ClimateRecord climateEdited;
    float directGainSeries[seasonCount]
                          [seriesLength];  // per season: fsd x radiation, W/m3, per half hour
    float indirectGainSeries[seasonCount]
                            [seriesLength];  // per season: fsi x radiation, W/m3, per half hour
    float sensationTempSeries[seasonCount][seriesLength];  // per season: sensation temperature,
                                                           // degC, per half hour
    // per season: mean of sensationTempSeries (report labels "winter sensation T. average" and its
    // sisters)
    float sensationTempMean[seasonCount];
    InteriorDivision divisionsNS[interiorDivisionCapacity];  // interior division walls N-S (116
                                                             // bytes each, see )
    InteriorDivision divisionsEW[interiorDivisionCapacity];  // interior division walls E-W
    InteriorDivision
        divisionsFloors[interiorDivisionCapacity];  // interior division floors (down-up)
    std::int32_t divisionCountNS;      // number of used entries in divisionsNS (0..100)
    std::int32_t divisionCountEW;      // number of used entries in divisionsEW
    std::int32_t divisionCountFloors;  // number of used entries in divisionsFloors
    // nonzero while the skin table holds detailed surfaces entered by the user, so that the
    // calculation does not regenerate it from the shape; set by the detailed skin surfaces window,
    // cleared by the shape and skin confirmations on yes and when the default project is loaded
    std::int32_t detailedSkinDefined;
    // set to 1 whenever the detailed skin surfaces window writes the skin table; cleared when the
    // default project is loaded
    std::int32_t detailedSkinEdited;
    // solar collector type: 0 single glazing, 1 double glazing, 2 single selective, 3 double
    // selective, 4 vacuum, 5 without covering, 6 plastic
    std::int32_t collectorType;
    // azimuth of the solar collectors, degrees, 155..205 (180 = south)
    float thermalOrientation;
    // tilt of the solar collectors from the horizontal, degrees, 30..90
    float thermalInclination;
    float solarThermalProduction;  // energy collected by the solar collectors per year, kWh
    float thermalCostPerM2;        // equipment cost per m2 of solar collector
    float thermalEnergyCost;       // cost of the energy saved by the collectors, per kWh
    // per season: solar-collector efficiency; also written by the solar dialog
    float collectorEfficiency[seasonCount];
    // 0 electricity, 1 others (hidden controls of the solar hot-water window)
    std::int32_t conventionalSource;
    std::uint8_t reserved2[8];      // never read or written
    float meanCollectorEfficiency;  // radiation-weighted mean solar-collector efficiency
    float hotWaterDemand;           // hot-water load before the solar share, W/m3
    float pvOrientation;            // azimuth of the photovoltaic panels, degrees, 155..205
    float pvInclination;            // tilt of the photovoltaic panels, degrees, 30..90
    float pvCostPerM2;              // equipment cost per m2 of photovoltaic panel
    float pvEnergyCost;             // cost of the energy saved by the panels, per kWh
    float pvProduction;             // photovoltaic production per year, kWh
    float pvMeanEfficiency;         // radiation-weighted mean photovoltaic efficiency
    // per season: photovoltaic efficiency including the orientation and tilt factors
    float pvSeasonEfficiency[seasonCount];
    // photovoltaic cell type: 0 monocrystalline, 1 polycrystalline, 2 amorphous silicon
    std::int32_t pvCellType;
    float pvSellPrice;  // price obtained per kWh of photovoltaic energy sold
    // Qacs hot water per person and day, litres (used for building use 3)
    float hotWaterPerPerson;
    float hotWaterUseEfficiency;       // "rend" of the building-use parameters (a hidden edit)
    float cookingPower;                // Fcook cooking power per person, W
    float applianceDensity;            // dape appliance power density, W/m3
    float applianceTimeFraction;       // ftape appliance time fraction
    float extraAppliancePower;         // Pape e extra appliance power, kW
    float extraApplianceTimeFraction;  // ftape e time fraction of the extra appliances
    float lightingSueNight;            // Sue night (m2/m3), artificial lighting group
    float lightingSueDay;              // Sue day (m2/m3)
    float lightingFtNight;             // ft night (ad)
    float lightingFtDay;               // ft day (ad)
    float lightingEnNight;             // En night illuminance, lux
    float lightingEnDay;               // En day illuminance, lux
    float lightingEfficacy;            // ef lamp efficacy, lm/W
    float lightingU;                   // u (ad)
    float usageFactor;                 // ftus (ad), internal gains group
    float gainDensity;                 // met internal gain density, W/m2
    std::int32_t insulationSchedule;   // day-night insulation schedule 0 A, 1 B, 2 C
    std::int32_t gainSchedule;         // internal gains schedule 0 A, 1 B, 2 C
    // exterior temperature, degC, above which the protection factor of transparent and special skin
    // surfaces acts; at least 15 in the detailed skin window
    float fProtThreshold;
    // heating system: index of the entry chosen in the efficiency dialog's list
    std::int32_t heatingKind;
    // 1 = heating system marked as not existing (efficiency dialog)
    std::int32_t heatingSystemAbsent;
    float heatingEfficiency;  // efficiency of the heating system
    // heating efficiency typed by the user, used when the chosen type leaves it free
    float heatingCustomEfficiency;
    std::int32_t coolingKind;           // cooling system: index of the entry chosen in the list
    std::int32_t coolingSystemAbsent;   // 1 = cooling system marked as not existing
    float coolingEfficiency;            // efficiency of the cooling system
    float coolingCustomEfficiency;      // cooling efficiency typed by the user
    std::int32_t hotWaterKind;          // hot-water system: index of the entry chosen in the list
    std::int32_t hotWaterSystemAbsent;  // 1 = hot-water system marked as not existing
    float hotWaterEfficiency;           // efficiency of the hot-water system
    float hotWaterCustomEfficiency;     // hot-water efficiency typed by the user
};

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "project files are little-endian byte images");
static_assert(sizeof(float) == 4 && sizeof(std::int32_t) == 4);
static_assert(sizeof(ProjectRecord) == projectRecordSize);
static_assert(offsetof(ProjectRecord, projectName) == 0);
static_assert(offsetof(ProjectRecord, buildingVolume) == 20);
static_assert(offsetof(ProjectRecord, occupants) == 24);
static_assert(offsetof(ProjectRecord, buildingUse) == 28);
static_assert(offsetof(ProjectRecord, reserved1) == 32);
static_assert(offsetof(ProjectRecord, totalConsumption) == 48);
static_assert(offsetof(ProjectRecord, climateZone) == 52);
static_assert(offsetof(ProjectRecord, climate) == 56);
static_assert(offsetof(ProjectRecord, longitude) == 1096);
static_assert(offsetof(ProjectRecord, latitude) == 1100);
static_assert(offsetof(ProjectRecord, mapX) == 1104);
static_assert(offsetof(ProjectRecord, mapY) == 1108);
static_assert(offsetof(ProjectRecord, seaDistance) == 1112);
static_assert(offsetof(ProjectRecord, siteHeight) == 1116);
static_assert(offsetof(ProjectRecord, urbanDensity) == 1120);
static_assert(offsetof(ProjectRecord, urbanFactor) == 1124);
static_assert(offsetof(ProjectRecord, meanTemperature) == 1128);
static_assert(offsetof(ProjectRecord, meanTemperatureSwing) == 1132);
static_assert(offsetof(ProjectRecord, meanRadiation) == 1136);
static_assert(offsetof(ProjectRecord, windDirection) == 1140);
static_assert(offsetof(ProjectRecord, exteriorTempHarmonics) == 1144);
static_assert(offsetof(ProjectRecord, exteriorTempSeries) == 4760);
static_assert(offsetof(ProjectRecord, radiationHarmonics) == 15512);
static_assert(offsetof(ProjectRecord, radiationSeries) == 19128);
static_assert(offsetof(ProjectRecord, surroundingsHeight) == 29880);
static_assert(offsetof(ProjectRecord, surroundingsType) == 175548);
static_assert(offsetof(ProjectRecord, surroundingsColour) == 211968);
static_assert(offsetof(ProjectRecord, surroundingsGround) == 357636);
static_assert(offsetof(ProjectRecord, horizonSolid) == 503304);
static_assert(offsetof(ProjectRecord, horizonEvergreen) == 504744);
static_assert(offsetof(ProjectRecord, horizonDeciduous) == 506184);
static_assert(offsetof(ProjectRecord, sectorObstruction) == 507624);
static_assert(offsetof(ProjectRecord, solidArea) == 507720);
static_assert(offsetof(ProjectRecord, waterArea) == 507724);
static_assert(offsetof(ProjectRecord, deciduousArea) == 507728);
static_assert(offsetof(ProjectRecord, evergreenArea) == 507732);
static_assert(offsetof(ProjectRecord, waterWeight) == 507736);
static_assert(offsetof(ProjectRecord, evergreenWeight) == 507740);
static_assert(offsetof(ProjectRecord, deciduousWeight) == 507744);
static_assert(offsetof(ProjectRecord, solidElevation) == 507748);
static_assert(offsetof(ProjectRecord, solarAltitude) == 507752);
static_assert(offsetof(ProjectRecord, firstDayStep) == 513512);
static_assert(offsetof(ProjectRecord, lastDayStep) == 513528);
static_assert(offsetof(ProjectRecord, dayLengthSteps) == 513544);
static_assert(offsetof(ProjectRecord, obstructedSolarSteps) == 513560);
static_assert(offsetof(ProjectRecord, obstructionNorm) == 513576);
static_assert(offsetof(ProjectRecord, horizonSum) == 513580);
static_assert(offsetof(ProjectRecord, shapeCompactness) == 513596);
static_assert(offsetof(ProjectRecord, shapePorosity) == 513600);
static_assert(offsetof(ProjectRecord, shapeSlenderness) == 513604);
static_assert(offsetof(ProjectRecord, shapeLengthening) == 513608);
static_assert(offsetof(ProjectRecord, shapeOrientation) == 513612);
static_assert(offsetof(ProjectRecord, footprintArea) == 513616);
static_assert(offsetof(ProjectRecord, groundArea) == 513620);
static_assert(offsetof(ProjectRecord, roofArea) == 513624);
static_assert(offsetof(ProjectRecord, buildingHeight) == 513628);
static_assert(offsetof(ProjectRecord, planWidth) == 513632);
static_assert(offsetof(ProjectRecord, planLength) == 513636);
static_assert(offsetof(ProjectRecord, facadeArea) == 513640);
static_assert(offsetof(ProjectRecord, yardArea) == 513644);
static_assert(offsetof(ProjectRecord, skinArea) == 513648);
static_assert(offsetof(ProjectRecord, skinOrientations) == 513652);
static_assert(offsetof(ProjectRecord, settlementArea) == 519232);
static_assert(offsetof(ProjectRecord, settlementPct) == 519236);
static_assert(offsetof(ProjectRecord, adjoinArea) == 519240);
static_assert(offsetof(ProjectRecord, adjoinPct) == 519244);
static_assert(offsetof(ProjectRecord, externalArea) == 519248);
static_assert(offsetof(ProjectRecord, externalPct) == 519252);
static_assert(offsetof(ProjectRecord, opaqueArea) == 519256);
static_assert(offsetof(ProjectRecord, opaquePct) == 519260);
static_assert(offsetof(ProjectRecord, transparentArea) == 519264);
static_assert(offsetof(ProjectRecord, transparentPct) == 519268);
static_assert(offsetof(ProjectRecord, pvArea) == 519272);
static_assert(offsetof(ProjectRecord, solarThermalArea) == 519276);
static_assert(offsetof(ProjectRecord, solarDuctArea) == 519280);
static_assert(offsetof(ProjectRecord, skinKDay) == 519284);
static_assert(offsetof(ProjectRecord, skinKNight) == 519288);
static_assert(offsetof(ProjectRecord, skinReflectance) == 519292);
static_assert(offsetof(ProjectRecord, skinWeight) == 519296);
static_assert(offsetof(ProjectRecord, interiorVDivisions) == 519300);
static_assert(offsetof(ProjectRecord, interiorVConnections) == 519304);
static_assert(offsetof(ProjectRecord, interiorHDivisions) == 519308);
static_assert(offsetof(ProjectRecord, interiorHConnections) == 519312);
static_assert(offsetof(ProjectRecord, interiorWeight) == 519316);
static_assert(offsetof(ProjectRecord, interiorReflectance) == 519320);
static_assert(offsetof(ProjectRecord, fsd) == 519324);
static_assert(offsetof(ProjectRecord, fsi) == 519340);
static_assert(offsetof(ProjectRecord, skinInnerConductance) == 519356);
static_assert(offsetof(ProjectRecord, skinOuterConductance) == 519372);
static_assert(offsetof(ProjectRecord, gtdDay) == 519388);
static_assert(offsetof(ProjectRecord, gtdNight) == 519404);
static_assert(offsetof(ProjectRecord, totalConductance) == 519420);
static_assert(offsetof(ProjectRecord, addedInteriorMass) == 519436);
static_assert(offsetof(ProjectRecord, mi) == 519440);
static_assert(offsetof(ProjectRecord, mp) == 519444);
static_assert(offsetof(ProjectRecord, interiorNoiseLevel) == 519448);
static_assert(offsetof(ProjectRecord, hotWaterLoad) == 519452);
static_assert(offsetof(ProjectRecord, solarHotWaterLoad) == 519456);
static_assert(offsetof(ProjectRecord, cookingLoad) == 519460);
static_assert(offsetof(ProjectRecord, applianceLoad) == 519464);
static_assert(offsetof(ProjectRecord, applianceEnergy) == 519468);
static_assert(offsetof(ProjectRecord, othersConsumption) == 519472);
static_assert(offsetof(ProjectRecord, fln) == 519476);
static_assert(offsetof(ProjectRecord, interiorDaylight) == 519492);
static_assert(offsetof(ProjectRecord, lightingPower) == 519496);
static_assert(offsetof(ProjectRecord, lightingGainTerm) == 519512);
static_assert(offsetof(ProjectRecord, lightingEnergy) == 519516);
static_assert(offsetof(ProjectRecord, lightingConsumption) == 519520);
static_assert(offsetof(ProjectRecord, pvPower) == 519524);
static_assert(offsetof(ProjectRecord, gainLevel1) == 519528);
static_assert(offsetof(ProjectRecord, gainLevel2) == 519532);
static_assert(offsetof(ProjectRecord, gainLevel3) == 519536);
static_assert(offsetof(ProjectRecord, heatingNeed) == 519540);
static_assert(offsetof(ProjectRecord, heatingConsumption) == 519556);
static_assert(offsetof(ProjectRecord, coolingNeed) == 519572);
static_assert(offsetof(ProjectRecord, coolingConsumption) == 519588);
static_assert(offsetof(ProjectRecord, seasonVentilation) == 519604);
static_assert(offsetof(ProjectRecord, interiorHumidity) == 534228);
static_assert(offsetof(ProjectRecord, interiorTempHarmonics) == 534244);
static_assert(offsetof(ProjectRecord, interiorTempSeries) == 537860);
static_assert(offsetof(ProjectRecord, dTi) == 548612);
static_assert(offsetof(ProjectRecord, transmissionHarmonics) == 548628);
static_assert(offsetof(ProjectRecord, transmissionSeries) == 552244);
static_assert(offsetof(ProjectRecord, internalGainHarmonics) == 562996);
static_assert(offsetof(ProjectRecord, internalGainSeries) == 566612);
static_assert(offsetof(ProjectRecord, skinTempHarmonics) == 577364);
static_assert(offsetof(ProjectRecord, skinTempSeries) == 580980);
static_assert(offsetof(ProjectRecord, climateEdited) == 591732);
static_assert(offsetof(ProjectRecord, directGainSeries) == 592772);
static_assert(offsetof(ProjectRecord, indirectGainSeries) == 603524);
static_assert(offsetof(ProjectRecord, sensationTempSeries) == 614276);
static_assert(offsetof(ProjectRecord, sensationTempMean) == 625028);
static_assert(offsetof(ProjectRecord, divisionsNS) == 625044);
static_assert(offsetof(ProjectRecord, divisionsEW) == 636644);
static_assert(offsetof(ProjectRecord, divisionsFloors) == 648244);
static_assert(offsetof(ProjectRecord, divisionCountNS) == 659844);
static_assert(offsetof(ProjectRecord, divisionCountEW) == 659848);
static_assert(offsetof(ProjectRecord, divisionCountFloors) == 659852);
static_assert(offsetof(ProjectRecord, detailedSkinDefined) == 659856);
static_assert(offsetof(ProjectRecord, detailedSkinEdited) == 659860);
static_assert(offsetof(ProjectRecord, collectorType) == 659864);
static_assert(offsetof(ProjectRecord, thermalOrientation) == 659868);
static_assert(offsetof(ProjectRecord, thermalInclination) == 659872);
static_assert(offsetof(ProjectRecord, solarThermalProduction) == 659876);
static_assert(offsetof(ProjectRecord, thermalCostPerM2) == 659880);
static_assert(offsetof(ProjectRecord, thermalEnergyCost) == 659884);
static_assert(offsetof(ProjectRecord, collectorEfficiency) == 659888);
static_assert(offsetof(ProjectRecord, conventionalSource) == 659904);
static_assert(offsetof(ProjectRecord, reserved2) == 659908);
static_assert(offsetof(ProjectRecord, meanCollectorEfficiency) == 659916);
static_assert(offsetof(ProjectRecord, hotWaterDemand) == 659920);
static_assert(offsetof(ProjectRecord, pvOrientation) == 659924);
static_assert(offsetof(ProjectRecord, pvInclination) == 659928);
static_assert(offsetof(ProjectRecord, pvCostPerM2) == 659932);
static_assert(offsetof(ProjectRecord, pvEnergyCost) == 659936);
static_assert(offsetof(ProjectRecord, pvProduction) == 659940);
static_assert(offsetof(ProjectRecord, pvMeanEfficiency) == 659944);
static_assert(offsetof(ProjectRecord, pvSeasonEfficiency) == 659948);
static_assert(offsetof(ProjectRecord, pvCellType) == 659964);
static_assert(offsetof(ProjectRecord, pvSellPrice) == 659968);
static_assert(offsetof(ProjectRecord, hotWaterPerPerson) == 659972);
static_assert(offsetof(ProjectRecord, hotWaterUseEfficiency) == 659976);
static_assert(offsetof(ProjectRecord, cookingPower) == 659980);
static_assert(offsetof(ProjectRecord, applianceDensity) == 659984);
static_assert(offsetof(ProjectRecord, applianceTimeFraction) == 659988);
static_assert(offsetof(ProjectRecord, extraAppliancePower) == 659992);
static_assert(offsetof(ProjectRecord, extraApplianceTimeFraction) == 659996);
static_assert(offsetof(ProjectRecord, lightingSueNight) == 660000);
static_assert(offsetof(ProjectRecord, lightingSueDay) == 660004);
static_assert(offsetof(ProjectRecord, lightingFtNight) == 660008);
static_assert(offsetof(ProjectRecord, lightingFtDay) == 660012);
static_assert(offsetof(ProjectRecord, lightingEnNight) == 660016);
static_assert(offsetof(ProjectRecord, lightingEnDay) == 660020);
static_assert(offsetof(ProjectRecord, lightingEfficacy) == 660024);
static_assert(offsetof(ProjectRecord, lightingU) == 660028);
static_assert(offsetof(ProjectRecord, usageFactor) == 660032);
static_assert(offsetof(ProjectRecord, gainDensity) == 660036);
static_assert(offsetof(ProjectRecord, insulationSchedule) == 660040);
static_assert(offsetof(ProjectRecord, gainSchedule) == 660044);
static_assert(offsetof(ProjectRecord, fProtThreshold) == 660048);
static_assert(offsetof(ProjectRecord, heatingKind) == 660052);
static_assert(offsetof(ProjectRecord, heatingSystemAbsent) == 660056);
static_assert(offsetof(ProjectRecord, heatingEfficiency) == 660060);
static_assert(offsetof(ProjectRecord, heatingCustomEfficiency) == 660064);
static_assert(offsetof(ProjectRecord, coolingKind) == 660068);
static_assert(offsetof(ProjectRecord, coolingSystemAbsent) == 660072);
static_assert(offsetof(ProjectRecord, coolingEfficiency) == 660076);
static_assert(offsetof(ProjectRecord, coolingCustomEfficiency) == 660080);
static_assert(offsetof(ProjectRecord, hotWaterKind) == 660084);
static_assert(offsetof(ProjectRecord, hotWaterSystemAbsent) == 660088);
static_assert(offsetof(ProjectRecord, hotWaterEfficiency) == 660092);
static_assert(offsetof(ProjectRecord, hotWaterCustomEfficiency) == 660096);

// The live record and the two snapshots, static for the whole run.
extern ProjectRecord project;
extern ProjectRecord savedSnapshot;
extern ProjectRecord computedSnapshot;

// The snapshots take the project's extra values (project/extra_values.h) along with the
// record, and the comparisons compare them too.
void takeSavedSnapshot();
void takeComputedSnapshot();
// Word-by-word comparisons of the whole record; floats compare as bit patterns.
bool differsFromSaved();
bool differsFromComputed();
