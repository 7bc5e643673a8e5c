// SPDX-License-Identifier: GPL-3.0-or-later
// The weather-file reader and the season climate derived from it. An input that begins
// with "LOCATION" is a whole weather file. Any other input picks a synthetic year (a
// common one when its first byte is even, a leap year when it is odd) and replaces
// lines of it: each patch is a two-byte line number (modulo the number of lines) and the
// new line up to the next line break, so that the fuzzer reaches the season climate
// with files that are mostly sound. Stops on a sanitizer report, on a refusal that is
// not one line, or on a climate whose values are not numbers within the climate data
// window's ranges.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "climate/climate_database.h"
#include "climate/epw_climate.h"
#include "climate/epw_file.h"
#include "support/synthetic_weather.h"

namespace {

std::vector<std::string> years[2];
ClimateRecord noise{};

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    years[0] = epwLines(syntheticYear(false));
    years[1] = epwLines(syntheticYear(true));
    for (SeasonClimate& season : noise.seasons)
        season.dayB[valueL] = 60.0f;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string text;
    if (input.substr(0, 8) == "LOCATION" || size == 0) {
        text = input;
    } else {
        std::vector<std::string> lines = years[data[0] % 2];
        for (std::size_t i = 1; i + 2 <= size;) {
            const std::size_t line = (std::size_t{data[i]} << 8 | data[i + 1]) % lines.size();
            i += 2;
            std::size_t end = input.find('\n', i);
            if (end == std::string_view::npos) end = size;
            lines[line] = input.substr(i, end - i);
            i = end + 1;
        }
        text = joinedLines(lines);
    }

    EpwFile file;
    std::string error;
    if (!parseEpw(text, "fuzz.epw", file, &error)) {
        check(!error.empty() && error.find('\n') == std::string::npos);
        return 0;
    }
    check(file.hours.size() == static_cast<std::size_t>(epwDayCount(file)) * 24);
    check(!file.place.city.empty());
    EpwClimate climate;
    if (!deriveEpwClimate(file, noise, climate, &error)) {
        check(!error.empty() && error.find('\n') == std::string::npos);
        return 0;
    }
    float days = 0.0f;
    for (int s = 0; s < 4; ++s) {
        const SeasonClimate& season = climate.record.seasons[s];
        days += season.durationDays;
        check(std::strlen(season.sequence) == 14);
        check(std::strspn(season.sequence, "ABC") == 14);
        const EpwSeasonMeans& m = climate.means[s];
        for (double value : {m.temperature, m.temperatureRange, m.humidity, m.windSpeed,
                             m.windDirection, m.southWall, m.globalIrradiation, m.daylight,
                             m.dayLength, m.clearness, m.relativeSunshine})
            check(std::isfinite(value));
    }
    check(days == static_cast<float>(epwDayCount(file)));
    // Every value is a number within the window's ranges: clamping changes nothing.
    check(climateRecordFault(climate.record) == nullptr);
    check(clampClimateRecord(climate.record) == 0);
    return 0;
}
