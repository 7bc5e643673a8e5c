// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/building_use_dialog.h"

#include <QAbstractButton>
#include <QImage>
#include <QLineEdit>

#include "dialog_test_support.h"
#include "services/building_use_picture.h"
#include "shell/graphics.h"

namespace {

// Checks the pictures of the weekly schedules and the dialog that edits how the building is used.
// The picture tests draw into offscreen buffer 0 and probe single pixels. The dialog tests fill
// the global project, open the dialog on it, type or click, and then compare both the record and
// what the dialog shows. Typed text reaches the record when the focus leaves its box or the dialog
// closes, so the tests cause one of the two before they read a field.
constexpr QRgb green = 0x528413, blue = 0x0069b3;

QRgb bufferPixel(int x, int y) {
    // QImage returns the pixel with its alpha in the top byte; the mask removes it, so the result
    // compares with plain colours such as 0xff0000.
    return offscreenBuffer(0).pixel(x, y) & 0xffffff;
}

// Middle of a weekday's raised part, pixels of the schedule picture.
int raisedX(int weekday) {
    // The week starts at the axis at x = 60 and a day is 28 pixels wide, so the boundary after the
    // first day is at 88. Saturday, weekday 5, gives 60 + 140 + 15 = 215.
    return 60 + 28 * weekday + 15;
}

TEST(BuildingUsePicture, InsulationScheduleBRaisesFiveDaysAndLeavesTheWeekendFlat) {
    drawInsulationSchedule(offscreenBuffer(0), 1);
    for (int day = 0; day < 7; ++day) {
        // Comparing the colour test with raised checks both levels for each day: the line must be
        // at y = 40 on the five raised days and absent there on the other two, and the reverse at
        // y = 70.
        const bool raised = day < 5;
        EXPECT_EQ(bufferPixel(raisedX(day), 40) == green, raised) << "day " << day;
        EXPECT_EQ(bufferPixel(raisedX(day), 70) == green, !raised) << "day " << day;
    }
    EXPECT_EQ(bufferPixel(0, 0), 0u) << "black frame";
    EXPECT_EQ(bufferPixel(140, 60), 0xffffffu) << "white inside";
    EXPECT_EQ(bufferPixel(60, 60), 0xff0000u) << "red axis";
    EXPECT_EQ(bufferPixel(88, 60), 0x808080u) << "grey day boundary";
}

TEST(BuildingUsePicture, GainScheduleDrawsTheWeekInBlueBetweenItsLevels) {
    drawGainSchedule(offscreenBuffer(0), 1);  // flat weekdays, a raised weekend
    EXPECT_EQ(bufferPixel(raisedX(1), 80), blue);
    // Sunday is probed 4 pixels to the left of the usual column, at 60 + 168 + 15 - 4 = 239.
    EXPECT_EQ(bufferPixel(raisedX(6) - 4, 40), blue);
    EXPECT_NE(bufferPixel(raisedX(1), 40), blue);
    drawGainSchedule(offscreenBuffer(0), 5);  // no such schedule: the grid without a curve
    // Seven days of 28 pixels end at 60 + 196 = 256, so this scans the whole week at the low
    // level, starting just right of the axis.
    for (int x = 61; x < 256; ++x)
        ASSERT_NE(bufferPixel(x, 80), blue) << x;
}

class BuildingUseDialogTest : public ServicesDialogTest {
  protected:
    void SetUp() override {
        // The base class zeroes the whole record, so it has to run before the values below are
        // set.
        ServicesDialogTest::SetUp();
        project.usageFactor = 0.5f;
        project.gainDensity = 120.0f;
        project.hotWaterPerPerson = 40.0f;
        project.extraAppliancePower = 1.5f;
        project.hotWaterUseEfficiency = 0.9f;
    }
};

TEST_F(BuildingUseDialogTest, FieldsShowTheRecordInTheirFormats) {
    const char* captions[3] = {"detailed parameters for building use",
                               "paràmetres detallats de l'ús de l'edifici",
                               "parámetros detallados del uso del edificio"};
    // The loop leaves the language at its last value, so the dialog opened after it is not in
    // English and still has to write its numbers with a decimal point. TearDown puts English back.
    for (int language = 0; language < 3; ++language) {
        Language = language;
        BuildingUseDialog dialog(nullptr, localResource("DLG_PARAMETROSEDIFICIO"));
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(captions[language]));
    }
    BuildingUseDialog dialog(nullptr, localResource("DLG_PARAMETROSEDIFICIO"));
    // Shares and powers are shown with two decimals, the larger figures with none: 0.5 reads
    // "0.50" and 120 reads "120".
    EXPECT_EQ(dialog.edit(106)->text(), QLatin1String("0.50"));
    EXPECT_EQ(dialog.edit(107)->text(), QLatin1String("120"));
    EXPECT_EQ(dialog.edit(116)->text(), QLatin1String("40"));
    EXPECT_EQ(dialog.edit(121)->text(), QLatin1String("1.50"));
    EXPECT_TRUE(dialog.edit(117)->isHidden()) << "the use efficiency is not shown";
    for (int id = 106; id <= 122; ++id)
        EXPECT_NE(dialog.edit(id), nullptr) << id;
}

