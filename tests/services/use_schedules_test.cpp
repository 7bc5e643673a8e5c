// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/use_schedules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace {

// The highest point (smallest y) the curve reaches within a weekday, strictly inside it.
int highestInDay(const WeekCurve& curve, int weekday) {
    // Neighbouring days share their boundary x: with days of 28 pixels, weekday 1 runs from
    // curveLeft + 28 to curveLeft + 56, where weekday 2 begins.
    const int left = curveLeft + weekday * dayPixels, right = left + dayPixels;
    int highest = INT_MAX;
    for (int i = 0; i + 1 < curve.count; ++i) {
        const CurvePoint& a = curve.points[i];
        const CurvePoint& b = curve.points[i + 1];
        // A segment that only touches the day's edge is skipped, and so is a vertical move exactly
        // on the boundary. Otherwise a step up at midnight would count for the day before as well.
        // A segment that does overlap the day counts with both its end points, even one that lies
        // on or beyond the edge.
        if (std::max(a.x, b.x) <= left || std::min(a.x, b.x) >= right) continue;
        highest = std::min({highest, a.y, b.y});
    }
    // Stays INT_MAX when no segment crosses the day, which matches none of the expected tops, so a
    // gap in the curve fails the test.
    return highest;
}

TEST(UseSchedules, EachDayOfTheWeekHasTheShapeOfItsSchedule) {
    const struct {
        const char* name;
        WeekCurve curve;
        // Expected smallest y for each day, the weekend in the last two places; 40 is drawn higher
        // than 70.
        int top[weekDays];
    } cases[] = {
        {"insulation A", insulationCurve(0), {40, 40, 40, 40, 40, 40, 40}},
        {"insulation B: five raised days, a flat weekend",
         insulationCurve(1),
         {40, 40, 40, 40, 40, 70, 70}},
        {"insulation C", insulationCurve(2), {70, 70, 70, 70, 70, 40, 40}},
        {"gains A", gainCurve(0), {40, 40, 40, 40, 40, 60, 60}},
        {"gains B", gainCurve(1), {80, 80, 80, 80, 80, 40, 40}},
        {"gains C", gainCurve(2), {40, 40, 40, 40, 40, 60, 60}},
    };
    for (const auto& c : cases) {
        ASSERT_GT(c.curve.count, 1) << c.name;
        for (int day = 0; day < weekDays; ++day)
            EXPECT_EQ(highestInDay(c.curve, day), c.top[day]) << c.name << " day " << day;
    }
}

// Also protects the fixed fault of gains shape 1, whose moves covered 21 of the day's 28
// pixels and pushed the days after it out from under their names.
TEST(UseSchedules, WeekStartsAndEndsAtItsBaseLevelSevenDaysApart) {
    for (int schedule = 0; schedule < scheduleCount; ++schedule) {
        const struct {
            WeekCurve curve;
            int base;
            bool steps;  // only horizontal and vertical moves
        } curves[] = {{insulationCurve(schedule), insulationNightLevel, false},
                      {gainCurve(schedule), gainLowLevel, true}};
        for (const auto& c : curves) {
            const CurvePoint first = c.curve.points[0], last = c.curve.points[c.curve.count - 1];
            EXPECT_EQ(first.x, curveLeft) << schedule;
            EXPECT_EQ(first.y, c.base) << schedule;
            // The curve has to span the full week: a day whose moves add up to too few pixels
            // shifts the later ones left and shows here as a last x that is too small.
            EXPECT_EQ(last.x, curveLeft + weekDays * dayPixels) << schedule;
            EXPECT_EQ(last.y, c.base) << schedule;
            for (int i = 1; i < c.curve.count; ++i) {
                const CurvePoint a = c.curve.points[i - 1], b = c.curve.points[i];
                EXPECT_TRUE(a.x != b.x || a.y != b.y) << "no move in place, point " << i;
                // A step changes x or y, never both; the insulation curves may slope, so they pass
                // whatever their moves are.
                EXPECT_TRUE(!c.steps || a.x == b.x || a.y == b.y) << "steps only, point " << i;
            }
        }
    }
}

TEST(UseSchedules, ScheduleOutsideABCHasNoCurve) {
    // The values just below and just above the valid 0 to 2, and one far out; an empty curve is
    // the answer to each.
    for (int schedule : {-1, 3, 1000}) {
        EXPECT_EQ(insulationCurve(schedule).count, 0) << schedule;
        EXPECT_EQ(gainCurve(schedule).count, 0) << schedule;
    }
}

}  // namespace
