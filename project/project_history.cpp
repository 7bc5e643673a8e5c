// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/project_history.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>

#include "building/default_skin.h"
#include "climate/climate_origin.h"
#include "project/extra_values.h"
#include "project/project_record.h"
#include "project/record_check.h"
#include "project/record_fields.h"

namespace {

// The history's state: the record's bytes, then the extra values'.
constexpr std::size_t projectStateSize = sizeof(ProjectRecord) + sizeof(ExtraValues);

// The fields each edit writes, in the order an edit is named, record fields and extra
// values (project/extra_value_table.h) alike: an edit that brings another's fields along
// comes first (a location sets the site height and may discard
// the detailed skin; a shape regenerates the skin table; the use sets its parameters).
struct EditFields {
    ProjectEdit edit;
    std::initializer_list<const char*> fields;
};

const EditFields editFields[] = {
    {ProjectEdit::location,
     {"climateZone", "longitude", "latitude", "mapX", "mapY", "seaDistance", "siteHeight",
      "urbanDensity", "urbanFactor", "climateOrigin"}},
    {ProjectEdit::climateData, {"climateEdited"}},
    {ProjectEdit::surroundings,
     {"surroundingsHeight", "surroundingsType", "surroundingsColour", "surroundingsGround"}},
    {ProjectEdit::shape,
     {"shapeCompactness", "shapePorosity", "shapeSlenderness", "shapeLengthening",
      "shapeOrientation"}},
    {ProjectEdit::volume, {"buildingVolume"}},
    {ProjectEdit::people, {"occupants"}},
    {ProjectEdit::buildingUse, {"buildingUse"}},
    {ProjectEdit::useParameters,
     {"hotWaterPerPerson",
      "hotWaterUseEfficiency",
      "cookingPower",
      "applianceDensity",
      "applianceTimeFraction",
      "extraAppliancePower",
      "extraApplianceTimeFraction",
      "lightingSueNight",
      "lightingSueDay",
      "lightingFtNight",
      "lightingFtDay",
      "lightingEnNight",
      "lightingEnDay",
      "lightingEfficacy",
      "lightingU",
      "usageFactor",
      "gainDensity",
      "insulationSchedule",
      "gainSchedule",
      "lightingGainTerm"}},
    {ProjectEdit::systemsEfficiency,
     {"heatingKind", "heatingSystemAbsent", "heatingEfficiency", "heatingCustomEfficiency",
      "coolingKind", "coolingSystemAbsent", "coolingEfficiency", "coolingCustomEfficiency",
      "hotWaterKind", "hotWaterSystemAbsent", "hotWaterEfficiency", "hotWaterCustomEfficiency"}},
    {ProjectEdit::solarHotWater,
     {"collectorType", "thermalOrientation", "thermalInclination", "thermalCostPerM2",
      "thermalEnergyCost", "conventionalSource", "thermalLifetime"}},
    {ProjectEdit::photovoltaics,
     {"pvOrientation", "pvInclination", "pvCostPerM2", "pvEnergyCost", "pvCellType", "pvSellPrice",
      "pvSeasonEfficiency", "pvLifetime"}},
    {ProjectEdit::interiorDivisions,
     {"divisionsNS", "divisionsEW", "divisionsFloors", "divisionCountNS", "divisionCountEW",
      "divisionCountFloors"}},
    {ProjectEdit::interior,
     {"interiorVDivisions", "interiorVConnections", "interiorHDivisions", "interiorHConnections",
      "interiorWeight", "interiorReflectance", "addedInteriorMass"}},
    // The skin window and its detailed surfaces; the solar areas are its boxes too.
    {ProjectEdit::skin,
     {"skinOrientations", "detailedSkinDefined", "detailedSkinEdited", "fProtThreshold", "pvArea",
      "solarThermalArea", "solarDuctArea", "seasonVentilation"}},
    {ProjectEdit::energyCarriers,
     {"carrierHeating",
      "carrierCooling",
      "carrierHotWater",
      "carrierCooking",
      "carrierLighting",
      "carrierOther",
      "carrierFactors[0].primaryTotal",
      "carrierFactors[0].primaryNonRenewable",
      "carrierFactors[0].co2",
      "carrierFactors[0].price",
      "carrierFactors[1].primaryTotal",
      "carrierFactors[1].primaryNonRenewable",
      "carrierFactors[1].co2",
      "carrierFactors[1].price",
      "carrierFactors[2].primaryTotal",
      "carrierFactors[2].primaryNonRenewable",
      "carrierFactors[2].co2",
      "carrierFactors[2].price",
      "carrierFactors[3].primaryTotal",
      "carrierFactors[3].primaryNonRenewable",
      "carrierFactors[3].co2",
      "carrierFactors[3].price",
      "carrierFactors[4].primaryTotal",
      "carrierFactors[4].primaryNonRenewable",
      "carrierFactors[4].co2",
      "carrierFactors[4].price",
      "carrierFactors[5].primaryTotal",
      "carrierFactors[5].primaryNonRenewable",
      "carrierFactors[5].co2",
      "carrierFactors[5].price"}},
    {ProjectEdit::floorArea, {"floorArea"}},
    {ProjectEdit::comfortStandard, {"comfortStandard"}},
    {ProjectEdit::discountRate, {"discountRate"}},
};

// Kept and restored, but no edit when they alone change: the collector efficiencies,
// which every calculation stores afresh for the next (a dialog cancelled after its
// values were calculated leaves them changed), and what windows store as they show the
// record (the location window's annual means, the summary panel's total).
constexpr const char* quietFields[] = {"collectorEfficiency",  "meanTemperature",
                                       "meanTemperatureSwing", "meanRadiation",
                                       "windDirection",        "totalConsumption"};

constexpr const char* editNames[projectEditCount][3] = {
    {"edit", "edició", "edición"},
    {"location", "ubicació", "ubicación"},
    {"climate data", "dades climàtiques", "datos climáticos"},
    {"surroundings", "entorn", "entorno"},
    {"shape", "forma", "forma"},
    {"volume", "volum", "volumen"},
    {"people", "persones", "personas"},
    {"building use", "ús de l'edifici", "uso del edificio"},
    {"use parameters", "paràmetres d'ús", "parámetros de uso"},
    {"systems' efficiency", "rendiment dels sistemes", "rendimiento de los sistemas"},
    {"solar hot water", "aigua calenta solar", "agua caliente solar"},
    {"photovoltaic panels", "plaques fotovoltaiques", "paneles fotovoltaicos"},
    {"interior divisions", "divisions interiors", "divisiones interiores"},
    {"interior", "interior", "interior"},
    {"skin", "pell", "piel"},
    {"weather file import", "importació del fitxer meteorològic",
     "importación del archivo meteorológico"},
    {"energy carriers", "vectors energètics", "vectores energéticos"},
    {"floor area", "superfície útil", "superficie útil"},
    {"comfort standard", "estàndard de confort", "estándar de confort"},
    {"discount rate", "taxa de descompte", "tasa de descuento"},
};

// True when one of the sorted ranges reaches into offset .. offset + size - 1.
bool touches(std::span<const ByteRange> changed, std::size_t offset, std::size_t size) {
    // The first range whose last byte is at or after offset.
    auto first = std::ranges::lower_bound(
        changed, offset, {}, [](const ByteRange& range) { return range.offset + range.size - 1; });
    return first != changed.end() && first->offset < offset + size;
}

}  // namespace