// A typed value is stored when the focus leaves, kept within what the figure can be: a
// factor is a share, and a lamp gives at least 1 lm/W (below that the lighting power has
// no bound).
TEST_F(BuildingUseDialogTest, ValuesAreStoredInTheirRangesWhenTheFocusLeaves) {
    BuildingUseDialog dialog(nullptr, localResource("DLG_PARAMETROSEDIFICIO"));
    activate(dialog);
    // The fields are references into the global project, so reading one after the focus has moved
    // gives what the dialog stored. Stored and shown values differ on purpose: 150.6 is kept whole
    // but shown as "151", and 0.333 as "0.33". Text that is no number counts as 0 and then goes
    // through the same limits.
    const struct {
        int edit;
        const char* typed;
        float& field;
        float stored;
        const char* shown;
    } cases[] = {
        {106, "-0.25", project.usageFactor, 0.0f, "0.00"},
        {107, "abc", project.gainDensity, 0.0f, "0"},
        {112, "150.6", project.lightingEnNight, 150.6f, "151"},
        {114, "1e-30", project.lightingEfficacy, 1.0f, "1"},
        {115, "12345", project.lightingU, 1.0f, "1.00"},
        {122, "0.333", project.extraApplianceTimeFraction, 0.333f, "0.33"},
    };
    for (const auto& c : cases) {
        type(dialog, c.edit, c.typed);
        // The focus must really leave the box under test, so box 106 hands it to 107 and the
        // others hand it to 106.
        dialog.edit(c.edit == 106 ? 107 : 106)->setFocus();
        EXPECT_FLOAT_EQ(c.field, c.stored) << "edit " << c.edit << " typed " << c.typed;
        EXPECT_EQ(dialog.edit(c.edit)->text(), QLatin1String(c.shown)) << "edit " << c.edit;
    }
}

TEST_F(BuildingUseDialogTest, ValueTypedAndTheDialogClosedAtOnceIsKept) {
    BuildingUseDialog dialog(nullptr, localResource("DLG_PARAMETROSEDIFICIO"));
    activate(dialog);
    type(dialog, 118, "75");
    // The box still has the focus here, so closing has to store the typing by itself.
    dialog.close();
    EXPECT_FLOAT_EQ(project.cookingPower, 75.0f);
}

TEST_F(BuildingUseDialogTest, ScheduleRadiosSetTheScheduleAndRedrawThePictures) {
    // A radio's number is its group's first number plus the schedule: insulation 0 is button 100,
    // and gain 2 is button 103 + 2 = 105.
    project.insulationSchedule = 0;
    project.gainSchedule = 2;
    BuildingUseDialog dialog(nullptr, localResource("DLG_PARAMETROSEDIFICIO"));
    activate(dialog);
    EXPECT_TRUE(dialog.button(100)->isChecked());
    EXPECT_TRUE(dialog.button(105)->isChecked());
    // This is a reference to the dialog's own image, so the pixel read after the click sees the
    // redrawn picture.
    const QImage& shown = dialog.surface().image(dialog.width(), dialog.height());
    // Insulation picture at (20, 60): schedule A raises the Saturday.
    const int saturday = 20 + raisedX(5), dayLevel = 60 + 40;
    EXPECT_EQ(shown.pixel(saturday, dayLevel) & 0xffffff, green);
    // The click goes near the left edge, where a radio button has its indicator; the middle of a
    // wide button can lie outside the part that reacts.
    QTest::mouseClick(dialog.button(101), Qt::LeftButton, {}, QPoint(5, 9));
    EXPECT_EQ(project.insulationSchedule, 1);
    EXPECT_NE(shown.pixel(saturday, dayLevel) & 0xffffff, green) << "schedule B: a flat weekend";
    QTest::mouseClick(dialog.button(103), Qt::LeftButton, {}, QPoint(5, 9));
    EXPECT_EQ(project.gainSchedule, 0);
    EXPECT_FALSE(dialog.button(105)->isChecked());

    // The record is changed without the first dialog knowing, so a second one is opened to read
    // the number 9, which matches none of the three radios.
    project.gainSchedule = 9;
    BuildingUseDialog unknown(nullptr, localResource("DLG_PARAMETROSEDIFICIO"));
    for (int id = 103; id <= 105; ++id)
        EXPECT_FALSE(unknown.button(id)->isChecked()) << "no schedule of that number, radio " << id;
}

}  // namespace
