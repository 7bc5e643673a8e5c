// SPDX-License-Identifier: GPL-3.0-or-later
#include "programs/record_json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string_view>

#include "calc/adaptive_comfort.h"
#include "calc/comfort.h"
#include "calc/energy_indicators.h"
#include "project/record_fields.h"
#include "project/text_encoding.h"
#include "services/solar_economics.h"

namespace {

// Streams the results of a project record to a FILE as JSON text, with no tree built in memory
// first. writeResultsJson walks the table of record fields; writeField lays each one out by its
// kind and its rows and columns, reading the bytes at the field's offset. The derived figures
// (adaptive comfort, indicators, solar) are computed at the call and go to a writer of their own.
// JsonWriter only puts out tokens and keeps no track of nesting or commas, so each function writes
// its own brackets and separators, and the order of the calls is the order of the text.
class JsonWriter {
  public:
    explicit JsonWriter(std::FILE* out) : out_(out) {}

    // JSON has no literal for infinity or NaN, hence the null. There is no overload for double,
    // and a double argument would be ambiguous between float and int32_t, so callers cast to the
    // one they mean.
    void number(float v) {
        if (!std::isfinite(v)) {
            std::fputs("null", out_);
            return;
        }
        char text[32];
        auto end = std::to_chars(text, text + sizeof text, v).ptr;  // shortest exact form
        // to_chars writes no terminating zero, so the length comes from the end pointer. It also
        // ignores the locale: the decimal sign is a point whatever the user's settings.
        std::fwrite(text, 1, static_cast<std::size_t>(end - text), out_);
    }
    void number(std::int32_t v) { std::fprintf(out_, "%d", v); }
    void text(const std::string& s) {
        std::fputc('"', out_);
        // The bytes are taken as unsigned: where char is signed, a byte from 0x80 up would be
        // negative, pass the test below 0x20 and be escaped as a control character.
        for (unsigned char c : s) {
            if (c == '"' || c == '\\') {
                std::fputc('\\', out_);
                std::fputc(c, out_);
            } else if (c < 0x20) {
                std::fprintf(out_, "\\u%04x", c);
            } else {
                std::fputc(c, out_);
            }
        }
        std::fputc('"', out_);
    }
    // Nothing is escaped here, so this is for punctuation and the literals true, false and null;
    // text from the record goes through text().
    void raw(const char* s) { std::fputs(s, out_); }
    void key(const char* name) {
        text(name);
        raw(": ");
    }

