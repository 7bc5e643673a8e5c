// SPDX-License-Identifier: GPL-3.0-or-later
// A building window keeps its pictures while their inputs are equal, so the inputs must
// name every value of the record the pictures are drawn from: one left out would leave a
// stale picture on the screen after that value changed.

#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "building/interior_picture.h"
#include "building/shape_picture.h"
#include "building/skin_picture.h"
#include "project/project_record.h"
#include "project/record_fields.h"
#include "shell/graphics.h"
#include "support/typical_project.h"

namespace {

struct Pictures {
    const char* name;
    void (*plan)();
    void (*elevation)();
    PictureInputs (*inputs)();
};

constexpr Pictures windows[] = {
    {"shape", drawShapePlan, drawShapeElevation, shapePictureInputs},
    {"skin", drawSkinCircle, drawSkinElevation, skinPictureInputs},
    {"interior", drawInteriorPlan, drawInteriorElevation, interiorPictureInputs},
};

// Both pictures as the window copies them from buffer 0.
std::pair<QImage, QImage> draw(const Pictures& pictures) {
    pictures.elevation();
    QImage elevation = offscreenBuffer(0).copy(0, 0, 100, 200);
    pictures.plan();
    return {offscreenBuffer(0).copy(0, 0, 200, 200), elevation};
}

// Values that cross the pictures' steps: shares, U-values, weights, counts.
constexpr float floatTrials[] = {0.0f, 0.5f, 0.95f, 3.0f, 500.0f};
constexpr std::int32_t intTrials[] = {0, 1, 3, 90};

// Sets element index of the field to trial t of its kind; false when the kind has no
// trials (texts, climates, harmonics and the tables of structures).
bool setElement(const RecordField& field, std::size_t index, int t) {
    auto* at = reinterpret_cast<unsigned char*>(&project) + field.offset;
    switch (field.kind) {
        case fieldFloat:
            if (t >= static_cast<int>(std::size(floatTrials))) return false;
            std::memcpy(at + index * sizeof(float), &floatTrials[t], sizeof(float));
            return true;
        case fieldInt:
            if (t >= static_cast<int>(std::size(intTrials))) return false;
            std::memcpy(at + index * sizeof(std::int32_t), &intTrials[t], sizeof(std::int32_t));
            return true;
        case fieldByte:
            if (t >= static_cast<int>(std::size(intTrials))) return false;
            at[index] = static_cast<unsigned char>(intTrials[t]);
            return true;
        default:
            return false;
    }
}

void restoreElement(const RecordField& field, std::size_t index, const ProjectRecord& base) {
    const std::size_t size = recordFieldElementSize(field.kind);
    const std::size_t offset = field.offset + index * size;
    std::memcpy(reinterpret_cast<unsigned char*>(&project) + offset,
                reinterpret_cast<const unsigned char*>(&base) + offset, size);
}

struct Element {
    const RecordField* field;
    std::size_t index;
};

// The first and last element of every field of a kind with trials.
std::vector<Element> elements() {
    std::vector<Element> all;
    for (const RecordField& field : recordFields()) {
        const std::size_t count = field.size / recordFieldElementSize(field.kind);
        all.push_back({&field, 0});
        if (count > 1) all.push_back({&field, count - 1});
    }
    return all;
}

// Each trial changes at once every value of the record that the inputs leave out; the
// pictures must not change with them. Values the inputs name are set back one by one.
TEST(PictureInputs, NameEveryValueOfTheRecordThePicturesAreDrawnFrom) {
    buildTypicalProject();
    const auto base = std::make_unique<ProjectRecord>(project);
    for (const Pictures& pictures : windows) {
        project = *base;
        const PictureInputs baseInputs = pictures.inputs();
        const auto basePictures = draw(pictures);
        std::size_t named = 0;
        for (int t = 0; t < static_cast<int>(std::size(floatTrials)); ++t) {
            std::vector<Element> outside;
            for (const Element& e : elements()) {
                if (!setElement(*e.field, e.index, t)) continue;
                if (pictures.inputs() == baseInputs) {
                    outside.push_back(e);
                } else {
                    restoreElement(*e.field, e.index, *base);
                    ++named;
                }
            }
            ASSERT_TRUE(pictures.inputs() == baseInputs) << pictures.name;
            if (draw(pictures) != basePictures) {
                // Name the value: the pictures change with it alone.
                std::string culprits;
                for (const Element& e : outside) {
                    project = *base;
                    setElement(*e.field, e.index, t);
                    if (draw(pictures) != basePictures)
                        culprits +=
                            std::string(" ") + e.field->name + "[" + std::to_string(e.index) + "]";
                }
                ADD_FAILURE() << pictures.name << " pictures change with values their inputs "
                              << "leave out (trial " << t << "):" << culprits;
            }
            project = *base;
        }
        EXPECT_GE(named, 3u) << pictures.name << ": the trials reach the values the inputs name";
    }
    project = *base;
}

}  // namespace
