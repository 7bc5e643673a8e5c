// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/season_series_table.h"

#include "calc/adaptive_comfort.h"
#include "calc/comfort.h"
#include "calc/electricity_balance.h"
#include "project/project_record.h"
#include "views/season_graph_state.h"

namespace {

// Lays out one season's half-hour series as CSV tables, one row per sample. Both tables start with
// the same time columns and take record headings and series pointers from one column list, so a
// name stays paired with its numbers; the graph's table picks from that list through the curve
// map. Headings are appended first and the row loops push fields in the same order, so a column
// added to one must be added to the other at the same place. Both builders bring the season into
// range before it indexes the record.
struct SeriesColumn {
    const char* name;
    const float* (*series)(const ProjectRecord& record, int season);
};

// The series table's columns, in their order.
constexpr SeriesColumn seriesColumns[] = {
    {"exterior_temp_degC", [](const ProjectRecord& p, int s) { return p.exteriorTempSeries[s]; }},
    {"interior_temp_degC", [](const ProjectRecord& p, int s) { return p.interiorTempSeries[s]; }},
    {"skin_temp_degC", [](const ProjectRecord& p, int s) { return p.skinTempSeries[s]; }},
    {"sensation_temp_degC", [](const ProjectRecord& p, int s) { return p.sensationTempSeries[s]; }},
    {"radiation_W_m2", [](const ProjectRecord& p, int s) { return p.radiationSeries[s]; }},
    {"direct_gain_W_m3", [](const ProjectRecord& p, int s) { return p.directGainSeries[s]; }},
    {"indirect_gain_W_m3", [](const ProjectRecord& p, int s) { return p.indirectGainSeries[s]; }},
    {"internal_gain_W_m3", [](const ProjectRecord& p, int s) { return p.internalGainSeries[s]; }},
    {"transmission_W_K_m3", [](const ProjectRecord& p, int s) { return p.transmissionSeries[s]; }},
    {"ventilation_W_K_m3",
     [](const ProjectRecord& p, int s) { return p.seasonVentilation[s].ventilationSeries; }},
};

// The series column of each of the season graph's curves 0..8 (exterior, skin, interior,
// sensation; indirect, direct and internal gains, transmission, ventilation).
constexpr int curveColumns[9] = {0, 2, 1, 3, 6, 5, 7, 8, 9};

// With 48 samples a day, sample 49 gives day 1 and hour 0.5: the integer division drops the part
// of the day that the remainder then turns into hours.
std::vector<std::string> timeFields(int sample) {
    return {std::to_string(sample), std::to_string(sample / samplesPerDay),
            csvFixed((sample % samplesPerDay) * 0.5, 1)};
}

CsvTable timeTable() {
    CsvTable table;
    table.columns = {"sample", "day", "hour"};
    return table;
}

// An index outside the seasons falls back to winter, so the array lookups that follow stay in
// bounds.
int validSeason(int season) {
    return season >= 0 && season < seasonCount ? season : winter;
}

}  // namespace

CsvTable seasonSeriesTable(const ProjectRecord& record, int season, const ExtraValues& extras) {
    season = validSeason(season);
    SeasonElectricity electricity;
    seasonElectricity(record, extras, season, electricity);
    // These are only pointers, in the order of the three headings appended below; electricity has
    // to outlive the row loop that reads through them.
    const float* const balance[3] = {electricity.pvOutput, electricity.electricityUse,
                                     electricity.pvSelfConsumed};
    CsvTable table = timeTable();
    for (const SeriesColumn& column : seriesColumns)
        table.columns.push_back(column.name);
    table.columns.insert(table.columns.end(), {"pvOutput", "electricityUse", "pvSelfConsumed"});
    for (int i = 0; i < seriesLength; ++i) {
        std::vector<std::string> row = timeFields(i);
        for (const SeriesColumn& column : seriesColumns)
            row.push_back(csvNumber(column.series(record, season)[i]));
        for (const float* series : balance)
            row.push_back(csvNumber(series[i]));
        table.addRow(std::move(row));
    }
    return table;
}

CsvTable seasonGraphTable(const ProjectRecord& record, const SeasonGraphState& state) {
    const int season = validSeason(state.season);
    CsvTable table = timeTable();
    std::vector<const float*> plotted;
    for (int curve = 0; curve < 9; ++curve) {
        // A curve that is off leaves neither heading nor pointer, so table.columns and plotted
        // stay in step.
        if (!state.curves[curve].on) continue;
        const SeriesColumn& column = seriesColumns[curveColumns[curve]];
        table.columns.push_back(column.name);
        plotted.push_back(column.series(record, season));
    }
    const bool fixedBand = state.curves[comfortBandCurve].on;
    const bool adaptive = state.curves[adaptiveBandCurve].on;
    if (fixedBand)
        table.columns.insert(table.columns.end(), {"comfort_low_degC", "comfort_high_degC"});
    if (adaptive)
        table.columns.insert(table.columns.end(), {"adaptive_low_degC", "adaptive_high_degC"});
    const double reference = comfortReferenceTemperature(season);
    // The daily means are worked out only when the adaptive band is on; otherwise comfort stays
    // value-initialized and the row loop doesn't read it.
    const SeasonAdaptiveComfort comfort =
        adaptive ? seasonAdaptiveComfort(record.exteriorTempSeries[season],
                                         record.sensationTempSeries[season])
                 : SeasonAdaptiveComfort{};
    for (int i = 0; i < seriesLength; ++i) {
        std::vector<std::string> row = timeFields(i);
        for (const float* series : plotted)
            row.push_back(csvFloat(series[i]));
        if (fixedBand) {
            row.push_back(csvFloat(reference - 2.0));
            row.push_back(csvFloat(reference + 2.0));
        }
        if (adaptive) {
            // The means are per day, so the 48 rows of a day share one band: samples 48 to 95 all
            // use day 1.
            const int day = i / samplesPerDay;
            // Each model takes its own outdoor mean: ASHRAE 55 the prevailing mean, with 80 %
            // acceptability, and any other setting EN 16798 the running mean, with category 2.
            const ComfortBand band = state.adaptiveBand == AdaptiveBand::ashrae55Acceptable80
                                         ? ashrae55Band(comfort.prevailingMean[day], 80)
                                         : en16798Band(comfort.runningMean[day], 2);
            row.push_back(csvFloat(band.lower));
            row.push_back(csvFloat(band.upper));
        }
        table.addRow(std::move(row));
    }
    return table;
}