  private:
    std::FILE* out_;
};

// Copies the bytes instead of dereferencing a cast pointer, so the offset needs no particular
// alignment. T has to be trivially copyable.
template <typename T>
T read(const unsigned char* base, std::size_t offset) {
    T v;
    std::memcpy(&v, base + offset, sizeof v);
    return v;
}

// Two harmonics (20, 0) and (1.5, -2) give [[20, 0], [1.5, -2]]; a count of 0 gives an empty list.
void writeHarmonics(JsonWriter& w, const Harmonic* h, int count) {
    w.raw("[");
    for (int k = 0; k < count; ++k) {
        if (k) w.raw(", ");
        w.raw("[");
        w.number(h[k].re);
        w.raw(", ");
        w.number(h[k].im);
        w.raw("]");
    }
    w.raw("]");
}

// With a count of 0 the pointer is not read, so an empty span may be passed.
void writeFloats(JsonWriter& w, const float* v, int count) {
    w.raw("[");
    for (int i = 0; i < count; ++i) {
        if (i) w.raw(", ");
        w.number(v[i]);
    }
    w.raw("]");
}

void writeDayValues(JsonWriter& w, const DayValues& d) {
    writeFloats(w, d.value, dayValueCount);
}

void writeClimate(JsonWriter& w, const ClimateRecord& c) {
    w.raw("{");
    w.key("name");
    w.text(readFixedText(c.name, sizeof c.name));
    w.raw(", ");
    w.key("referenceHeight");
    w.number(c.referenceHeight);
    w.raw(", ");
    w.key("seasons");
    w.raw("[");
    for (int s = 0; s < seasonCount; ++s) {
        const SeasonClimate& season = c.seasons[s];
        if (s) w.raw(", ");
        w.raw("{");
        w.key("dayA");
        writeDayValues(w, season.dayA);
        w.raw(", ");
        w.key("dayB");
        writeDayValues(w, season.dayB);
        w.raw(", ");
        w.key("dayC");
        writeDayValues(w, season.dayC);
        w.raw(", ");
        w.key("durationDays");
        w.number(season.durationDays);
        w.raw(", ");
        w.key("sequence");
        w.text(readFixedText(season.sequence, 14));
        w.raw("}");
    }
    w.raw("]}");
}

void writeSkinOrientation(JsonWriter& w, const SkinOrientation& o) {
    // The names stand in the order of the 13 floats that lie from pct onwards in a category: value
    // i is written under name i. A member added or moved there needs the same change here, and in
    // the loop's count.
    static constexpr const char* names[] = {
        "pct",  "area",  "kDay",        "kNight", "reflectance",        "transparence",
        "fObs", "fProt", "hermeticity", "weight", "insulationPosition", "tss",
        "fRet"};
    w.raw("{");
    w.key("pct");
    w.number(o.pct);
    w.raw(", ");
    w.key("area");
    w.number(o.area);
    w.raw(", ");
    w.key("categories");
    w.raw("[");
    for (int c = 0; c < surfaceCategoryCount; ++c) {
        if (c) w.raw(", ");
        const float* values = &o.categories[c].pct;
        w.raw("{");
        for (int i = 0; i < 13; ++i) {
            if (i) w.raw(", ");
            w.key(names[i]);
            w.number(values[i]);
        }
        w.raw("}");
    }
    w.raw("]}");
}

void writeVentilation(JsonWriter& w, const SeasonVentilation& v) {
    // As for the skin, name i labels the i-th float counted from gv, so the table has to follow
    // the layout of SeasonVentilation.
    static constexpr const char* names[] = {
        "gv",           "airChangeRate", "flowWind",         "flowStack",
        "flowWindOpen", "flowStackOpen", "effectiveOpening", "stackOpening",
        "openingA",     "openingB",      "partitionTerm",    "floorTerm",
        "wallOpening",  "floorOpening",  "roofOpening",      "windFactor"};
    const float* scalars = &v.gv;
    w.raw("{");
    for (int i = 0; i < 16; ++i) {
        w.key(names[i]);
        w.number(scalars[i]);
        // The comma follows every scalar, the last included, because the harmonics come next in
        // the same object.
        w.raw(", ");
    }
    w.key("ventilationHarmonics");
    writeHarmonics(w, v.ventilationHarmonics, maxHarmonics);
    w.raw(", ");
    w.key("ventilationSeries");
    writeFloats(w, v.ventilationSeries, seriesLength);
    w.raw("}");
}

// Here at points to the element itself, not to the start of its field. Climates, skin orientations
// and ventilations are read in place through a cast, so at must be the address of a real one. A
// kind without a case gives null, which keeps the JSON well formed.
void writeElement(JsonWriter& w, const RecordField& f, const unsigned char* at) {
    switch (f.kind) {
        case fieldFloat:
            w.number(read<float>(at, 0));
            break;
        case fieldInt:
            w.number(read<std::int32_t>(at, 0));
            break;
        case fieldByte:
            w.number(static_cast<std::int32_t>(*at));
            break;
        case fieldHarmonic: {
            Harmonic h = read<Harmonic>(at, 0);
            writeHarmonics(w, &h, 1);
            break;
        }
        case fieldClimate:
            writeClimate(w, *reinterpret_cast<const ClimateRecord*>(at));
            break;
        case fieldSkinOrientation:
            writeSkinOrientation(w, *reinterpret_cast<const SkinOrientation*>(at));
            break;
        case fieldSeasonVentilation:
            writeVentilation(w, *reinterpret_cast<const SeasonVentilation*>(at));
            break;
        default:
            w.raw("null");
            break;
    }
}

// The shape of the field decides the nesting. One row of one column is a bare value, one row of
// several columns is a flat list, and several rows are a list of lists, even with one column each:
// 4 rows of 1 column give [[a], [b], [c], [d]].
void writeField(JsonWriter& w, const RecordField& f, const unsigned char* base) {
    const unsigned char* at = base + f.offset;
    const std::size_t size = recordFieldElementSize(f.kind);
    // For text, columns is the width in bytes of the fixed buffer, and the whole field becomes one
    // string instead of a list of characters.
    if (f.kind == fieldText) {
        w.text(
            readFixedText(reinterpret_cast<const char*>(at), static_cast<std::size_t>(f.columns)));
        return;
    }
    if (f.kind == fieldHarmonic) {
        // A spectrum is a list of pairs, per season a list of spectra.
        if (f.rows > 1) w.raw("[");
        for (int r = 0; r < f.rows; ++r) {
            if (r) w.raw(", ");
            // Each row is handed over whole, so even a single harmonic keeps its outer list: [[re,
            // im]].
            writeHarmonics(w, reinterpret_cast<const Harmonic*>(at + r * f.columns * size),
                           f.columns);
        }
        if (f.rows > 1) w.raw("]");
        return;
    }
    const bool list = f.rows > 1 || f.columns > 1;
    if (f.rows > 1) w.raw("[");
    for (int r = 0; r < f.rows; ++r) {
        if (r) w.raw(", ");
        if (list) w.raw("[");
        for (int c = 0; c < f.columns; ++c) {
            if (c) w.raw(", ");
            // Rows lie one after another. With 12 columns of 4-byte elements, row 2 column 3 is
            // element 2 * 12 + 3 = 27, at byte 108 of the field.
            writeElement(w, f, at + (static_cast<std::size_t>(r) * f.columns + c) * size);
        }
        if (list) w.raw("]");
    }
    if (f.rows > 1) w.raw("]");
}

// A daily mean of the four seasons, as four lists of 14 days.
void writeDailyMeans(JsonWriter& w, const AdaptiveComfort& comfort,
                     const double (SeasonAdaptiveComfort::*days)[sequenceDays]) {
    w.raw("[");
    for (int s = 0; s < seasonCount; ++s) {
        if (s) w.raw(", ");
        w.raw("[");
        for (int d = 0; d < sequenceDays; ++d) {
            if (d) w.raw(", ");
            // The parentheses are needed: [] binds tighter than .*, and the member has to be
            // picked before its day.
            w.number(static_cast<float>((comfort.seasons[s].*days)[d]));
        }
        w.raw("]");
    }
    w.raw("]");
}

// The shares [first, last) of adaptiveComfortShareFields, each with its four seasons.
void writeSeasonShares(JsonWriter& w, const AdaptiveComfort& comfort, std::size_t first,
                       std::size_t last) {
    for (std::size_t i = first; i < last; ++i) {
        const AdaptiveComfortShareField& field = adaptiveComfortShareFields[i];
        w.key(field.name);
        w.raw("[");
        for (int s = 0; s < seasonCount; ++s) {
            if (s) w.raw(", ");
            w.number(static_cast<float>(comfort.seasons[s].shares.*field.member));
        }
        // Every share ends with a comma, so the caller must write another member before it closes
        // the object; trm and tpma do that.
        w.raw("], ");
    }
}

void writeAdaptiveComfort(JsonWriter& w, const AdaptiveComfort& comfort) {
    w.raw("{");
    w.key("en16798");
    w.raw("{");
    // The table of shares is split by position: its first en16798ShareCount entries go under
    // en16798 and the rest under ashrae55. A new share has to be put in its own part of the table.
    writeSeasonShares(w, comfort, 0, en16798ShareCount);
    w.key("trm");
    writeDailyMeans(w, comfort, &SeasonAdaptiveComfort::runningMean);
    w.raw("}, ");
    w.key("ashrae55");
    w.raw("{");
    writeSeasonShares(w, comfort, en16798ShareCount, std::size(adaptiveComfortShareFields));
    w.key("tpma");
    writeDailyMeans(w, comfort, &SeasonAdaptiveComfort::prevailingMean);
    w.raw("}, ");
    w.key("year");
    w.raw("{");
    bool first = true;
    for (const AdaptiveComfortShareField& field : adaptiveComfortShareFields) {
        if (!first) w.raw(", ");
        first = false;
        w.key(field.name);
        w.number(static_cast<float>(comfort.year.*field.member));
    }
    w.raw("}, ");
    w.key("overheatingHours");
    w.number(static_cast<float>(comfort.overheatingHours));
    w.raw("}");
}

void writeExtraValues(JsonWriter& w, const ExtraValues& extras) {
    w.raw("{");
    for (std::size_t i = 0; i < extraValueCount; ++i) {
        if (i) w.raw(", ");
        const ExtraValue& row = extraValueTable[i];
        // key() takes a terminated string; the temporary std::string supplies one and lives until
        // the call returns.
        w.key(std::string(row.name).c_str());
        // Integers do not go through float, which holds every whole number exactly only up to
        // 16777216.
        if (row.type == ExtraValueType::integer)
            w.number(static_cast<std::int32_t>(extras.value(i)));
        else
            w.number(static_cast<float>(extras.value(i)));
    }
    w.raw("}");
}

// Values are narrowed to float before they are written, which keeps about seven digits:
// 0.30000000000000004 comes out as 0.3.
void writeDoubles(JsonWriter& w, const double* values, int count) {
    w.raw("[");
    for (int i = 0; i < count; ++i) {
        if (i) w.raw(", ");
        w.number(static_cast<float>(values[i]));
    }
    w.raw("]");
}

void writeIndicators(JsonWriter& w, const EnergyIndicators& indicators) {
    // Writes the comma after the value, so it cannot write the last member of an object; the cost
    // per floor area is therefore written by hand below.
    const auto field = [&w](const char* name, double value) {
        w.key(name);
        w.number(static_cast<float>(value));
        w.raw(", ");
    };
    w.raw("{");
    field("floorArea", indicators.floorArea.area);
    w.key("floorAreaEstimated");
    w.raw(indicators.floorArea.estimated ? "true, " : "false, ");
    w.key("carrierByUse");
    w.raw("[");
    for (int use = 0; use < consumptionUseCount; ++use) {
        if (use) w.raw(", ");
        w.number(static_cast<std::int32_t>(indicators.carrierOfUse[use]));
    }
    w.raw("], ");
    w.key("deliveredByUse");
    writeDoubles(w, indicators.deliveredByUse, consumptionUseCount);
    w.raw(", ");
    w.key("deliveredByCarrier");
    writeDoubles(w, indicators.deliveredByCarrier, energyCarrierCount);
    w.raw(", ");
    field("delivered", indicators.delivered);
    field("primaryEnergyTotal", indicators.primaryTotal);
    field("primaryEnergyNonRenewable", indicators.primaryNonRenewable);
    field("co2", indicators.co2);
    field("cost", indicators.cost);
    const EnergyIndicators::PerFloorArea& per = indicators.perFloorArea;
    w.key("perFloorArea");
    w.raw("{");
    field("delivered", per.delivered);
    field("primaryEnergyTotal", per.primaryTotal);
    field("primaryEnergyNonRenewable", per.primaryNonRenewable);
    field("co2", per.co2);
    w.key("cost");
    w.number(static_cast<float>(per.cost));
    // Closes perFloorArea and the indicators object together.
    w.raw("}}");
}

// The solar systems' year: energy in kWh, money in currency, pay-back periods in years
// (null when there is none: no surface, or a system that never pays back), the solar
// fraction as a share of 1.
void writeSolar(JsonWriter& w, const ThermalEconomics& thermal,
                const PhotovoltaicEconomics& panels) {
    bool first = true;
    // Here the separator comes before the value, and the first call writes the opening brace
    // instead of a comma. Any member can thus be the last, but at least one call must come before
    // the closing brace. When known is false the value is ignored and null is written.
    const auto field = [&](const char* name, double value, bool known = true) {
        w.raw(first ? "{" : ", ");
        first = false;
        w.key(name);
        if (known)
            w.number(static_cast<float>(value));
        else
            w.raw("null");
    };
    const ElectricitySums& year = panels.balance.year;
    field("thermalDemand", thermal.hotWaterDemand);
    field("thermalCollected", thermal.collected);
    field("thermalUseful", thermal.useful);
    field("thermalFraction", thermal.fraction);
    field("thermalSaving", thermal.saving);
    field("thermalPayback", thermal.payBack.years, thermal.payBack.known);
    field("thermalNetPresentValue", thermal.overLifetime.netPresentValue);
    field("thermalLevelisedCost", thermal.overLifetime.levelisedCost,
          thermal.overLifetime.levelisedCostKnown);
    field("pvProduction", year.production);
    field("pvElectricityUse", year.electricityUse);
    field("pvSelfConsumed", year.selfConsumed);
    field("pvExported", year.exported);
    field("pvBought", year.bought);
    field("pvKWp", panels.peakPower);
    field("pvSpecificYield", panels.specificYield, panels.specificYieldKnown);
    field("pvSaving", panels.saving);
    field("pvIncome", panels.income);
    field("pvPayback", panels.payBack.years, panels.payBack.known);
    field("pvNetPresentValue", panels.overLifetime.netPresentValue);
    field("pvLevelisedCost", panels.overLifetime.levelisedCost,
          panels.overLifetime.levelisedCostKnown);
    w.raw("}");
}

}  // namespace

