// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "climate/climate_database.h"
#include "climate/epw_climate.h"
#include "climate/epw_file.h"
#include "climate/epw_import.h"
#include "climate/zone_map.h"
#include "support/synthetic_weather.h"

// Importing a year's weather file must feel instant: well under a tenth of a second on
// one core, from reading the file to the climate record ready to apply.
static void BM_ImportYearOfWeather(benchmark::State& state) {
    loadZoneMap(ZENTHARA_SOURCE_DIR "/data/MAPZONES.MZO");
    loadClimateDatabase(ZENTHARA_SOURCE_DIR "/data/ZENTHARA.DB0");
    const std::string path = std::filesystem::temp_directory_path() /
                             ("zenthara-bench-" + std::to_string(getpid()) + ".epw");
    writeTextFile(path, epwText(syntheticYear()));
    for (auto _ : state) {
        WeatherImport import;
        const bool ok = prepareWeatherImport(path, import);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(import.climate.record);
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_ImportYearOfWeather)->Unit(benchmark::kMillisecond);

// The two halves: reading the 8,760 rows, and the season climate from them.
static void BM_ReadYearOfWeather(benchmark::State& state) {
    const std::string text = epwText(syntheticYear());
    for (auto _ : state) {
        EpwFile file;
        const bool ok = parseEpw(text, "bench.epw", file);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(file.hours.data());
    }
}
BENCHMARK(BM_ReadYearOfWeather)->Unit(benchmark::kMillisecond);

static void BM_DeriveSeasonClimate(benchmark::State& state) {
    EpwFile file;
    parseEpw(epwText(syntheticYear()), "bench.epw", file);
    const ClimateRecord noise{};
    for (auto _ : state) {
        EpwClimate climate;
        const bool ok = deriveEpwClimate(file, noise, climate);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(climate.record);
    }
}
BENCHMARK(BM_DeriveSeasonClimate)->Unit(benchmark::kMillisecond);
