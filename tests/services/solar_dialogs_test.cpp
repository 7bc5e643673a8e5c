// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QLineEdit>
#include <QSlider>
#include <cstring>
#include <limits>

#include "calc/collector_efficiency.h"
#include "calc/time_base.h"
#include "dialog_test_support.h"
#include "services/photovoltaic_dialog.h"
#include "services/solar_design_picture.h"
#include "services/solar_economics.h"
#include "services/solar_hot_water_dialog.h"
#include "shell/graphics.h"
#include "shell/no_result_picture.h"
#include "support/line_edit_text.h"

namespace {

// A climate of 91-day seasons with 100 W/m2 on every day type, at 45 degC in summer (the
// collectors then work at their optical value) and 10 degC otherwise, at 41 degrees north.
class SolarDialogTest : public ServicesDialogTest {
  protected:
    void SetUp() override {
        ServicesDialogTest::SetUp();
        for (int s = 0; s < seasonCount; ++s) {
            SeasonClimate& season = project.climate.seasons[s];
            // The three day types get the same values, so a season's mean does not depend on how
            // its sequence mixes them.
            for (DayValues* day : {&season.dayA, &season.dayB, &season.dayC}) {
                (*day)[valueR] = 100.0f;
                (*day)[valueT] = s == summer ? 45.0f : 10.0f;
            }
            season.durationDays = 91.0f;
            // The sequence has 14 letters, 4 A, 7 B and 3 C; the fifteenth byte copied is the
            // terminating zero.
            std::memcpy(season.sequence, "AAAABBBBBBBCCC", 15);
        }
        // The zone the location window names; the climate copies always carry number 0.
        project.climateZone = 42;
        project.latitude = 41.0f;
        project.buildingVolume = 600.0f;
        project.occupants = 4.0f;
        project.buildingUse = 1;
        // Both systems start facing south and upright, where the orientation and tilt factors are
        // 1; a test that leaves the angles alone sees the plain efficiency of the collector or
        // cell.
        project.thermalOrientation = 180.0f;
        project.thermalInclination = 90.0f;
        project.pvOrientation = 180.0f;
        project.pvInclination = 90.0f;
    }

