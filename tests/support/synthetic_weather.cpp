// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/synthetic_weather.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>

namespace {

// Builds a year of hourly weather from formulas and a fixed-seed generator, then prints it as EPW
// text. syntheticYear draws one random number per day for the clearness and one per hour for the
// wind direction; temperature, humidity, wind speed and radiation all follow from the clearness,
// the date and the hour. epwLines formats the result, joinedLines adds the line ends and epwText
// chains the two. The draws come from one sequence, so an extra or missing one changes all the
// weather after it.
constexpr double pi = std::numbers::pi;
constexpr double degree = pi / 180.0;

// A small deterministic generator, so that every run writes the same year.
class Random {
  public:
    // A xorshift step. The shift by 11 keeps the top 53 bits, and dividing by 2 to the 53rd gives
    // a value from 0 up to but not including 1. The state must not become zero, since the three
    // shifts would then return zero for ever.
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<double>(state_ >> 11) / 9007199254740992.0;
    }

  private:
    std::uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

// Rounds to the nearest multiple of step: 12.34 with step 0.1 becomes round(123.4) * 0.1 = 12.3.
double rounded(double value, double step) {
    return std::round(value / step) * step;
}

}  // namespace

SyntheticYear syntheticYear(bool leap, double latitude, double longitude, double timeZone) {
    SyntheticYear year;
    year.leap = leap;
    year.latitude = latitude;
    year.longitude = longitude;
    year.timeZone = timeZone;
    const int monthDays[12] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    Random random;
    double clearness = 0.45;
    const double phi = latitude * degree;
    // Day of the year, counted from 1 because it is raised before its first use.
    int n = 0;
    for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= monthDays[month - 1]; ++day) {
            ++n;
            // Days come in spells: each day's clearness leans on the day before.
            clearness =
                std::clamp(0.6 * clearness + 0.4 * (0.08 + 0.7 * random.next()), 0.05, 0.78);
            const double season = std::cos(2.0 * pi * (n - 200) / 365.0);  // 1 in July
            // The last term changes sign with the season, so clear days are warmer in summer and
            // colder in winter: clearness 0.7 gives 23.5 where season is 1 and 0.5 where it is -1.
            const double mean = 12.0 + 10.0 * season + 5.0 * season * (clearness - 0.4);
            const double range = 3.0 + 12.0 * clearness;
            const bool breeze = clearness > 0.55;
            const double declination = 23.45 * degree * std::sin(2.0 * pi * (284 + n) / 365.0);
            // The angle for the equation of time, which comes out in minutes. It is therefore
            // added to the four minutes per degree of longitude below before the division by 60;
            // the default site contributes 4 * (7.69 - 15) = -29.2 minutes.
            const double b = 2.0 * pi * (n - 81) / 364.0;
            const double equation = 9.87 * std::sin(2 * b) - 7.53 * std::cos(b) - 1.5 * std::sin(b);
            for (int hour = 1; hour <= 24; ++hour) {
                SyntheticHour h{};
                h.month = month;
                h.day = day;
                h.hour = hour;
                // Highest at hour 15 and lowest at hour 3; humidity takes it with a minus sign, so
                // the warm hours are the dry ones.
                const double wave = std::sin(2.0 * pi * (hour - 9) / 24.0);
                h.dryBulb = rounded(mean + 0.5 * range * wave, 0.1);
                h.humidity =
                    std::clamp(std::round(88.0 - 45.0 * clearness - 12.0 * wave), 5.0, 100.0);
                h.speed = rounded(std::max(0.0, 1.5 + 5.0 * (0.8 - clearness) + 1.2 * wave), 0.1);
                // From -20 to 20 degrees around the day's main wind. It is drawn before the test
                // for calm, so the number of draws does not depend on the speed.
                const double turn = 40.0 * (random.next() - 0.5);
                h.direction =
                    h.speed == 0.0
                        ? 0.0
                        : std::round(std::fmod((breeze ? 135.0 : 315.0) + turn + 360.0, 360.0));
                // The sun at the middle of the hour, in solar time.
                const double solar =
                    hour - 0.5 + (4.0 * (longitude - 15.0 * timeZone) + equation) / 60.0;
                // The hour angle, zero at solar noon and 15 degrees for each hour after it.
                const double omega = (solar - 12.0) * 15.0 * degree;
                const double cosZenith = std::sin(phi) * std::sin(declination) +
                                         std::cos(phi) * std::cos(declination) * std::cos(omega);
                // With the sun at or below the horizon the three radiation values keep the zeros
                // of h{}.
                if (cosZenith > 0.0) {
                    const double global = clearness * 1367.0 * cosZenith;
                    const double diffuseShare = std::clamp(1.0 - 1.1 * clearness, 0.12, 1.0);
                    h.global = std::round(global);
                    h.diffuse = std::round(global * diffuseShare);
                    // Computed from the rounded global and diffuse, so the printed figures agree
                    // with each other. Near the horizon the division would magnify the rounding
                    // error, so a very low sun gets no direct part.
                    h.direct =
                        cosZenith > 0.05 ? std::round((h.global - h.diffuse) / cosZenith) : 0.0;
                    // Without a direct part all the global radiation is diffuse, and the parts
                    // still add up.
                    if (h.direct == 0.0) h.diffuse = h.global;
                }
                year.hours.push_back(h);
            }
        }
    return year;
}

// The eight header lines come first, so year.hours[i] is at index 8 + i: a test that alters 1
// January hour 1 edits lines[8].
std::vector<std::string> epwLines(const SyntheticYear& year) {
    std::vector<std::string> lines;
    char text[512];
    std::snprintf(text, sizeof text, "LOCATION,%s,-,%s,%s,160590,%.2f,%.2f,%.1f,%.1f",
                  year.city.c_str(), year.country.c_str(), year.source.c_str(), year.latitude,
                  year.longitude, year.timeZone, year.elevation);
    lines.push_back(text);
    lines.push_back("DESIGN CONDITIONS,0");
    lines.push_back("TYPICAL/EXTREME PERIODS,0");
    lines.push_back("GROUND TEMPERATURES,0");
    lines.push_back(std::string("HOLIDAYS/DAYLIGHT SAVINGS,") + (year.leap ? "Yes" : "No") +
                    ",0,0,0");
    lines.push_back("COMMENTS 1,A synthetic year written by the tests");
    lines.push_back("COMMENTS 2,Every value is known to the test that wrote it");
    lines.push_back("DATA PERIODS,1,1,Data,Sunday, 1/ 1,12/31");
    for (const SyntheticHour& h : year.hours) {
        // The fields the import does not read hold plausible values or their missing codes.
        std::snprintf(text, sizeof text,
                      "%d,%d,%d,%d,60,?9?9?9?9E0?9?9?9?9?9?9?9?9?9?9?9?9?9?9?9*9*9?9?9?9,%.1f,%.1f,"
                      "%.0f,101300,9999,9999,350,%.0f,%.0f,%.0f,999999,999999,999999,9999,%.0f,"
                      "%.1f,5,5,9999,99999,9,999999999,10,0.1,0,88,999,999,99",
                      year.leap ? 2024 : 2023, h.month, h.day, h.hour, h.dryBulb, h.dryBulb - 5.0,
                      h.humidity, h.global, h.direct, h.diffuse, h.direction, h.speed);
        lines.push_back(text);
    }
    return lines;
}

std::string joinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

std::string epwText(const SyntheticYear& year) {
    return joinedLines(epwLines(year));
}

bool writeTextFile(const std::string& path, const std::string& text) {
    // Binary mode keeps the CR LF pairs as they are; text mode on Windows would write CR CR LF.
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}
