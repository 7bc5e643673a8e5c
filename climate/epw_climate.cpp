// SPDX-License-Identifier: GPL-3.0-or-later
#include "climate/epw_climate.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "climate/day_value_ranges.h"

namespace {

constexpr double pi = std::numbers::pi;
constexpr double degree = pi / 180.0;
constexpr double solarConstant = 1367.0;    // W/m2
constexpr double luminousEfficacy = 110.0;  // lm/W of global irradiance
constexpr double hourAngle = pi / 12.0;     // the hour angle the sun moves in an hour
// A day's mean, range or wind stands for the day when at least half its hours hold it.
constexpr int hoursForADay = 12;
constexpr int windSectors = 16;
constexpr const char* seasonNames[4] = {"spring", "summer", "autumn", "winter"};
// Days of each month of a common and of a leap year.
constexpr int monthDays[2][12] = {{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
                                  {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}};

// Season of a month (1..12): March to May spring, June to August summer, September to
// November autumn, December to February winter.
int seasonOfMonth(int month) {
    return month == 12 ? 3 : month <= 2 ? 3 : (month - 3) / 3;
}

// The sun on day n (1..366) at latitude phi (radians): declination after Cooper, sunset
// hour angle, astronomical day length (h) and the extraterrestrial irradiation on a
// horizontal surface (Wh/m2), as the program's own climate data compute them.
struct SolarDay {
    double declination;
    double sunset;
    double dayLength;
    double extraterrestrial;
};

SolarDay solarDay(double phi, int n) {
    SolarDay day;
    day.declination = 23.45 * degree * std::sin(2.0 * pi * (284 + n) / 365.0);
    const double e0 = 1.0 + 0.033 * std::cos(2.0 * pi * n / 365.0);
    const double x = -std::tan(phi) * std::tan(day.declination);
    day.sunset = x <= -1.0 ? pi : x >= 1.0 ? 0.0 : std::acos(x);
    day.dayLength = 24.0 * day.sunset / pi;
    const double h0 = 24.0 / pi * solarConstant * e0 *
                      (std::cos(phi) * std::cos(day.declination) * std::sin(day.sunset) +
                       day.sunset * std::sin(phi) * std::sin(day.declination));
    day.extraterrestrial = std::max(0.0, h0);
    return day;
}

// Hours by which apparent solar time runs ahead of the file's standard time on day n.
double solarTimeOffset(const EpwPlace& place, int n) {
    const double b = 2.0 * pi * (n - 81) / 364.0;
    const double equationOfTime = 9.87 * std::sin(2.0 * b) - 7.53 * std::cos(b) - 1.5 * std::sin(b);
    return (4.0 * (place.longitude - 15.0 * place.timeZone) + equationOfTime) / 60.0;
}

// The roots of p + q cos w within (a, b), an interval within a little more than half a
// turn of 0 (at most six).
int cosineRoots(double p, double q, double a, double b, double* roots) {
    int count = 0;
    if (std::fabs(q) < 1e-12 || std::fabs(p / q) >= 1.0) return 0;
    const double w = std::acos(-p / q);
    for (int k = -1; k <= 1; ++k)
        for (double root : {w + 2.0 * pi * k, -w + 2.0 * pi * k})
            if (root > a && root < b) roots[count++] = root;
    return count;
}

// The sun during one hour: the part of it in which the sun is up (0..1) and the mean
// cosine of its incidence on a vertical wall facing south over that part (0 while the
// sun is behind the wall).
struct HourSun {
    double sunlit;
    double wallCosine;
};

HourSun hourSun(double phi, double declination, double offset, int hour) {
    // Hour angles of the hour's start and end in apparent solar time, the middle brought
    // within one turn of noon.
    double a = (hour - 1 + offset - 12.0) * hourAngle;
    double b = a + hourAngle;
    const double turns = std::floor((a + b) / 2.0 / (2.0 * pi) + 0.5);
    a -= 2.0 * pi * turns;
    b -= 2.0 * pi * turns;
    // cos(zenith) = sunP + sunQ cos w; cos(incidence on the wall) = wallP + wallQ cos w.
    const double sunP = std::sin(declination) * std::sin(phi);
    const double sunQ = std::cos(declination) * std::cos(phi);
    const double wallP = -std::sin(declination) * std::cos(phi);
    const double wallQ = std::cos(declination) * std::sin(phi);
    double cuts[16];
    int n = 0;
    cuts[n++] = a;
    n += cosineRoots(sunP, sunQ, a, b, cuts + n);
    n += cosineRoots(wallP, wallQ, a, b, cuts + n);
    cuts[n++] = b;
    std::sort(cuts, cuts + n);
    double sunlit = 0.0, wall = 0.0;
    for (int i = 0; i + 1 < n; ++i) {
        const double from = cuts[i], to = cuts[i + 1];
        const double middle = std::cos((from + to) / 2.0);
        if (to <= from || sunP + sunQ * middle <= 0.0) continue;
        sunlit += to - from;
        if (wallP + wallQ * middle > 0.0)
            wall += wallP * (to - from) + wallQ * (std::sin(to) - std::sin(from));
    }
    return {sunlit / hourAngle, sunlit > 0.0 ? std::max(0.0, wall / sunlit) : 0.0};
}

double wallIrradiance(const HourSun& sun, double direct, double diffuse, double global) {
    return direct * sun.wallCosine + 0.5 * diffuse + 0.5 * 0.2 * global;
}

// Everything one day of the file gives.
struct DayFacts {
    int season;
    bool complete;            // every hour with sun holds its three irradiances
    double global;            // Wh/m2
    double southWall;         // Wh/m2
    double extraterrestrial;  // Wh/m2 on a horizontal surface
    double clearness;         // global / extraterrestrial
    bool hasMean[3];          // temperature, humidity, wind speed of 12 hours or more
    double mean[3];
    double range;         // temperature range, valid with hasMean[0]
    double windX, windY;  // sums of the unit vectors of the hours with wind
    int windHours;
};

enum : int { temperatureMean = 0, humidityMean, speedMean };

double roundTo(double value, double step) {
    return std::floor(value / step + 0.5) * step;
}

double limited(double value, int index) {
    return std::clamp(value, dayValueRanges[index].lower, dayValueRanges[index].upper);
}

// The precision the climate data window shows, as the program's own data are rounded.
double stepOf(int index) {
    switch (index) {
        case valueT:
        case valueDT:
        case valueVspeed:
        case valueDDV:
            return 0.1;
        case valueE:
            return 10.0;
        default:
            return 1.0;
    }
}

double stored(double value, int index) {
    return roundTo(limited(value, index), stepOf(index));
}

// The variability of the wind direction of calm hours: no direction prevails.
constexpr double calmVariability = 5.0;

// 0 (one direction) .. 5 (any direction) from the mean resultant length of the hours'
// wind directions.
double directionVariability(double x, double y, int hours) {
    if (hours <= 0) return -1.0;
    return 5.0 * (1.0 - std::hypot(x, y) / hours);
}

// Counts of A, B and C days among 14 for a relative sunshine s, as the program's own
// climate data count them.
void dayTypeCounts(double s, int& a, int& b, int& c) {
    a = static_cast<int>(std::floor(14.0 * s * s + 0.5));
    c = static_cast<int>(std::floor(14.0 * (1.0 - s) * (1.0 - s) + 0.5));
    // a typical day always takes part, so the B values are part of the season's mean
    if (a + c > 13) {
        if (a >= c)
            a = 13 - c;
        else
            c = 13 - a;
    }
    b = 14 - a - c;
}

// The 14 letters: B days split into four gaps around two spells of A and two of C.
void sequenceFor(int a, int b, int c, char* sequence) {
    const int gaps[4] = {b / 4 + (0 < b % 4), b / 4 + (1 < b % 4), b / 4 + (2 < b % 4), b / 4};
    const struct {
        char letter;
        int count;
    } runs[8] = {{'B', gaps[0]}, {'A', (a + 1) / 2}, {'B', gaps[1]}, {'C', (c + 1) / 2},
                 {'B', gaps[2]}, {'A', a / 2},       {'B', gaps[3]}, {'C', c / 2}};
    int n = 0;
    for (const auto& run : runs)
        for (int i = 0; i < run.count; ++i)
            sequence[n++] = run.letter;
    sequence[n] = '\0';
}

class SeasonBuilder {
  public:
    SeasonBuilder(const std::vector<DayFacts>& days, const std::vector<double>& dayLengths,
                  int season)
        : season_(season) {
        for (std::size_t d = 0; d < days.size(); ++d)
            if (days[d].season == season) {
                days_.push_back(&days[d]);
                lengthSum_ += dayLengths[d];
            }
    }

    bool build(const EpwFile& file, const ClimateRecord& noiseRecord, SeasonClimate& out,
               EpwSeasonMeans& means, std::vector<std::string>& clamped, std::string* error) {
        // Each day value as the window stores it; one its range cuts is named.
        auto keep = [&](double value, int index, int type) {
            const double kept = stored(value, index);
            if (limited(value, index) != value) {
                const DayValueRange& range = dayValueRanges[index];
                char text[160];
                const int n = std::snprintf(text, sizeof text, "%s day type %c %s ",
                                            seasonNames[season_], "ABC"[type], range.label);
                std::string line(text, static_cast<std::size_t>(std::max(n, 0)));
                std::snprintf(text, sizeof text, range.format, value);
                line += text;
                std::snprintf(text, sizeof text, range.format, kept);
                line += std::string(" taken as ") + text;
                std::snprintf(text, sizeof text, " (%g..%g)", range.lower, range.upper);
                clamped.push_back(line + text);
            }
            return kept;
        };
        means.days = static_cast<int>(days_.size());
        means.dayLength = days_.empty() ? 0.0 : lengthSum_ / days_.size();
        if (!hourlyMeans(file, means, error) || !dailyMeans(means, error)) return false;

        // The day types: counts from the season's relative sunshine, the days ranked by
        // their clearness; A the clearest, C the dullest of the share each has.
        int a, b, c;
        dayTypeCounts(means.relativeSunshine, a, b, c);
        sequenceFor(a, b, c, out.sequence);
        std::vector<const DayFacts*> ranked;
        for (const DayFacts* d : days_)
            if (d->complete) ranked.push_back(d);
        std::stable_sort(ranked.begin(), ranked.end(), [](const DayFacts* x, const DayFacts* y) {
            return x->clearness < y->clearness;
        });
        const int n = static_cast<int>(ranked.size());
        // A type that the sequence leaves out still gets values of its own, from a
        // fourteenth of the days at least, for a sequence the user may type.
        auto share = [n](int count) {
            const int least = (n + 13) / 14;
            return std::min(n,
                            std::max(least, static_cast<int>(std::floor(n * count / 14.0 + 0.5))));
        };
        const int dullCount = share(c), clearCount = share(a);
        const std::vector<const DayFacts*> dull(ranked.begin(), ranked.begin() + dullCount);
        const std::vector<const DayFacts*> clear(ranked.end() - clearCount, ranked.end());
        // The typical days lie between the two, when the two leave any.
        const std::vector<const DayFacts*> typical(
            ranked.begin() + dullCount, ranked.begin() + std::max(dullCount, n - clearCount));

        const double wA = a / 14.0, wB = b / 14.0, wC = c / 14.0;
        DayValues* types[3] = {&out.dayA, &out.dayB, &out.dayC};
        // A and C from their days; B so that the sequence-weighted mean of the 14 days is
        // the season's mean, computed with A and C as they are stored.
        auto split = [&](int index, double mean, auto valueOfDays) {
            const double valueA = keep(valueOfDays(clear, mean), index, 0);
            const double valueC = keep(valueOfDays(dull, mean), index, 2);
            const double valueB = keep((mean - wA * valueA - wC * valueC) / wB, index, 1);
            (*types[0])[index] = static_cast<float>(valueA);
            (*types[1])[index] = static_cast<float>(valueB);
            (*types[2])[index] = static_cast<float>(valueC);
        };
        auto dailyMean = [](int which) {
            return [which](const std::vector<const DayFacts*>& group, double fallback) {
                double sum = 0.0;
                int count = 0;
                for (const DayFacts* d : group)
                    if (d->hasMean[which]) {
                        sum += d->mean[which];
                        ++count;
                    }
                return count > 0 ? sum / count : fallback;
            };
        };
        auto dailyRange = [](const std::vector<const DayFacts*>& group, double fallback) {
            double sum = 0.0;
            int count = 0;
            for (const DayFacts* d : group)
                if (d->hasMean[temperatureMean]) {
                    sum += d->range;
                    ++count;
                }
            return count > 0 ? sum / count : fallback;
        };
        auto meanOf = [](const std::vector<const DayFacts*>& group, double DayFacts::*field) {
            double sum = 0.0;
            for (const DayFacts* d : group)
                sum += d->*field;
            return group.empty() ? 0.0 : sum / group.size();
        };
        const double length = means.dayLength;
        auto illuminance = [length](double global) {
            // guard: a season without daylight would divide by zero; its illuminance is 0
            return length >= 2.0 ? luminousEfficacy * global / length : 0.0;
        };
        split(valueT, means.temperature, dailyMean(temperatureMean));
        split(valueDT, means.temperatureRange, dailyRange);
        split(valueHrel, means.humidity, dailyMean(humidityMean));
        split(valueVspeed, means.windSpeed, dailyMean(speedMean));
        // The irradiation of a day type is that of a day of its clearness in the season as a
        // whole, as the shipped data spread a type's clearness over all the season's days:
        // the mean of its own days would carry their dates (the clearest days of a northern
        // winter fall mostly in December, whose sun is the lowest).
        const double extraterrestrial = means.extraterrestrial;
        auto overTheSeason = [&](const std::vector<const DayFacts*>& group,
                                 double DayFacts::*field) {
            double sum = 0.0, extra = 0.0;
            for (const DayFacts* d : group) {
                sum += d->*field;
                extra += d->extraterrestrial;
            }
            // guard: days of a polar night have no extraterrestrial irradiation to scale by
            return extra > 0.0 ? sum / extra * extraterrestrial : meanOf(group, field);
        };
        split(valueR, means.southWall, [&](const std::vector<const DayFacts*>& group, double) {
            return overTheSeason(group, &DayFacts::southWall) / 24.0;
        });
        split(valueE, means.daylight, [&](const std::vector<const DayFacts*>& group, double) {
            return illuminance(overTheSeason(group, &DayFacts::global));
        });

        // The season's prevailing direction for all three types; the variability of the
        // direction from each type's own hours.
        const double direction =
            stored(std::fmod(std::floor(means.windDirection + 0.5), 360.0), valueDV);
        double seasonX = 0.0, seasonY = 0.0;
        int seasonHours = 0;
        for (const DayFacts* d : days_) {
            seasonX += d->windX;
            seasonY += d->windY;
            seasonHours += d->windHours;
        }
        const double seasonVariability =
            seasonHours > 0 ? directionVariability(seasonX, seasonY, seasonHours) : calmVariability;
        auto variability = [&](const std::vector<const DayFacts*>& group) {
            double x = 0.0, y = 0.0;
            int hours = 0;
            for (const DayFacts* d : group) {
                x += d->windX;
                y += d->windY;
                hours += d->windHours;
            }
            const double v = directionVariability(x, y, hours);
            return v < 0.0 ? seasonVariability : v;
        };
        const std::vector<const DayFacts*>* groups[3] = {&clear, &typical, &dull};
        const DayValues* noise[3] = {&noiseRecord.seasons[season_].dayA,
                                     &noiseRecord.seasons[season_].dayB,
                                     &noiseRecord.seasons[season_].dayC};
        for (int t = 0; t < 3; ++t) {
            (*types[t])[valueDV] = static_cast<float>(direction);
            (*types[t])[valueDDV] = static_cast<float>(keep(variability(*groups[t]), valueDDV, t));
            (*types[t])[valueL] = static_cast<float>(keep((*noise[t])[valueL], valueL, t));
        }
        out.durationDays = static_cast<float>(days_.size());
        return true;
    }

  private:
    bool missing(const char* what, std::string* error) const {
        if (error)
            *error = std::string("the weather file holds no ") + what + " in " +
                     seasonNames[season_] + ": every value is missing";
        return false;
    }

    // The means of the hourly values and the prevailing wind direction.
    bool hourlyMeans(const EpwFile& file, EpwSeasonMeans& means, std::string* error) const {
        double sums[3] = {0, 0, 0};
        int counts[3] = {0, 0, 0};
        double sectorCount[windSectors] = {};
        double sectorX[windSectors] = {}, sectorY[windSectors] = {};
        const int dayCount = epwDayCount(file);
        const int leap = file.leapYear ? 1 : 0;
        int month = 1, dayInMonth = 0;
        for (int d = 0; d < dayCount; ++d) {
            if (++dayInMonth > monthDays[leap][month - 1]) {
                dayInMonth = 1;
                ++month;
            }
            if (seasonOfMonth(month) != season_) continue;
            for (int h = 0; h < 24; ++h) {
                const EpwHour& hour = file.hours[d * 24 + h];
                const float values[3] = {hour.dryBulb, hour.relativeHumidity, hour.windSpeed};
                for (int k = 0; k < 3; ++k)
                    if (!epwValueMissing(values[k])) {
                        sums[k] += values[k];
                        ++counts[k];
                    }
                if (!epwValueMissing(hour.windDirection) && !epwValueMissing(hour.windSpeed) &&
                    hour.windSpeed > 0.0f) {
                    const int sector = static_cast<int>(std::floor(
                                           hour.windDirection / (360.0 / windSectors) + 0.5)) %
                                       windSectors;
                    sectorCount[sector] += 1.0;
                    sectorX[sector] += std::sin(hour.windDirection * degree);
                    sectorY[sector] += std::cos(hour.windDirection * degree);
                }
            }
        }
        if (counts[0] == 0) return missing("dry-bulb temperature", error);
        if (counts[1] == 0) return missing("relative humidity", error);
        if (counts[2] == 0) return missing("wind speed", error);
        means.temperature = sums[0] / counts[0];
        means.humidity = sums[1] / counts[1];
        means.windSpeed = sums[2] / counts[2];
        // The most frequent direction: the sector that with its two neighbours holds the
        // most hours, and the mean direction of those hours.
        int best = -1;
        double bestCount = 0.0;
        for (int s = 0; s < windSectors; ++s) {
            const int before = (s + windSectors - 1) % windSectors, after = (s + 1) % windSectors;
            const double count = sectorCount[before] + sectorCount[s] + sectorCount[after];
            if (count > bestCount) {
                bestCount = count;
                best = s;
            }
        }
        if (best < 0) {
            // calm all season: no direction prevails
            means.windDirection = 0.0;
            return true;
        }
        double x = 0.0, y = 0.0;
        for (int k = -1; k <= 1; ++k) {
            const int s = (best + k + windSectors) % windSectors;
            x += sectorX[s];
            y += sectorY[s];
        }
        double direction = std::atan2(x, y) / degree;
        if (direction < 0.0) direction += 360.0;
        means.windDirection = direction;
        return true;
    }

    bool dailyMeans(EpwSeasonMeans& means, std::string* error) const {
        double rangeSum = 0.0, wallSum = 0.0, globalSum = 0.0, extraSum = 0.0;
        int ranges = 0, complete = 0;
        for (const DayFacts* d : days_) {
            if (d->hasMean[temperatureMean]) {
                rangeSum += d->range;
                ++ranges;
            }
            if (d->complete) {
                wallSum += d->southWall;
                globalSum += d->global;
                extraSum += d->extraterrestrial;
                ++complete;
            }
        }
        if (ranges == 0) return missing("day with 12 or more dry-bulb temperatures", error);
        if (complete == 0)
            return missing("day whose daylight hours all hold their irradiances", error);
        means.temperatureRange = rangeSum / ranges;
        means.southWall = wallSum / complete / 24.0;
        means.globalIrradiation = globalSum / complete;
        means.extraterrestrial = extraSum / complete;
        means.daylight = means.dayLength >= 2.0
                             ? luminousEfficacy * means.globalIrradiation / means.dayLength
                             : 0.0;
        means.clearness = extraSum > 0.0 ? globalSum / extraSum : 0.0;
        // The relation between sunshine and global irradiation that the program's own
        // data use (Angstrom-Prescott, a = 0.25, b = 0.5), read the other way.
        means.relativeSunshine =
            means.dayLength < 0.5 ? 0.0 : std::clamp((means.clearness - 0.25) / 0.5, 0.0, 0.95);
        return true;
    }

    int season_;
    std::vector<const DayFacts*> days_;
    double lengthSum_ = 0.0;
};

}  // namespace

double southWallIrradiance(const EpwPlace& place, int dayOfYear, int hour, double directNormal,
                           double diffuseHorizontal, double globalHorizontal) {
    const double phi = place.latitude * degree;
    const SolarDay day = solarDay(phi, dayOfYear);
    return wallIrradiance(hourSun(phi, day.declination, solarTimeOffset(place, dayOfYear), hour),
                          directNormal, diffuseHorizontal, globalHorizontal);
}

bool deriveEpwClimate(const EpwFile& file, const ClimateRecord& noiseRecord, EpwClimate& climate,
                      std::string* error) {
    const int dayCount = epwDayCount(file);
    if (static_cast<int>(file.hours.size()) != dayCount * 24) {
        if (error) *error = "the weather file does not hold a whole year of hours";
        return false;
    }
    const double phi = file.place.latitude * degree;
    const int leap = file.leapYear ? 1 : 0;
    std::vector<DayFacts> days(dayCount);
    std::vector<double> dayLengths(dayCount);
    int month = 1, dayInMonth = 0;
    for (int d = 0; d < dayCount; ++d) {
        if (++dayInMonth > monthDays[leap][month - 1]) {
            dayInMonth = 1;
            ++month;
        }
        const SolarDay sun = solarDay(phi, d + 1);
        const double offset = solarTimeOffset(file.place, d + 1);
        DayFacts& facts = days[d];
        facts = DayFacts{};
        facts.season = seasonOfMonth(month);
        facts.complete = true;
        dayLengths[d] = sun.dayLength;
        double sums[3] = {0, 0, 0};
        int counts[3] = {0, 0, 0};
        double lowest = 0.0, highest = 0.0;
        for (int h = 1; h <= 24; ++h) {
            const EpwHour& hour = file.hours[d * 24 + h - 1];
            const HourSun hs = hourSun(phi, sun.declination, offset, h);
            const bool irradiances = !epwValueMissing(hour.directNormal) &&
                                     !epwValueMissing(hour.diffuseHorizontal) &&
                                     !epwValueMissing(hour.globalHorizontal);
            if (irradiances) {
                facts.global += hour.globalHorizontal;
                facts.southWall += wallIrradiance(hs, hour.directNormal, hour.diffuseHorizontal,
                                                  hour.globalHorizontal);
            } else if (hs.sunlit > 0.0) {
                facts.complete = false;
            }
            const float values[3] = {hour.dryBulb, hour.relativeHumidity, hour.windSpeed};
            for (int k = 0; k < 3; ++k)
                if (!epwValueMissing(values[k])) {
                    sums[k] += values[k];
                    if (k == temperatureMean) {
                        lowest = counts[k] == 0 ? values[k] : std::min<double>(lowest, values[k]);
                        highest = counts[k] == 0 ? values[k] : std::max<double>(highest, values[k]);
                    }
                    ++counts[k];
                }
            if (!epwValueMissing(hour.windDirection) && !epwValueMissing(hour.windSpeed) &&
                hour.windSpeed > 0.0f) {
                facts.windX += std::sin(hour.windDirection * degree);
                facts.windY += std::cos(hour.windDirection * degree);
                ++facts.windHours;
            }
        }
        for (int k = 0; k < 3; ++k) {
            facts.hasMean[k] = counts[k] >= hoursForADay;
            facts.mean[k] = facts.hasMean[k] ? sums[k] / counts[k] : 0.0;
        }
        facts.range = highest - lowest;
        // guard: a polar night has no extraterrestrial irradiation; its clearness is 0
        facts.extraterrestrial = sun.extraterrestrial;
        facts.clearness = sun.extraterrestrial > 0.0 ? facts.global / sun.extraterrestrial : 0.0;
    }

    EpwClimate result{};
    for (int s = 0; s < 4; ++s) {
        SeasonBuilder builder(days, dayLengths, s);
        if (!builder.build(file, noiseRecord, result.record.seasons[s], result.means[s],
                           result.clamped, error))
            return false;
    }
    climate = result;
    if (error) error->clear();
    return true;
}
