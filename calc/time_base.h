// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A season is represented by a periodic 14-day sequence of half-hour samples.
inline constexpr int seasonCount = 4;  // 0 spring, 1 summer, 2 autumn, 3 winter
inline constexpr int sequenceDays = 14;
inline constexpr int samplesPerDay = 48;
inline constexpr int seriesLength = sequenceDays * samplesPerDay;  // 672
inline constexpr int maxHarmonics = 113;

enum Season : int { spring = 0, summer = 1, autumn = 2, winter = 3 };
