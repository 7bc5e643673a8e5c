// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/energy_carriers_dialog.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "calc/energy_carriers.h"
#include "calc/energy_indicators.h"
#include "dialog_test_support.h"

namespace {

// Checks how the dialog assigns an energy carrier to a use and where it stores the factors and
// prices typed for the carriers. A use set to automatic follows its system's kind in the project
// record, while a chosen carrier is kept in the extra values and wins over that kind. Prices live
// in two places: electricity's goes to the record's energy costs and heating oil's to the extra
// values. The tests therefore look at both globals after the focus has left the edited box.
class EnergyCarriersDialogTest : public ServicesDialogTest {
  protected:
    void SetUp() override {
        ServicesDialogTest::SetUp();
        projectExtras = ExtraValues();
        project.buildingVolume = 600.0f;
        project.heatingKind = 2;   // gas
        project.hotWaterKind = 1;  // electricity
        // The two costs start unequal, so finding 0.31 in both later shows that one typed price
        // reached them both.
        project.pvEnergyCost = 0.2f;
        project.thermalEnergyCost = 0.15f;
    }
    // The extra values are global; clearing them keeps typed carriers and prices from reaching the
    // tests that follow.
    void TearDown() override {
        projectExtras = ExtraValues();
        ServicesDialogTest::TearDown();
    }
};

TEST_F(EnergyCarriersDialogTest, AUseFollowsItsSystemUntilItsCarrierIsChosen) {
    const char* automaticGas[3] = {"automatic: natural gas", "automàtic: gas natural",
                                   "automático: gas natural"};
    for (int language = 0; language < 3; ++language) {
        Language = language;
        EnergyCarriersDialog dialog(nullptr, localResource("DLG_CARRIERS"));
        EXPECT_EQ(dialog.combo(110)->itemText(0), QString::fromUtf8(automaticGas[language]));
        // Entry 0 is the automatic choice, which pushes the carriers down by one: carrier n stands
        // at index n + 1.
        EXPECT_EQ(dialog.combo(110)->count(), 1 + energyCarrierCount);
    }
    Language = languageEnglish;
    EnergyCarriersDialog dialog(nullptr, localResource("DLG_CARRIERS"));
    activate(dialog);
    choose(dialog.combo(110), 1 + carrierBiomass);
    EXPECT_EQ(projectExtras.get(carrierOfUseRow[useHeating]), carrierBiomass);
    // The record is changed directly while the dialog is open, to show that carrierOf goes by the
    // stored choice and not by the new kind.
    project.heatingKind = 1;  // electricity, chosen in the efficiency dialog
    EXPECT_EQ(carrierOf(project, projectExtras, useHeating), carrierBiomass) << "set by hand";
    // Back on automatic, the use follows the kind the record holds now, electricity, and not the
    // gas that was there when the dialog opened.
    choose(dialog.combo(110), 0);
    EXPECT_EQ(projectExtras.get(carrierOfUseRow[useHeating]), automaticCarrier);
    EXPECT_EQ(carrierOf(project, projectExtras, useHeating), carrierElectricity);
}

TEST_F(EnergyCarriersDialogTest, TypedFactorsAndPricesAreKeptAndTheDefaultsComeBack) {
    EnergyCarriersDialog dialog(nullptr, localResource("DLG_CARRIERS"));
    activate(dialog);
    EXPECT_EQ(dialog.edit(203)->text(), QLatin1String("0.200")) << "the panels' energy cost";
    EXPECT_EQ(dialog.edit(200)->text(), QLatin1String("2.50"));
    // Typing into the next box takes the focus from this one, which stores it; the last box of the
    // series needs the setFocus call that follows.
    type(dialog, 203, "0.31");  // electricity's price, which the electric hot water shares
    type(dialog, 206, "0.3");   // natural gas, kg CO2 per kWh
    type(dialog, 100, "150");
    dialog.edit(200)->setFocus();
    type(dialog, 211, "-2");  // heating oil's price: no price is negative
    dialog.edit(200)->setFocus();
    EXPECT_FLOAT_EQ(project.pvEnergyCost, 0.31f);
    // The hot water has kind 1, electricity, so its energy cost in the record must follow the
    // price typed for that carrier.
    EXPECT_FLOAT_EQ(project.thermalEnergyCost, 0.31f);
    EXPECT_EQ(projectExtras.get(carrierPriceRow[carrierElectricity]), automaticPrice)
        << "the record holds the price: a project otherwise unchanged keeps its plain file";
    EXPECT_FLOAT_EQ(projectExtras.get(carrierCo2Row[carrierNaturalGas]), 0.3f);
    EXPECT_FLOAT_EQ(projectExtras.get(carrierPriceRow[carrierHeatingOil]), 0.0f);
    EXPECT_FLOAT_EQ(projectExtras.get(floorAreaRow), 150.0f);
    EXPECT_EQ(dialog.label(101)->text(), QLatin1String("0 estimates it from the volume"));

    QTest::mouseClick(dialog.button(300), Qt::LeftButton);
    // The rows to reset are recognised by their name, so a carrier row added to the table later is
    // covered as well.
    for (std::size_t i = 0; i < extraValueCount; ++i) {
        if (extraValueTable[i].name.starts_with("carrier")) {
            EXPECT_TRUE(projectExtras.isDefault(i)) << extraValueTable[i].name;
        }
    }
    EXPECT_FLOAT_EQ(projectExtras.get(floorAreaRow), 150.0f) << "no carrier's value";
    // The record keeps the price as a float, so the default is compared with a small tolerance.
    EXPECT_NEAR(project.pvEnergyCost, carrierDefaultFactors(carrierElectricity).price, 1e-6);
    EXPECT_EQ(dialog.edit(206)->text(), QLatin1String("0.220"));
}

}  // namespace
