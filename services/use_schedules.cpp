// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/use_schedules.h"

namespace {

struct Step {
    int dx;
    int dy;
};

// A day shape: its moves, the rest of the twelve standing still.
struct DayShape {
    int count;
    Step steps[12];
};

// Day shapes per schedule, Monday first.
constexpr int insulationShapes[scheduleCount][weekDays] = {
    {1, 1, 1, 1, 1, 1, 1},
    {1, 1, 1, 1, 1, 0, 0},
    {0, 0, 0, 0, 0, 1, 1},
};
constexpr int gainShapes[scheduleCount][weekDays] = {
    {0, 0, 0, 0, 0, 3, 3},
    {2, 2, 2, 2, 2, 0, 0},
    {1, 1, 1, 1, 1, 4, 4},
};

// Insulation: shape 0 stays at night level; shape 1 rises to the day level for the day.
constexpr DayShape insulationDays[2] = {
    {1, {{28, 0}}},
    {5, {{9, 0}, {2, -30}, {9, 0}, {2, 30}, {6, 0}}},
};

// Gains: moves between the levels Dm, D and DM.
// clang-format off
constexpr DayShape gainDays[5] = {
    {12, {{9, 0}, {0, -40}, {2, 0}, {0, 20}, {5, 0}, {0, 20}, {5, 0}, {0, -40}, {5, 0}, {0, 20},
          {2, 0}, {0, 20}}},
    // The day's moves reach 21 pixels only; the last one completes the day's 28, so the days
    // after it stay under their names.
    {7, {{9, 0}, {0, -40}, {7, 0}, {0, 20}, {5, 0}, {0, 20}, {7, 0}}},
    {1, {{28, 0}}},
    {9, {{9, 0}, {0, -20}, {7, 0}, {0, 20}, {5, 0}, {0, -20}, {5, 0}, {0, 20}, {2, 0}}},
    {5, {{9, 0}, {0, -20}, {14, 0}, {0, 20}, {5, 0}}},
};
// clang-format on

bool validSchedule(int schedule) {
    return schedule >= 0 && schedule < scheduleCount;
}

WeekCurve weekCurve(const int (&shapes)[weekDays], const DayShape* days, int startLevel) {
    WeekCurve curve;
    CurvePoint at{curveLeft, startLevel};
    curve.points[curve.count++] = at;
    for (int day = 0; day < weekDays; ++day) {
        const DayShape& shape = days[shapes[day]];
        for (int i = 0; i < shape.count; ++i) {
            at = {at.x + shape.steps[i].dx, at.y + shape.steps[i].dy};
            curve.points[curve.count++] = at;
        }
    }
    return curve;
}

}  // namespace

WeekCurve insulationCurve(int schedule) {
    if (!validSchedule(schedule)) return {};
    return weekCurve(insulationShapes[schedule], insulationDays, insulationNightLevel);
}

WeekCurve gainCurve(int schedule) {
    if (!validSchedule(schedule)) return {};
    return weekCurve(gainShapes[schedule], gainDays, gainLowLevel);
}
