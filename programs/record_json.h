// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <span>
#include <string>

#include "project/extra_values.h"
#include "project/project_record.h"

// Writes the result fields of a record as one JSON object, each under its field name,
// arrays as lists, harmonics as [re, im] pairs; a non-finite float becomes null. The
// record's totalConsumption follows them: the calculation does not write it, its
// caller stores it with storeTotalConsumption(). extraName / extraValues add one more
// list (the annual consumption by use); condensationRisk follows interiorHumidity, one
// boolean per season (spring .. winter); adaptiveComfort, derived from the stored series,
// closes the object (its en16798 and ashrae55 shares per season, percent, their daily
// trm and tpma, the year's shares and overheatingHours). When the list is the annual
// consumption by use, indicators follows: the floor area, the energy delivered by use and
// by carrier, the primary energy, CO2 and cost of the year, and the same per m2 of floor
// (calc/energy_indicators.h). solar follows: the collectors' demand, collected and useful
// heat, solar fraction, saving, pay-back, net present value and levelised cost, and the
// panels' production, electricity use, self-consumption, export, purchase, peak power,
// specific yield, saving, income, pay-back, net present value and levelised cost
// (services/solar_economics.h; a pay-back or cost that does not exist is null). The stored results
// that the calculation reads appear as the file holds them: the seasons' openingA and openingB are
// the base values, not the working copies a season scales. inputs follows, an object of the
// project's extra values (project/extra_value_table.h) by name, in the table's order.
void writeResultsJson(std::FILE* out, const ProjectRecord& record, const char* extraName,
                      std::span<const float> extraValues,
                      const ExtraValues& extras = projectExtras);
