// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/adaptive_comfort.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "project/project_record.h"

namespace {

constexpr double runningMeanFactor = 0.8;  // the weight of each day is 0.8 of the next one's
constexpr int prevailingDays = 7;

// A sample stored in single precision on a limit counts as on it: the limit and the sample
// are compared with this margin, K, far below any difference an occupant feels.
constexpr double limitMargin = 1e-4;

// The second addition keeps the index from going negative, as % takes the sign of its left
// operand: the day before day 0 gives -1, then 13. With k = 14 the result is the day itself.
int dayBefore(int day, int k) {
    return ((day - k) % sequenceDays + sequenceDays) % sequenceDays;
}

// The shares in the order of adaptiveComfortShareFields: inside categories I, II, III,
// above and below II, inside ASHRAE 90 % and 80 %, above and below 80 %.
constexpr int shareCount = std::size(adaptiveComfortShareFields);
// seasonAdaptiveComfort fills its counters by literal index, so a share added to the table has to
// stop the build here until it is counted. A mere change of order is not caught.
static_assert(shareCount == 9);

}  // namespace

// The two spans must not overlap, because later days still read the daily means of earlier ones.
void en16798RunningMean(std::span<const double, sequenceDays> dailyMean,
                        std::span<double, sequenceDays> runningMean) {
    // The weights 0.2, 0.16, 0.128 and so on add up to 1 - 0.8^14, about 0.956, over 14 days;
    // dividing by it makes a constant 10 degC give exactly that mean, apart from rounding.
    const double norm = 1.0 - std::pow(runningMeanFactor, sequenceDays);
    for (int d = 0; d < sequenceDays; ++d) {
        double sum = 0;
        double weight = 1.0 - runningMeanFactor;
        for (int k = 1; k <= sequenceDays; ++k) {
            sum += weight * dailyMean[dayBefore(d, k)];
            weight *= runningMeanFactor;
        }
        runningMean[d] = sum / norm;
    }
}

void ashrae55PrevailingMean(std::span<const double, sequenceDays> dailyMean,
                            std::span<double, sequenceDays> prevailingMean) {
    for (int d = 0; d < sequenceDays; ++d) {
        double sum = 0;
        // The seven days weigh the same; day 0 averages days 13 down to 7 of the repeating
        // sequence.
        for (int k = 1; k <= prevailingDays; ++k)
            sum += dailyMean[dayBefore(d, k)];
        prevailingMean[d] = sum / prevailingDays;
    }
}

ComfortBand en16798Band(double runningMean, int category) {
    // A running mean of 20 gives 25.4 degC, so category II spans 21.4 to 28.4; a mean of 5 is held
    // to 10 and gives 22.1.
    const double tc = 0.33 * std::clamp(runningMean, 10.0, 30.0) + 18.8;
    switch (category) {
        case 1:
            return {tc - 3.0, tc + 2.0};
        case 3:
            return {tc - 5.0, tc + 4.0};
        // Any category other than 1 and 3 gets the band of category II.
        default:
            return {tc - 4.0, tc + 3.0};
    }
}

ComfortBand ashrae55Band(double prevailingMean, int acceptability) {
    const double tc = 0.31 * std::clamp(prevailingMean, 10.0, 33.5) + 17.8;
    // Anything but 90 takes the 80 % width. A prevailing mean of 20 gives 24.0 degC, hence 21.5 to
    // 26.5 for 90 % and 20.5 to 27.5 for 80 %.
    const double half = acceptability == 90 ? 2.5 : 3.5;
    return {tc - half, tc + half};
}