void writeResultsJson(std::FILE* out, const ProjectRecord& record, const char* extraName,
                      std::span<const float> extraValues, const ExtraValues& extras) {
    JsonWriter w(out);
    // The offsets in the field table count bytes from the start of the record.
    const auto* base = reinterpret_cast<const unsigned char*>(&record);
    w.raw("{\n");
    bool first = true;
    for (const RecordField& f : recordFields()) {
        // The table also describes fields that are not results; they are skipped before any comma
        // is written, so they leave no gap.
        if (!f.result) continue;
        if (!first) w.raw(",\n");
        first = false;
        w.raw("  ");
        w.key(f.name);
        writeField(w, f, base);
        // Beside the humidity, the seasons whose moisture balance reaches saturation.
        if (std::string_view(f.name) == "interiorHumidity") {
            // This member brings its own leading comma and leaves none behind, so whatever follows
            // separates itself as after any other field.
            w.raw(",\n  ");
            w.key("condensationRisk");
            w.raw("[");
            for (int s = 0; s < seasonCount; ++s) {
                if (s) w.raw(", ");
                w.raw(condensationRisk(record, s) ? "true" : "false");
            }
            w.raw("]");
        }
    }
    // From here on a member is known to stand before each block, as totalConsumption is written
    // unconditionally; the later blocks start with a plain comma and need no flag.
    if (!first) w.raw(",\n");
    w.raw("  ");
    w.key("totalConsumption");
    w.number(record.totalConsumption);
    // A null name leaves out the list and, further down, the indicators too.
    if (extraName) {
        w.raw(",\n  ");
        w.key(extraName);
        writeFloats(w, extraValues.data(), static_cast<int>(extraValues.size()));
    }
    w.raw(",\n  ");
    w.key("adaptiveComfort");
    writeAdaptiveComfort(w, adaptiveComfort(record));
    // The length is what marks the list as the consumption by use: it needs exactly
    // consumptionUseCount values, in the order of the uses. A list of another length is still
    // written above, but gives no indicators.
    if (extraName && extraValues.size() == consumptionUseCount) {
        float byUse[consumptionUseCount];
        // energyIndicators is given an array, so the span is copied into one; the test on the size
        // is what keeps the copy within its bounds.
        std::copy(extraValues.begin(), extraValues.end(), byUse);
        w.raw(",\n  ");
        w.key("indicators");
        writeIndicators(w, energyIndicators(record, extras, byUse));
    }
    w.raw(",\n  ");
    w.key("solar");
    // Both studies are worked out from the record and extras passed in, the same extras that are
    // listed under inputs, so the figures and their inputs belong together.
    writeSolar(w, thermalEconomics(record, extras), photovoltaicEconomics(record, extras));
    w.raw(",\n  ");
    w.key("inputs");
    writeExtraValues(w, extras);
    w.raw("\n}\n");
}