    static QString shown(TemplateDialog& dialog, int id) { return dialog.edit(id)->text(); }
};

TEST_F(SolarDialogTest, HotWaterDialogShowsTheSiteAndTheSeasonalEfficiencies) {
    project.collectorType = 0;  // single glazing: optical value 0.8
    SolarHotWaterDialog dialog(nullptr, localResource("DLG_SISTEMASACTIVOS_SOLARTERMICOS"));
    EXPECT_EQ(dialog.windowTitle(),
              QLatin1String("detailed design of solar thermal systems (hot water)"));
    // The radios are numbered from 117 by type, so type 0 is this one and button 118 selects type
    // 1.
    EXPECT_TRUE(dialog.button(117)->isChecked());
    EXPECT_EQ(shown(dialog, 100), QLatin1String("Ocassional house"));
    EXPECT_EQ(shown(dialog, 101), QLatin1String("600"));
    EXPECT_EQ(shown(dialog, 102), QLatin1String("4.00"));
    EXPECT_EQ(shown(dialog, 103), QLatin1String("42"));
    EXPECT_EQ(shown(dialog, 104), QLatin1String("41.00"));
    EXPECT_EQ(shown(dialog, 106), QLatin1String("100"));
    // Facing south upright: both factors 1, the summer at the optical value.
    for (int s = 0; s < seasonCount; ++s)
        EXPECT_FLOAT_EQ(project.collectorEfficiency[s], collectorSeasonEfficiency(s)) << s;
    EXPECT_FLOAT_EQ(project.collectorEfficiency[summer], 0.8f);
    EXPECT_EQ(shown(dialog, 115), QLatin1String("0.80"));
    EXPECT_TRUE(dialog.edit(130)->isHidden());
    EXPECT_TRUE(dialog.button(128)->isHidden());
}

TEST_F(SolarDialogTest, HotWaterAnglesAreKeptInRangeAndMoveTheEfficiency) {
    project.collectorType = 0;
    SolarHotWaterDialog dialog(nullptr, localResource("DLG_SISTEMASACTIVOS_SOLARTERMICOS"));
    activate(dialog);
    // The cases run in order on one dialog. The tilt is held between 30 and 90 degrees and the
    // orientation at no less than 155, so 140 becomes 155 and 10 becomes 30. The last two rows
    // leave 167 and 50 degrees, on which the slider and efficiency checks after the loop depend.
    const struct {
        int edit;
        const char* typed;
        float& field;
        float stored;
        const char* shown;
    } cases[] = {
        {124, "167", project.thermalOrientation, 167.0f, "167.00"},
        {126, "100", project.thermalInclination, 90.0f, "90.00"},
        {124, "140", project.thermalOrientation, 155.0f, "155.00"},
        {126, "10", project.thermalInclination, 30.0f, "30.00"},
        {124, "167", project.thermalOrientation, 167.0f, "167.00"},
        {126, "50", project.thermalInclination, 50.0f, "50.00"},
    };
    for (const auto& c : cases) {
        type(dialog, c.edit, c.typed);
        // Box 132 is not an angle, so the focus always leaves the box that was typed into.
        dialog.edit(132)->setFocus();
        EXPECT_FLOAT_EQ(c.field, c.stored) << "edit " << c.edit << " typed " << c.typed;
        EXPECT_EQ(shown(dialog, c.edit), QLatin1String(c.shown)) << "edit " << c.edit;
    }
    // The sliders count from the lower limits: 167 - 155 = 12 and 50 - 30 = 20.
    EXPECT_EQ(dialog.slider(125)->value(), 12);
    EXPECT_EQ(dialog.slider(127)->value(), 20);
    // 167 degrees: factor 0.968; 50 degrees in summer: 1.7967; at the optical value 0.8.
    EXPECT_NEAR(project.collectorEfficiency[summer], 0.968 * 1.7966667 * 0.8, 1e-5);
    EXPECT_EQ(shown(dialog, 115), QLatin1String("1.39"));
    // Moving a slider takes effect at once, without any change of focus: 155 + 25 = 180 degrees,
    // and 30 + 60 = 90 for the tilt below, which brings both factors back to 1.
    dialog.slider(125)->setValue(25);
    EXPECT_FLOAT_EQ(project.thermalOrientation, 180.0f);
    EXPECT_EQ(shown(dialog, 124), QLatin1String("180.00"));
    dialog.slider(127)->setValue(60);
    EXPECT_FLOAT_EQ(project.thermalInclination, 90.0f);
    EXPECT_FLOAT_EQ(project.collectorEfficiency[summer], 0.8f);
}

TEST_F(SolarDialogTest, HotWaterSavingCountsTheUsefulHeatOnly) {
    project.collectorType = 4;
    project.thermalCostPerM2 = 500.0f;
    project.thermalEnergyCost = 0.2f;
    // A demand far beyond what 4 m2 collect: every kWh collected is useful.
    project.hotWaterDemand = 100.0f;
    SolarHotWaterDialog dialog(nullptr, localResource("DLG_SISTEMASACTIVOS_SOLARTERMICOS"));
    activate(dialog);
    EXPECT_EQ(shown(dialog, 111), QLatin1String("?")) << "no collectors";
    type(dialog, 132, "4");
    // Leaving the box stores the area and works the design out again; the fields read below depend
    // on that.
    dialog.edit(133)->setFocus();
    EXPECT_FLOAT_EQ(project.solarThermalArea, 4.0f);
    EXPECT_GT(project.solarThermalProduction, 0.0f);
    // The investment is the area times the cost per square metre: 4 * 500 = 2000.
    EXPECT_EQ(shown(dialog, 109), QLatin1String("2000.00"));
    // The factor is written 0.2f because the record holds a float; the double 0.2 differs slightly
    // and could change the last printed digit.
    const double saving = double(project.solarThermalProduction) * 0.2f;
    EXPECT_EQ(shown(dialog, 110), QString::asprintf("%.2f", saving));
    EXPECT_EQ(shown(dialog, 111), QString::asprintf("%.2f", 2000.0 / saving));
    EXPECT_EQ(shown(dialog, 135), QString::asprintf("%.0f", project.solarThermalProduction));
    // A demand of a tenth of it: what the collectors give beyond it saves nothing.
    const double demand = project.solarThermalProduction * 0.1;
    // This turns the yearly demand in kWh back into the record's unit. With the building's volume
    // of 600 the divisor is 24 * 600 * 0.3285 = 4730.4, so the 100 set at first stood for about
    // 473,000 kWh.
    project.hotWaterDemand = static_cast<float>(demand / (24 * 600 * 0.3285));
    // The demand was changed in the record behind the dialog's back, so the figures have to be
    // worked out again by hand.
    dialog.showDesign();
    EXPECT_EQ(shown(dialog, 135), QString::asprintf("%.0f", demand));
    EXPECT_EQ(shown(dialog, 136), QLatin1String("100.0")) << "a solar fraction of 100 %";
    // The saving is now limited by the demand, a tenth of what the collectors produce, and no
    // longer by their production.
    EXPECT_EQ(shown(dialog, 110), QString::asprintf("%.2f", demand * 0.2f));
    // The energy cost is the price of the hot water's carrier; a cost of 0 never pays back.
    type(dialog, 134, "0");
    dialog.edit(133)->setFocus();
    EXPECT_EQ(project.thermalEnergyCost, 0.0f);
    EXPECT_EQ(shown(dialog, 111), QLatin1String("never")) << "no saving";
    // Another collector type counts what is still typed as well.
    type(dialog, 132, "8");
    // click() does not move the focus, so the 8 is still unsaved text at this moment; the handler
    // for the collector type has to store it before it calculates.
    dialog.button(118)->click();
    EXPECT_EQ(project.collectorType, 1);
    EXPECT_FLOAT_EQ(project.solarThermalArea, 8.0f);
}

TEST_F(SolarDialogTest, LifetimesAndTheDiscountRateAreTheProjectsOneValues) {
    {
        SolarHotWaterDialog dialog(nullptr, localResource("DLG_SISTEMASACTIVOS_SOLARTERMICOS"));
        activate(dialog);
        // Nothing in the test sets these two: 20 years and 3 % are the defaults of the fresh extra
        // values.
        EXPECT_EQ(shown(dialog, 137), QLatin1String("20"));
        EXPECT_EQ(shown(dialog, 138), QLatin1String("3.00"));
        type(dialog, 137, "30");
        // Moving to this box stores the lifetime typed just before; the setFocus call after it
        // stores the rate.
        type(dialog, 138, "5");
        dialog.edit(133)->setFocus();
        type(dialog, 138, "80");  // beyond the row's 50 %
        dialog.edit(133)->setFocus();
    }
    EXPECT_EQ(projectExtras.get(thermalLifetimeRow), 30);
    EXPECT_EQ(projectExtras.get(discountRateRow), 50.0f);
    // Opened after the first dialog is gone, this one can know the rate just from the extra
    // values. Its lifetime still reads 25, since the panels have a row of their own for it.
    PhotovoltaicDialog panels(nullptr, localResource("DLG_SISTEMASACTIVOS_SOLARESELECTRICOS"));
    EXPECT_EQ(shown(panels, 133), QLatin1String("25"));
    EXPECT_EQ(shown(panels, 134), QLatin1String("50.00")) << "one rate for both systems";
}

TEST_F(SolarDialogTest, ClosingKeepsWhatWasTypedInEitherDialog) {
    {
        SolarHotWaterDialog dialog(nullptr, localResource("DLG_SISTEMASACTIVOS_SOLARTERMICOS"));
        activate(dialog);
        type(dialog, 126, "45");
        dialog.close();
    }
    EXPECT_FLOAT_EQ(project.thermalInclination, 45.0f);
    {
        PhotovoltaicDialog dialog(nullptr, localResource("DLG_SISTEMASACTIVOS_SOLARESELECTRICOS"));
        activate(dialog);
        // There is no close() here, unlike the block above: the end of the scope destroys the
        // dialog, and that must store the area too.
        type(dialog, 124, "12");
    }
    EXPECT_FLOAT_EQ(project.pvArea, 12.0f) << "destroyed with the typing";
}

TEST_F(SolarDialogTest, PhotovoltaicEfficienciesByCellOrientationAndTilt) {
    project.pvCellType = 1;  // polycrystalline
    PhotovoltaicDialog dialog(nullptr, localResource("DLG_SISTEMASACTIVOS_SOLARESELECTRICOS"));
    activate(dialog);
    EXPECT_EQ(dialog.windowTitle(),
              QLatin1String("detailed design of solar electric systems (photovoltaic)"));
    EXPECT_TRUE(dialog.button(118)->isChecked());
    // Facing south and upright the factors are 1, so all four seasons show the cell's own 0.12.
    for (int id = 113; id <= 116; ++id)
        EXPECT_EQ(shown(dialog, id), QLatin1String("0.12")) << id;
    EXPECT_EQ(shown(dialog, 112), QLatin1String("0.12"));
    dialog.button(117)->click();  // monocrystalline
    type(dialog, 120, "200");
    dialog.edit(124)->setFocus();
    // Typing here also takes the focus from box 120 if it still had it; the tilt is stored by the
    // setFocus call that follows.
    type(dialog, 122, "30");
    dialog.edit(124)->setFocus();
    // The cells chosen have an efficiency of 0.15, so 200 and 30 degrees together give a factor of
    // 1.88: 0.15 * 1.88 = 0.282.
    EXPECT_NEAR(project.pvSeasonEfficiency[summer], 0.282f, 1e-5f);
    EXPECT_EQ(shown(dialog, 115), QLatin1String("0.28"));
    // The sliders count from 155 and 30 degrees as in the hot water dialog: 200 - 155 = 45, and a
    // tilt of 30 is the lowest position.
    EXPECT_EQ(dialog.slider(121)->value(), 45);
    EXPECT_EQ(dialog.slider(123)->value(), 0);
}

TEST_F(SolarDialogTest, PhotovoltaicPayBackAndTheCellTypeLeavingTheTyping) {
    project.pvCostPerM2 = 300.0f;
    project.pvEnergyCost = 0.1f;
    project.pvSellPrice = 0.3f;
    PhotovoltaicDialog dialog(nullptr, localResource("DLG_SISTEMASACTIVOS_SOLARESELECTRICOS"));
    activate(dialog);
    EXPECT_EQ(shown(dialog, 111), QLatin1String("?")) << "no panels";
    type(dialog, 124, "10");
    dialog.edit(125)->setFocus();
    EXPECT_GT(project.pvProduction, 0.0f);
    const double produced = project.pvProduction;
    EXPECT_EQ(shown(dialog, 107), QString::asprintf("%.2f", produced));
    // The investment is 10 m2 at 300 per square metre.
    EXPECT_EQ(shown(dialog, 109), QLatin1String("3000.00"));
    // The building uses no electricity at all (no loads were calculated): all is sold.
    EXPECT_EQ(shown(dialog, 130), QLatin1String("0"));
    EXPECT_EQ(shown(dialog, 131), QString::asprintf("%.0f", produced));
    // 10 * 0.15 = 1.5 of peak power; the field checked next divides the yearly production by it.
    EXPECT_EQ(shown(dialog, 128), QLatin1String("1.50")) << "10 m2 of 15 % cells";
    EXPECT_EQ(shown(dialog, 129), QString::asprintf("%.0f", produced / 1.5));
    // With no consumption of its own the building sells everything, so the income counts the
    // selling price of 0.3 and the energy cost of 0.1 plays no part.
    EXPECT_EQ(shown(dialog, 110), QString::asprintf("%.2f", produced * 0.3f));
    EXPECT_EQ(shown(dialog, 111), QString::asprintf("%.2f", 3000.0 / (produced * 0.3f)));
    // Selling for less than the saving still pays back: saving and income add up.
    type(dialog, 127, "0.05");
    dialog.edit(125)->setFocus();
    // The consumption is still nil, so the saving is 0 and the income alone, at the lower price,
    // pays the 3000 back.
    EXPECT_EQ(shown(dialog, 111), QString::asprintf("%.2f", 3000.0 / (produced * 0.05f)));
    type(dialog, 127, "0");
    dialog.edit(125)->setFocus();
    EXPECT_EQ(shown(dialog, 111), QLatin1String("never")) << "nothing sold, nothing used";
    // The energy cost is the price of electricity.
    type(dialog, 126, "0.3");
    dialog.edit(125)->setFocus();
    EXPECT_FLOAT_EQ(project.pvEnergyCost, 0.3f);
    // A new area typed, then another cell type chosen without leaving the box.
    type(dialog, 124, "20");
    // The click leaves the focus in the area box. This dialog recalculates with the stored 10 m2
    // and keeps the text 20 on screen, whereas the hot water dialog stores such typing when its
    // collector type changes.
    dialog.button(119)->click();
    EXPECT_EQ(project.pvCellType, 2);
    EXPECT_FLOAT_EQ(project.pvArea, 10.0f);
    EXPECT_EQ(shown(dialog, 124), QLatin1String("20")) << "the typing waits";
    EXPECT_EQ(shown(dialog, 113), QLatin1String("0.08"));
    // The waiting text is stored now, when the focus finally leaves the box.
    dialog.edit(125)->setFocus();
    EXPECT_FLOAT_EQ(project.pvArea, 20.0f);
}

TEST_F(SolarDialogTest, AFigureThatIsNoNumberReadsNoResultInTheDialogsLanguage) {
    // The figures that depend on the latitude become NaN as well, and the latitude's own field
    // shows the text in both dialogs.
    project.latitude = std::numeric_limits<float>::quiet_NaN();
    const char* const expected[3] = {"no result", "sense resultat", "sin resultado"};
    // The language numbers serve as indices into the expected texts, so the array's order must
    // follow them. The dialogs are created after the language is set, because they take their
    // texts when they open.
    for (int language = languageEnglish; language <= languageSpanish; ++language) {
        Language = language;
        SolarHotWaterDialog hotWater(nullptr, localResource("DLG_SISTEMASACTIVOS_SOLARTERMICOS"));
        PhotovoltaicDialog panels(nullptr, localResource("DLG_SISTEMASACTIVOS_SOLARESELECTRICOS"));
        for (TemplateDialog* dialog :
             {static_cast<TemplateDialog*>(&hotWater), static_cast<TemplateDialog*>(&panels)}) {
            EXPECT_EQ(shown(*dialog, 104).toStdString(), expected[language])
                << dialog->resource().toStdString();
            EXPECT_EQ(shown(*dialog, 104), noResultText()) << "the program's one no-result text";
            // Any figure may come out as no number: each field has room for the text.
            for (int id = 101; id <= 140; ++id) {
                QLineEdit* field = dialog->edit(id);
                // Numbers without a box are passed over, and so are the boxes the user types into,
                // since calculated figures appear in the read-only ones.
                if (!field || !field->isReadOnly()) continue;
                field->setText(noResultText());
                // The width is tested in all three languages, because the text differs in length
                // between them.
                EXPECT_TRUE(showsWholeText(*field))
                    << dialog->resource().toStdString() << " field " << id;
            }
        }
    }
}

TEST(SolarDesignPicture, CollectorChordAndTiltFollowTheAngles) {
    // Reads buffer 0 at the moment of the call, so one lambda serves all the drawings below; the
    // mask drops the alpha byte.
    const auto pixel = [](int x, int y) { return offscreenBuffer(0).pixel(x, y) & 0xffffff; };
    // Whether a black pixel lies in the column x between the rows top and bottom.
    const auto blackInColumn = [&](int x, int top, int bottom) {
        // Both end rows are included, so equal bounds test a single pixel.
        for (int y = top; y <= bottom; ++y)
            if (pixel(x, y) == 0u) return true;
        return false;
    };
    drawOrientationPicture(offscreenBuffer(0), 180.0f);
    // Facing south the chord of radius 40 runs below the centre; facing north, above it.
    EXPECT_EQ(pixel(65, 84), 0u);
    EXPECT_EQ(pixel(65, 25), 0x64c864u) << "the disc's fill north of the centre";
    drawOrientationPicture(offscreenBuffer(0), 0.0f);
    EXPECT_EQ(pixel(65, 15), 0u) << "facing north";
    // The second drawing goes into the same buffer, so this also shows that the chord of the first
    // one is gone.
    EXPECT_NE(pixel(65, 84), 0u);
    drawInclinationPicture(offscreenBuffer(0), 90.0f);
    EXPECT_EQ(pixel(30, 40), 0xffff00u) << "the sun";
    bool upright = false;
    // The upright line may fall on any of four neighbouring columns, so the check does not depend
    // on how its position is rounded.
    for (int x = 63; x <= 66; ++x)
        upright = upright || blackInColumn(x, 30, 30);
    EXPECT_TRUE(upright) << "an upright collector";
    drawInclinationPicture(offscreenBuffer(0), 30.0f);
    // Rows count downwards. Column 108 is 17 to the left of 125, and 17 * tan 30° is 9.8, so the
    // line passes near row 45 + 9.8 = 55, in the middle of the range tested.
    EXPECT_TRUE(blackInColumn(108, 53, 57)) << "30 degrees: towards (125, 45)";
    // Column 65 is where the upright collector stood; with the flatter one these rows must hold no
    // black pixel.
    EXPECT_FALSE(blackInColumn(65, 20, 60));
}

}  // namespace
