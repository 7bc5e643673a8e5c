// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/record_fields.h"

#include <cstdint>
#include <iterator>
#include <type_traits>

#include "project/project_record.h"

namespace {

// The kind of a record field follows from its element type; a member of another type
// does not compile into the table.
template <typename Element>
constexpr RecordFieldKind kindOf() {
    // Types are compared exactly, so a close relative such as double or bool does not pass for one
    // of these. It matters for the one-byte types: a char array is a text, while std::uint8_t
    // holds numbers. The branches not taken are discarded, and the condition of the final
    // static_assert depends on Element, so it is evaluated only when no branch above has matched.
    // A new structure in the record needs a branch here, a case in recordFieldElementSize and its
    // own handling in the element functions, which decode an index by kind.
    if constexpr (std::is_same_v<Element, float>)
        return fieldFloat;
    else if constexpr (std::is_same_v<Element, std::int32_t>)
        return fieldInt;
    else if constexpr (std::is_same_v<Element, char>)
        return fieldText;
    else if constexpr (std::is_same_v<Element, std::uint8_t>)
        return fieldByte;
    else if constexpr (std::is_same_v<Element, Harmonic>)
        return fieldHarmonic;
    else if constexpr (std::is_same_v<Element, ClimateRecord>)
        return fieldClimate;
    else if constexpr (std::is_same_v<Element, SkinOrientation>)
        return fieldSkinOrientation;
    else if constexpr (std::is_same_v<Element, SeasonVentilation>)
        return fieldSeasonVentilation;
    else if constexpr (std::is_same_v<Element, InteriorDivision>)
        return fieldInteriorDivision;
    else
        static_assert(!sizeof(Element), "a record field of a kind the table does not know");
}

// Describes a member of type Member from its type alone: its kind, its rows and columns
// (a one-dimensional array is one row) and its size.
template <typename Member>
constexpr RecordField describe(const char* name, std::size_t offset, bool result) {
    // A field's shape has room for rows and columns only, so a third dimension would be lost
    // without this check.
    static_assert(std::rank_v<Member> <= 2);
    constexpr int rank = std::rank_v<Member>;
    // Member is the declared type of the record's member, array bounds included, so the shape
    // follows a changed bound by itself. For float[3][8] the rank is 2, extent 0 gives 3 rows and
    // extent 1 gives 8 columns.
    constexpr int rows = rank == 2 ? static_cast<int>(std::extent_v<Member, 0>) : 1;
    // A float[8] becomes 1 row of 8 columns and a plain float 1 row of 1 column. Rows times
    // columns is therefore the number of items for every shape, with no special case for scalars.
    constexpr int columns = rank == 2   ? static_cast<int>(std::extent_v<Member, 1>)
                            : rank == 1 ? static_cast<int>(std::extent_v<Member, 0>)
                                        : 1;
    // The values are matched to the members of RecordField by position, so their order must follow
    // that structure. The size is that of the whole member, while the kind comes from the element
    // type with all array bounds removed: float[3][8] gives 96 bytes, fieldFloat, 3 and 8.
    return {name, offset,  sizeof(Member), kindOf<std::remove_all_extents_t<Member>>(),
            rows, columns, result};
}

// The table names each member once; offset, size, kind and shape come from the struct.
#define INPUT_FIELD(member) \
    describe<decltype(ProjectRecord::member)>(#member, offsetof(ProjectRecord, member), false)
// Differs from INPUT_FIELD only in the last argument, which marks the field as a result, a value
// that an edit by name refuses. In both macros the name is the member's own spelling, so renaming
// a member of the record also changes the name under which it is looked up and reported.
#define RESULT_FIELD(member) \
    describe<decltype(ProjectRecord::member)>(#member, offsetof(ProjectRecord, member), true)

// Every named field of the project record in the order of the record. Two-dimensional
// arrays are rows x columns (per season, per grid column); texts count their bytes as
// columns. Only the reserved bytes and the padding after surroundingsType are left out.
constexpr RecordField fields[] = {
    INPUT_FIELD(projectName),
    INPUT_FIELD(buildingVolume),
    INPUT_FIELD(occupants),
    INPUT_FIELD(buildingUse),
    INPUT_FIELD(totalConsumption),
    INPUT_FIELD(climateZone),
    RESULT_FIELD(climate),
    INPUT_FIELD(longitude),
    INPUT_FIELD(latitude),
    INPUT_FIELD(mapX),
    INPUT_FIELD(mapY),
    INPUT_FIELD(seaDistance),
    INPUT_FIELD(siteHeight),
    INPUT_FIELD(urbanDensity),
    INPUT_FIELD(urbanFactor),
    INPUT_FIELD(meanTemperature),
    INPUT_FIELD(meanTemperatureSwing),
    INPUT_FIELD(meanRadiation),
    INPUT_FIELD(windDirection),
    RESULT_FIELD(exteriorTempHarmonics),
    RESULT_FIELD(exteriorTempSeries),
    RESULT_FIELD(radiationHarmonics),
    RESULT_FIELD(radiationSeries),
    INPUT_FIELD(surroundingsHeight),
    INPUT_FIELD(surroundingsType),
    INPUT_FIELD(surroundingsColour),
    INPUT_FIELD(surroundingsGround),
    RESULT_FIELD(horizonSolid),
    RESULT_FIELD(horizonEvergreen),
    RESULT_FIELD(horizonDeciduous),
    RESULT_FIELD(sectorObstruction),
    RESULT_FIELD(solidArea),
    RESULT_FIELD(waterArea),
    RESULT_FIELD(deciduousArea),
    RESULT_FIELD(evergreenArea),
    RESULT_FIELD(waterWeight),
    RESULT_FIELD(evergreenWeight),
    RESULT_FIELD(deciduousWeight),
    RESULT_FIELD(solidElevation),
    RESULT_FIELD(solarAltitude),
    RESULT_FIELD(firstDayStep),
    RESULT_FIELD(lastDayStep),
    RESULT_FIELD(dayLengthSteps),
    RESULT_FIELD(obstructedSolarSteps),
    RESULT_FIELD(obstructionNorm),
    RESULT_FIELD(horizonSum),
    INPUT_FIELD(shapeCompactness),
    INPUT_FIELD(shapePorosity),
    INPUT_FIELD(shapeSlenderness),
    INPUT_FIELD(shapeLengthening),
    INPUT_FIELD(shapeOrientation),
    RESULT_FIELD(footprintArea),
    RESULT_FIELD(groundArea),
    RESULT_FIELD(roofArea),
    RESULT_FIELD(buildingHeight),
    RESULT_FIELD(planWidth),
    RESULT_FIELD(planLength),
    RESULT_FIELD(facadeArea),
    RESULT_FIELD(yardArea),
    RESULT_FIELD(skinArea),
    RESULT_FIELD(skinOrientations),
    RESULT_FIELD(settlementArea),
    RESULT_FIELD(settlementPct),
    RESULT_FIELD(adjoinArea),
    RESULT_FIELD(adjoinPct),
    RESULT_FIELD(externalArea),
    RESULT_FIELD(externalPct),
    RESULT_FIELD(opaqueArea),
    RESULT_FIELD(opaquePct),
    RESULT_FIELD(transparentArea),
    RESULT_FIELD(transparentPct),
    INPUT_FIELD(pvArea),
    INPUT_FIELD(solarThermalArea),
    INPUT_FIELD(solarDuctArea),
    RESULT_FIELD(skinKDay),
    RESULT_FIELD(skinKNight),
    RESULT_FIELD(skinReflectance),
    RESULT_FIELD(skinWeight),
    INPUT_FIELD(interiorVDivisions),
    INPUT_FIELD(interiorVConnections),
    INPUT_FIELD(interiorHDivisions),
    INPUT_FIELD(interiorHConnections),
    INPUT_FIELD(interiorWeight),
    INPUT_FIELD(interiorReflectance),
    RESULT_FIELD(fsd),
    RESULT_FIELD(fsi),
    RESULT_FIELD(skinInnerConductance),
    RESULT_FIELD(skinOuterConductance),
    RESULT_FIELD(gtdDay),
    RESULT_FIELD(gtdNight),
    RESULT_FIELD(totalConductance),
    INPUT_FIELD(addedInteriorMass),
    RESULT_FIELD(mi),
    RESULT_FIELD(mp),
    RESULT_FIELD(interiorNoiseLevel),
    RESULT_FIELD(hotWaterLoad),
    RESULT_FIELD(solarHotWaterLoad),
    RESULT_FIELD(cookingLoad),
    RESULT_FIELD(applianceLoad),
    RESULT_FIELD(applianceEnergy),
    RESULT_FIELD(othersConsumption),
    RESULT_FIELD(fln),
    RESULT_FIELD(interiorDaylight),
    RESULT_FIELD(lightingPower),
    INPUT_FIELD(lightingGainTerm),
    RESULT_FIELD(lightingEnergy),
    RESULT_FIELD(lightingConsumption),
    RESULT_FIELD(pvPower),
    RESULT_FIELD(gainLevel1),
    RESULT_FIELD(gainLevel2),
    RESULT_FIELD(gainLevel3),
    RESULT_FIELD(heatingNeed),
    RESULT_FIELD(heatingConsumption),
    RESULT_FIELD(coolingNeed),
    RESULT_FIELD(coolingConsumption),
    RESULT_FIELD(seasonVentilation),
    RESULT_FIELD(interiorHumidity),
    RESULT_FIELD(interiorTempHarmonics),
    RESULT_FIELD(interiorTempSeries),
    RESULT_FIELD(dTi),
    RESULT_FIELD(transmissionHarmonics),
    RESULT_FIELD(transmissionSeries),
    RESULT_FIELD(internalGainHarmonics),
    RESULT_FIELD(internalGainSeries),
    RESULT_FIELD(skinTempHarmonics),
    RESULT_FIELD(skinTempSeries),
    INPUT_FIELD(climateEdited),
    RESULT_FIELD(directGainSeries),
    RESULT_FIELD(indirectGainSeries),
    RESULT_FIELD(sensationTempSeries),
    RESULT_FIELD(sensationTempMean),
    INPUT_FIELD(divisionsNS),
    INPUT_FIELD(divisionsEW),
    INPUT_FIELD(divisionsFloors),
    INPUT_FIELD(divisionCountNS),
    INPUT_FIELD(divisionCountEW),
    INPUT_FIELD(divisionCountFloors),
    INPUT_FIELD(detailedSkinDefined),
    INPUT_FIELD(detailedSkinEdited),
    INPUT_FIELD(collectorType),
    INPUT_FIELD(thermalOrientation),
    INPUT_FIELD(thermalInclination),
    RESULT_FIELD(solarThermalProduction),
    INPUT_FIELD(thermalCostPerM2),
    INPUT_FIELD(thermalEnergyCost),
    RESULT_FIELD(collectorEfficiency),
    INPUT_FIELD(conventionalSource),
    RESULT_FIELD(meanCollectorEfficiency),
    RESULT_FIELD(hotWaterDemand),
    INPUT_FIELD(pvOrientation),
    INPUT_FIELD(pvInclination),
    INPUT_FIELD(pvCostPerM2),
    INPUT_FIELD(pvEnergyCost),
    RESULT_FIELD(pvProduction),
    RESULT_FIELD(pvMeanEfficiency),
    RESULT_FIELD(pvSeasonEfficiency),
    INPUT_FIELD(pvCellType),
    INPUT_FIELD(pvSellPrice),
    INPUT_FIELD(hotWaterPerPerson),
    INPUT_FIELD(hotWaterUseEfficiency),
    INPUT_FIELD(cookingPower),
    INPUT_FIELD(applianceDensity),
    INPUT_FIELD(applianceTimeFraction),
    INPUT_FIELD(extraAppliancePower),
    INPUT_FIELD(extraApplianceTimeFraction),
    INPUT_FIELD(lightingSueNight),
    INPUT_FIELD(lightingSueDay),
    INPUT_FIELD(lightingFtNight),
    INPUT_FIELD(lightingFtDay),
    INPUT_FIELD(lightingEnNight),
    INPUT_FIELD(lightingEnDay),
    INPUT_FIELD(lightingEfficacy),
    INPUT_FIELD(lightingU),
    INPUT_FIELD(usageFactor),
    INPUT_FIELD(gainDensity),
    INPUT_FIELD(insulationSchedule),
    INPUT_FIELD(gainSchedule),
    INPUT_FIELD(fProtThreshold),
    INPUT_FIELD(heatingKind),
    INPUT_FIELD(heatingSystemAbsent),
    INPUT_FIELD(heatingEfficiency),
    INPUT_FIELD(heatingCustomEfficiency),
    INPUT_FIELD(coolingKind),
    INPUT_FIELD(coolingSystemAbsent),
    INPUT_FIELD(coolingEfficiency),
    INPUT_FIELD(coolingCustomEfficiency),
    INPUT_FIELD(hotWaterKind),
    INPUT_FIELD(hotWaterSystemAbsent),
    INPUT_FIELD(hotWaterEfficiency),
    INPUT_FIELD(hotWaterCustomEfficiency),
};

#undef INPUT_FIELD
#undef RESULT_FIELD

}  // namespace

// Gives the bytes of one item of a field's array, so that a field's size is rows times columns
// times this. An item is not the same as a number element: a harmonic is one item here but two
// elements, .re and .im, for recordElementCount.
std::size_t recordFieldElementSize(RecordFieldKind kind) {
    switch (kind) {
        case fieldFloat:
            return sizeof(float);
        case fieldInt:
            return sizeof(std::int32_t);
        // Texts count their bytes as columns, so one character is one item, just like one byte
        // value.
        case fieldText:
        case fieldByte:
            return 1;
        // Structures count with their full size, including any padding, since that is the distance
        // between neighbours in an array.
        case fieldHarmonic:
            return sizeof(Harmonic);
        case fieldClimate:
            return sizeof(ClimateRecord);
        case fieldSkinOrientation:
            return sizeof(SkinOrientation);
        case fieldSeasonVentilation:
            return sizeof(SeasonVentilation);
        case fieldInteriorDivision:
            return sizeof(InteriorDivision);
    }
    // Reached only with a value that is none of the kinds above. The result is then 0, so code
    // that divides by it has to rule this out.
    return 0;
}

// Hands out a view of the constant table, not a copy. The table lasts as long as the program, so
// the view and pointers to its entries stay valid and nobody has to free them. The entries come in
// the order of the record.
std::span<const RecordField> recordFields() {
    return {fields, std::size(fields)};
}

// Expects the bare name of a field, without indices or members; findRecordElement cuts these off
// before it calls. Result fields are found like inputs, so a caller that wants to write must look
// at the result mark itself. The pointer leads into the constant table.
const RecordField* findRecordField(std::string_view name) {
    // The comparison is by content, with upper and lower case distinct and the full length
    // required, so the beginning of a name does not match. The name need not end in a null
    // character, which lets a caller pass part of a longer text.
    for (const RecordField& field : fields)
        if (name == field.name) return &field;
    // An unknown name ends here, and so does an empty one, since each table name is a member's
    // spelling.
    return nullptr;
}