SeasonAdaptiveComfort seasonAdaptiveComfort(std::span<const float, seriesLength> exterior,
                                            std::span<const float, seriesLength> operative) {
    SeasonAdaptiveComfort result;
    double dailyMean[sequenceDays];
    bool numbers = true;
    for (int d = 0; d < sequenceDays; ++d) {
        double sum = 0;
        for (int n = 0; n < samplesPerDay; ++n)
            sum += exterior[d * samplesPerDay + n];
        dailyMean[d] = sum / samplesPerDay;
        // A single sample that is not finite makes the daily mean not finite too, so one test
        // covers the whole day.
        numbers = numbers && std::isfinite(dailyMean[d]);
    }
    en16798RunningMean(dailyMean, result.runningMean);
    ashrae55PrevailingMean(dailyMean, result.prevailingMean);

    int counts[shareCount] = {};
    for (int d = 0; d < sequenceDays; ++d) {
        const ComfortBand en[] = {en16798Band(result.runningMean[d], 1),
                                  en16798Band(result.runningMean[d], 2),
                                  en16798Band(result.runningMean[d], 3)};
        const ComfortBand ashrae90 = ashrae55Band(result.prevailingMean[d], 90);
        const ComfortBand ashrae80 = ashrae55Band(result.prevailingMean[d], 80);
        // The limits with their margins, as inside, above and below compare.
        const ComfortBand bands[5] = {en[0], en[1], en[2], ashrae90, ashrae80};
        double lower[5], upper[5];
        for (int b = 0; b < 5; ++b) {
            lower[b] = bands[b].lower - limitMargin;
            upper[b] = bands[b].upper + limitMargin;
        }
        int day[shareCount] = {};
        bool finite = true;
        for (int n = 0; n < samplesPerDay; ++n) {
            const double t = operative[d * samplesPerDay + n];
            // A NaN fails every comparison below and would silently count in no band, so it is
            // tracked apart.
            finite = finite && std::isfinite(t);
            day[0] += t >= lower[0] && t <= upper[0];
            day[1] += t >= lower[1] && t <= upper[1];
            day[2] += t >= lower[2] && t <= upper[2];
            day[3] += t > upper[1];
            day[4] += t < lower[1];
            day[5] += t >= lower[3] && t <= upper[3];
            day[6] += t >= lower[4] && t <= upper[4];
            day[7] += t > upper[4];
            day[8] += t < lower[4];
        }
        numbers = numbers && finite;
        for (int i = 0; i < shareCount; ++i)
            counts[i] += day[i];
    }
    // 336 of the 672 samples make 50 %. One bad sample in either series voids all nine shares.
    for (int i = 0; i < shareCount; ++i)
        result.shares.*adaptiveComfortShareFields[i].member =
            numbers ? counts[i] * 100.0 / seriesLength : std::numeric_limits<double>::quiet_NaN();
    return result;
}

// Two passes are needed: the total of the days must be known before a season's weight can be
// formed.
AdaptiveComfort adaptiveComfort(const ProjectRecord& record) {
    AdaptiveComfort result;
    double weights[seasonCount];
    double days = 0;
    for (int s = 0; s < seasonCount; ++s) {
        result.seasons[s] =
            seasonAdaptiveComfort(record.exteriorTempSeries[s], record.sensationTempSeries[s]);
        // A season of no days (or a negative count) weighs nothing.
        weights[s] = std::max(0.0, static_cast<double>(record.climate.seasons[s].durationDays));
        days += weights[s];
    }
    for (int s = 0; s < seasonCount; ++s) {
        // Durations of 90, 90, 0 and 0 days give weights of 0.5, 0.5, 0 and 0. A season whose
        // shares are NaN makes the year NaN even at weight 0.
        const double weight = days > 0 ? weights[s] / days : 1.0 / seasonCount;
        for (const AdaptiveComfortShareField& field : adaptiveComfortShareFields)
            result.year.*field.member += weight * result.seasons[s].shares.*field.member;
    }
    // 10 % above category II over 365 days gives 876 hours; with no days at all the result is 0,
    // although the shares are then averaged equally.
    result.overheatingHours = result.year.aboveII * 0.01 * days * 24.0;
    return result;
}
