// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The week curves of the building-use schedules A, B and C: the day-night insulation
// changes and the internal gains, one day shape per weekday (Monday first), each day 28
// pixels wide, as the building-use parameters dialog draws them (y grows downward).

inline constexpr int scheduleCount = 3;  // 0 A, 1 B, 2 C
inline constexpr int weekDays = 7;
inline constexpr int dayPixels = 28;
inline constexpr int curveLeft = 60;  // where the week starts in the pictures

// Levels of the insulation picture ("Gt d" by day, "Gt n" by night) and of the gains
// picture ("DM", "D", "Dm").
inline constexpr int insulationDayLevel = 40, insulationNightLevel = 70;
inline constexpr int gainHighLevel = 40, gainMiddleLevel = 60, gainLowLevel = 80;

struct CurvePoint {
    int x;
    int y;
};

// A week's polyline: at most 12 moves a day.
struct WeekCurve {
    static constexpr int capacity = weekDays * 12 + 1;
    CurvePoint points[capacity];
    int count = 0;
};

// The week's curve of a schedule from its start level at x = 60; an empty curve for a
// schedule other than 0, 1, 2.
WeekCurve insulationCurve(int schedule);
WeekCurve gainCurve(int schedule);