std::vector<ByteRange> projectHistoryRanges() {
    // The bytes that loading a file clears because the calculation writes them afresh are
    // the ones the history can leave to the calculation; marking every byte and letting
    // the same routine clear them keeps the two in step.
    auto marked = std::make_unique<ProjectRecord>();
    std::memset(marked.get(), 0xff, sizeof(ProjectRecord));
    clearRecomputedResults(*marked);
    const auto* bytes = reinterpret_cast<const unsigned char*>(marked.get());
    constexpr std::size_t nameEnd =
        offsetof(ProjectRecord, projectName) + sizeof(ProjectRecord::projectName);

    std::vector<ByteRange> ranges;
    for (std::size_t at = nameEnd; at < sizeof(ProjectRecord);) {
        if (bytes[at] != 0xff) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < sizeof(ProjectRecord) && bytes[end] == 0xff)
            ++end;
        ranges.push_back({at, end - at});
        at = end;
    }
    return ranges;
}

ProjectEdit projectEditOf(std::span<const ByteRange> changed) {
    for (const EditFields& group : editFields)
        for (const char* name : group.fields) {
            if (const RecordField* field = findRecordField(name)) {
                if (touches(changed, field->offset, field->size)) return group.edit;
            } else if (const ExtraValue* extra = findExtraValue(name)) {
                // The extra values follow the record in the history's state, a slot each.
                const auto row = static_cast<std::size_t>(extra - extraValueTable);
                if (touches(changed, sizeof(ProjectRecord) + ExtraValues::slotOffset(row),
                            ExtraValues::slotSize))
                    return group.edit;
            }
        }
    return ProjectEdit::other;
}

