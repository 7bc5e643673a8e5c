// SPDX-License-Identifier: GPL-3.0-or-later
// The record's elements by name and by place: the names the load check gives, the
// offsets the project file has them at.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "project/record_elements.h"

namespace {

// Checks that a record element can be looked up both ways: by its name and by its byte offset in
// ProjectRecord. The two helpers work out expected offsets from offsetof and sizeof, so the tables
// follow the record's layout apart from a few fixed numbers. Names and offsets that stand for no
// element must give an empty result, and the last test writes through found elements and reads the
// record's fields back.
constexpr std::size_t climateSeason(int season) {
    return offsetof(ProjectRecord, climateEdited) + offsetof(ClimateRecord, seasons) +
           static_cast<std::size_t>(season) * sizeof(SeasonClimate);
}

// Adds up whole orientations, the start of the categories array and whole categories: category(5,
// 2) lies 5 orientations into skinOrientations, then 2 categories into that orientation's array.
// The caller adds the field's own offset.
constexpr std::size_t category(int orientation, int category) {
    return offsetof(ProjectRecord, skinOrientations) +
           static_cast<std::size_t>(orientation) * sizeof(SkinOrientation) +
           offsetof(SkinOrientation, categories) +
           static_cast<std::size_t>(category) * sizeof(SurfaceCategory);
}

TEST(RecordElements, NamesAndOffsetsAgree) {
    const struct {
        const char* name;
        std::size_t offset;
        RecordFieldKind kind;
    } cases[] = {
        {"buildingVolume", 20, fieldFloat},
        {"buildingUse", 28, fieldInt},
        {"heatingNeed[3]", offsetof(ProjectRecord, heatingNeed) + 3 * sizeof(float), fieldFloat},
        {"surroundingsType[3][4]",
         offsetof(ProjectRecord, surroundingsType) + 3 * surroundingsRows + 4, fieldByte},
        {"surroundingsHeight[198][182]",
         offsetof(ProjectRecord, surroundingsHeight) +
             (198 * surroundingsRows + 182) * sizeof(std::int32_t),
         fieldInt},
        {"climateEdited.referenceHeight",
         offsetof(ProjectRecord, climateEdited) + offsetof(ClimateRecord, referenceHeight),
         fieldFloat},
        {"climateEdited.seasons[1].dayB.T",
         climateSeason(1) + offsetof(SeasonClimate, dayB) + valueT * sizeof(float), fieldFloat},
        {"climateEdited.seasons[3].durationDays",
         climateSeason(3) + offsetof(SeasonClimate, durationDays), fieldFloat},
        {"skinOrientations[14].area",
         offsetof(ProjectRecord, skinOrientations) + 14 * sizeof(SkinOrientation) +
             offsetof(SkinOrientation, area),
         fieldFloat},
        {"skinOrientations[5].categories[2].kDay", category(5, 2) + offsetof(SurfaceCategory, kDay),
         fieldFloat},
        {"seasonVentilation[2].openingA",
         offsetof(ProjectRecord, seasonVentilation) + 2 * sizeof(SeasonVentilation) +
             offsetof(SeasonVentilation, openingA),
         fieldFloat},
        {"divisionsEW[7].weight",
         offsetof(ProjectRecord, divisionsEW) + 7 * sizeof(InteriorDivision) +
             offsetof(InteriorDivision, weight),
         fieldFloat},
    };
    // A case goes from name to offset and kind, then from that offset back to the name, which must
    // come out in exactly the same spelling, indices included.
    for (const auto& c : cases) {
        const auto found = findRecordElement(c.name);
        // An assertion that stops the test, since the result is dereferenced on the next lines.
        ASSERT_TRUE(found) << c.name;
        EXPECT_EQ(found->offset(), c.offset) << c.name;
        EXPECT_EQ(found->kind(), c.kind) << c.name;
        const auto at = recordElementAt(c.offset);
        ASSERT_TRUE(at) << c.name;
        EXPECT_EQ(at->name(), c.name);
    }
}

// An index one past the end, an index on a plain number, an array without its index and a text
// field all count as no element. Offset 21 is the second byte of buildingVolume, which starts at
// 20.
TEST(RecordElements, WhatIsNoElementIsNotFound) {
    for (const char* name :
         {"buildingVolume[0]", "heatingNeed[4]", "heatingNeed", "projectName", "climateEdited.name",
          "climateEdited.seasons[4].durationDays", "skinOrientations[15].area", "nothing"})
        EXPECT_FALSE(findRecordElement(name)) << name;
    // Inside an element, a text or the bytes that belong to no field.
    for (std::size_t offset :
         {std::size_t{21}, std::size_t{0}, offsetof(ProjectRecord, reserved1),
          offsetof(ProjectRecord, climateEdited) + offsetof(ClimateRecord, name)})
        EXPECT_FALSE(recordElementAt(offset)) << offset;
}

TEST(RecordElements, StoreAndReadInTheElementsType) {
    // Static because the record is too large to put comfortably on the stack.
    static ProjectRecord record;
    std::memset(&record, 0, sizeof record);
    // The value goes in as a double and the element converts it to the field's own type, here an
    // integer, so 512.7 becomes 512.
    findRecordElement("mapX")->store(record, 512.7);
    findRecordElement("surroundingsType[0][1]")->store(record, 3);
    findRecordElement("climateEdited.seasons[0].dayA.R")->store(record, 88.5);
    EXPECT_EQ(record.mapX, 512) << "truncated";
    EXPECT_EQ(record.surroundingsType[0][1], 3);
    // 88.5 has an exact float form, so comparing for equality holds here and after the way back to
    // double.
    EXPECT_EQ(record.climateEdited.seasons[0].dayA[valueR], 88.5f);
    EXPECT_EQ(findRecordElement("climateEdited.seasons[0].dayA.R")->value(record), 88.5);
}

}  // namespace
