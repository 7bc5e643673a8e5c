// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/comfort.h"

#include <cmath>

#include "calc/divisor_guards.h"
#include "calc/fourier.h"
#include "calc/interior_temperature_estimate.h"
#include "project/project_record.h"

namespace {

float seasonAverage(const SeasonClimate& climate, int valueIndex) {
    return dayTypeAverage(climate.sequence, climate.dayA[valueIndex], climate.dayB[valueIndex],
                          climate.dayC[valueIndex]);
}

// 1/V in single precision.
float inverseVolume() {
    // guard: V below 1 m3 (0 or a vanishing one) drops the occupant and skin-diffusion terms
    // instead of dividing by zero or overflowing
    const auto volume = static_cast<float>(guardedBuildingVolume(0.0));
    return volume == 0.0f ? 0.0f : 1.0f / volume;
}

}  // namespace

float comfortReferenceTemperature(int season) {
    static const float reference[seasonCount] = {20.0f, 25.0f, 23.0f, 20.0f};
    return reference[season];
}

float saturationContent(float t) {
    const double temperature = t;
    return static_cast<float>(std::exp(17.3 * temperature / (temperature + 237.0f)) * 610.0 *
                              9.871668e-06f * 620.0f);
}

void computeInteriorHumidity(int season) {
    const SeasonClimate& climate = project.climate.seasons[season];
    const double interiorContent = saturationContent(interiorTempEstimate[season]);
    const float exteriorTemp = seasonAverage(climate, valueT);
    const float exteriorHumidity = seasonAverage(climate, valueHrel);
    const double exteriorContent =
        static_cast<double>(saturationContent(exteriorTemp)) * (exteriorHumidity * 0.01);

    const float perVolume = inverseVolume();
    const double power = std::pow(10.0, -4.0);
    // Moisture sources: hot water, cooking and the occupants.
    const double sources =
        2.4 * power * (static_cast<double>(project.solarHotWaterLoad) + project.hotWaterLoad) +
        1.6 * power * project.cookingLoad +
        static_cast<double>(perVolume) * project.occupants * 0.012;
    double opaqueArea = 0.0;
    for (const SkinOrientation& orientation : project.skinOrientations) {
        opaqueArea += static_cast<double>(orientation.categories[categoryOpaqueFixed].area) +
                      orientation.categories[categoryOpaqueOperable].area;
    }
    // Moisture removal: the air change and the diffusion through the opaque skin.
    const double removal = project.seasonVentilation[season].airChangeRate * 1.2 +
                           static_cast<double>(perVolume) * opaqueArea * 6e-9;
    // guard: without air change or diffusion (D = 0) the moisture sources are left out
    const double retained = removal == 0.0 ? 0.0 : sources / removal;
    const double balance = (exteriorContent + retained) / interiorContent * 100;
    // The vapour beyond saturation condenses: the air keeps 100 %. A balance that is no
    // number stays one, so that it shows as no result.
    project.interiorHumidity[season] = static_cast<float>(balance > 100.0 ? 100.0 : balance);
}

bool condensationRisk(const ProjectRecord& record, int season) {
    return record.interiorHumidity[season] >= 100.0f;
}

void computeSensationTemperature(int season) {
    const double height = project.buildingHeight;
    const double meanPlan = (static_cast<double>(project.skinOrientations[orientationRoof].area) +
                             project.skinOrientations[orientationGround].area) *
                            0.5;
    const double side = std::sqrt(meanPlan);
    const float perimeterArea = static_cast<float>(height * side);

    const double partitionArea =
        side * 0.3333333333333333 * project.interiorHDivisions *
            (1 - static_cast<double>(project.interiorHConnections)) * perimeterArea * 4 +
        height * 0.33333334 * project.interiorVDivisions *
            (1 - static_cast<double>(project.interiorVConnections)) * meanPlan * 2;

    // guard: no plan area or height (P = 0) leaves no cross-section; the air stands still
    double airSpeed = perimeterArea == 0.0f
                          ? 0.0
                          : static_cast<double>(project.buildingVolume) *
                                project.seasonVentilation[season].airChangeRate * 5 / perimeterArea;
    if (airSpeed < 0) airSpeed = 0;

    const double humidity = project.interiorHumidity[season] * 0.01;
    const double humidityTanh = std::tanh(4 * (humidity - 0.5));
    const double humidityWeight = 2 * (humidityTanh * humidityTanh);
    const double dryness = 0.5 - humidity;
    const double humiditySign = dryness > 0 ? 1.0 : (dryness < 0 ? -1.0 : 0.0);
    const double movementWeight = 2 * std::log(airSpeed + 1) / std::log(2.0);

    const double surfaces = partitionArea + project.skinArea;
    double partitionShare = 0.0;
    double skinShare = 1.0;
    // guard: Ai + skinArea = 0 takes the radiant part from the skin, as without partitions
    if (surfaces != 0.0) {
        partitionShare = partitionArea / surfaces;
        skinShare = project.skinArea / surfaces;
    }

    const float* interior = project.interiorTempSeries[season];
    const float* skin = project.skinTempSeries[season];
    float* sensation = project.sensationTempSeries[season];
    for (int n = 0; n < seriesLength; ++n) {
        const double ti = interior[n];
        const double ts = skin[n];
        sensation[n] =
            static_cast<float>(humiditySign * std::tanh((17 - ti) * 0.25) * humidityWeight +
                               std::tanh((ti - 37.5) * 0.2) * movementWeight +
                               ts * skinShare * 0.4 + partitionShare * ti * 0.4 + ti * 0.6);
    }

    // The running sum is kept in the stored field, rounded after every block of 8 samples.
    float& mean = project.sensationTempMean[season];
    mean = 0.0f;
    for (int block = 0; block < seriesLength; block += 8) {
        double sum = mean;
        for (int n = block; n < block + 8; ++n)
            sum += sensation[n];
        mean = static_cast<float>(sum);
    }
    mean = static_cast<float>(mean * 0.0014880953);
}