ProjectEdit projectEditOf(std::span<const ByteRange> changed, const ProjectRecord& record) {
    const ProjectEdit edit = projectEditOf(changed);
    if (edit != ProjectEdit::location || !climateFromWeatherFile(record)) return edit;
    const RecordField* climate = findRecordField("climateEdited");
    return climate && touches(changed, climate->offset, climate->size)
               ? ProjectEdit::weatherFileImport
               : edit;
}

const char* const* projectEditName(ProjectEdit edit) {
    const int index = static_cast<int>(edit);
    return editNames[index >= 0 && index < projectEditCount ? index : 0];
}

namespace {

std::vector<ByteRange> projectQuietRanges() {
    std::vector<ByteRange> ranges;
    for (const char* name : quietFields)
        if (const RecordField* field = findRecordField(name))
            ranges.push_back({field->offset, field->size});
    return ranges;
}

// The record's ranges, then the whole of the extra values, which hold no results.
std::vector<ByteRange> projectStateRanges() {
    std::vector<ByteRange> ranges = projectHistoryRanges();
    ranges.push_back({sizeof(ProjectRecord), sizeof(ExtraValues)});
    return ranges;
}

}  // namespace

ProjectHistory::ProjectHistory(std::size_t capacity)
    : history_(
          projectStateSize, projectStateRanges(), projectQuietRanges(),
          [](std::span<const ByteRange> changed) {
              return static_cast<int>(projectEditOf(changed, project));
          },
          capacity),
      state_(projectStateSize) {}

std::span<std::byte> ProjectHistory::gather() const {
    std::memcpy(state_.data(), &project, sizeof(ProjectRecord));
    std::memcpy(state_.data() + sizeof(ProjectRecord), &projectExtras, sizeof(ExtraValues));
    return state_;
}

void ProjectHistory::scatter() const {
    std::memcpy(&project, state_.data(), sizeof(ProjectRecord));
    std::memcpy(&projectExtras, state_.data() + sizeof(ProjectRecord), sizeof(ExtraValues));
}

template <typename Action>
auto ProjectHistory::withEfficiencies(const float* efficiencies, Action action) const {
    float stored[seasonCount];
    std::memcpy(stored, project.collectorEfficiency, sizeof stored);
    std::memcpy(project.collectorEfficiency, efficiencies, sizeof stored);
    auto result = action(gather());
    std::memcpy(project.collectorEfficiency, stored, sizeof stored);
    return result;
}

void ProjectHistory::reset(bool saved) {
    // What the calculation of a loaded file read is gone; the efficiencies it stored
    // stand in for it.
    calculationStarts();
    history_.reset(gather(), saved);
}

void ProjectHistory::calculationStarts() {
    std::memcpy(efficienciesRead_, project.collectorEfficiency, sizeof efficienciesRead_);
}

void ProjectHistory::readEfficienciesAgain() {
    std::memcpy(project.collectorEfficiency, efficienciesRead_, sizeof efficienciesRead_);
}

bool ProjectHistory::commit() {
    return withEfficiencies(efficienciesRead_,
                            [this](std::span<std::byte> state) { return history_.commit(state); });
}

bool ProjectHistory::differs() const {
    return history_.differs(gather());
}

// The restored skin table is the one that went with the restored shape: a regeneration
// still pending from before would replace it.
bool ProjectHistory::undo() {
    if (!history_.undo(gather())) return false;
    scatter();
    shapeChanged = false;
    return true;
}

bool ProjectHistory::redo() {
    if (!history_.redo(gather())) return false;
    scatter();
    shapeChanged = false;
    return true;
}
