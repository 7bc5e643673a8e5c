// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

// Indexes of the nine daily values of a day type, in their stored order.
enum DayValueIndex : int {
    valueR = 0,   // solar radiation, W/m2
    valueT,       // mean air temperature, degC
    valueDT,      // daily temperature swing, K
    valueHrel,    // relative humidity, %
    valueVspeed,  // wind speed, m/s
    valueDV,      // wind direction, degrees
    valueDDV,     // variation of the wind direction
    valueE,       // daylight level, lux
    valueL,       // noise level, dB
    dayValueCount
};

// Their names, as the record's element names and the climate data window give them.
inline constexpr const char* dayValueLabels[dayValueCount] = {"R",  "T",   "dT", "Hrel", "Vspeed",
                                                              "dV", "ddV", "E",  "L"};

struct DayValues {
    float value[dayValueCount];
    float& operator[](int i) { return value[i]; }
    float operator[](int i) const { return value[i]; }
};

struct SeasonClimate {
    DayValues dayA;      // clear days
    DayValues dayB;      // typical days
    DayValues dayC;      // overcast days
    float durationDays;  // length of the season in days
    char sequence[16];   // 14 letters A, B or C and a NUL; byte 15 unused
};

// One climate zone: the layout of a database record, of the database file and of
// the two copies that a project carries.
struct ClimateRecord {
    std::int32_t spare1;  // carried along by copies, not interpreted
    std::int32_t zoneNumber;
    char name[255];  // exactly "UNUSED" marks a zone without climate data
    char secondName[255];
    std::uint8_t padding[2];
    float referenceHeight;  // height above sea level of the record's values, m
    std::int32_t spare2;
    SeasonClimate seasons[4];  // spring, summer, autumn, winter
};

static_assert(sizeof(DayValues) == 36);
static_assert(sizeof(SeasonClimate) == 128);
static_assert(offsetof(SeasonClimate, dayB) == 36);
static_assert(offsetof(SeasonClimate, dayC) == 72);
static_assert(offsetof(SeasonClimate, durationDays) == 108);
static_assert(offsetof(SeasonClimate, sequence) == 112);
static_assert(sizeof(ClimateRecord) == 1040);
static_assert(offsetof(ClimateRecord, zoneNumber) == 4);
static_assert(offsetof(ClimateRecord, name) == 8);
static_assert(offsetof(ClimateRecord, secondName) == 263);
static_assert(offsetof(ClimateRecord, padding) == 518);
static_assert(offsetof(ClimateRecord, referenceHeight) == 520);
static_assert(offsetof(ClimateRecord, spare2) == 524);
static_assert(offsetof(ClimateRecord, seasons) == 528);
