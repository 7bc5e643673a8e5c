// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/efficiency_dialog.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include "dialog_test_support.h"

namespace {

// Checks how the dialog keeps a system's kind, its custom efficiency and the efficiency in effect
// in step. Kind 0 takes the efficiency from the custom value, which can be typed; the fixed kinds
// tried here bring their own value and lock the box, while the custom value stays stored for a
// later return. The tests change the global project before they open a dialog, because the dialog
// reads the record and writes the efficiencies in effect as it opens. After typing, they move the
// focus or end the dialog before they read the result.
class EfficiencyDialogTest : public ServicesDialogTest {
  protected:
    void SetUp() override {
        // Zeroing the record also sets the heating and hot water kinds to 0, the custom kind, so
        // that just the cooling starts with a fixed one.
        ServicesDialogTest::SetUp();
        project.heatingCustomEfficiency = 0.8f;
        project.coolingKind = 1;
        project.coolingCustomEfficiency = 2.5f;
        project.hotWaterCustomEfficiency = 0.6f;
    }
};

TEST_F(EfficiencyDialogTest, ListsShowTheKindsInTheLanguageAndTheStoredKind) {
    const char* heatPump[3] = {"heat pump", "bomba de calor", "bomba de calor"};
    const char* absorption[3] = {"absorption system", "sistema d'absorció", "sistema de absorción"};
    const char* captions[3] = {"efficiency of conventional systems",
                               "rendiment dels sistemes convencionals",
                               "rendimiento de los sistemas convencionales"};
    for (int language = 0; language < 3; ++language) {
        Language = language;
        EfficiencyDialog dialog(nullptr, localResource("DLG_EFFICIENCY"));
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(captions[language]));
        EXPECT_EQ(dialog.combo(100)->count(), 4);
        EXPECT_EQ(dialog.combo(100)->itemText(3), QString::fromUtf8(heatPump[language]));
        EXPECT_EQ(dialog.combo(104)->count(), 2);
        // No entry is chosen here: the text comes from the stored cooling kind 1, which is the
        // second of the two entries.
        EXPECT_EQ(dialog.combo(104)->currentText(), QString::fromUtf8(absorption[language]));
        EXPECT_EQ(dialog.combo(108)->count(), 2);
    }
}

TEST_F(EfficiencyDialogTest, FixedKindShowsItsValueAndCustomComesBack) {
    // Opening alone puts the efficiencies in effect: the cooling's is 0 in the zeroed record and
    // 1.5 at the end of this test, though no cooling control is touched.
    EfficiencyDialog dialog(nullptr, localResource("DLG_EFFICIENCY"));
    activate(dialog);
    EXPECT_EQ(dialog.edit(101)->text(), QLatin1String("0.80"));
    EXPECT_TRUE(dialog.edit(101)->isEnabled());
    // The choice is made with three presses of the Down key, so the dialog passes through kinds 1
    // and 2 on the way, and the custom value has to survive those steps too.
    choose(dialog.combo(100), 3);
    EXPECT_EQ(project.heatingKind, 3);
    EXPECT_FLOAT_EQ(project.heatingEfficiency, 2.2f);
    EXPECT_EQ(dialog.edit(101)->text(), QLatin1String("2.20"));
    EXPECT_FALSE(dialog.edit(101)->isEnabled()) << "a fixed kind's efficiency is not typed";
    EXPECT_FLOAT_EQ(project.heatingCustomEfficiency, 0.8f);
    choose(dialog.combo(100), 0);
    EXPECT_FLOAT_EQ(project.heatingEfficiency, 0.8f);
    EXPECT_EQ(dialog.edit(101)->text(), QLatin1String("0.80"));
    EXPECT_TRUE(dialog.edit(101)->isEnabled());
    // The cooling opened with its absorption system in effect.
    EXPECT_FLOAT_EQ(project.coolingEfficiency, 1.5f);
    EXPECT_FALSE(dialog.edit(105)->isEnabled());
}

TEST_F(EfficiencyDialogTest, TypedCustomEfficiencyIsKeptWithinItsLimits) {
    // A fixed kind would lock box 105, so the cooling is made custom like the other two before the
    // dialog opens.
    project.coolingKind = 0;
    EfficiencyDialog dialog(nullptr, localResource("DLG_EFFICIENCY"));
    activate(dialog);
    // The limits are 0.1 and 3: "5" comes down to 3, while "0", "-2" and text that is no number go
    // up to 0.1. "2.999" lies inside and is stored as it is, though two decimals show it as
    // "3.00".
    const struct {
        const char* typed;
        float stored;
        const char* shown;
    } cases[] = {{"5", 3.0f, "3.00"},     {"0", 0.1f, "0.10"},  {"abc", 0.1f, "0.10"},
                 {"1.25", 1.25f, "1.25"}, {"-2", 0.1f, "0.10"}, {"2.999", 2.999f, "3.00"}};
    // The references pair a system's custom value with the one in effect; with the custom kind
    // chosen, the two must be equal after each entry.
    const struct {
        int edit;
        float& custom;
        float& inEffect;
    } systems[] = {{101, project.heatingCustomEfficiency, project.heatingEfficiency},
                   {105, project.coolingCustomEfficiency, project.coolingEfficiency},
                   {109, project.hotWaterCustomEfficiency, project.hotWaterEfficiency}};
    for (const auto& system : systems)
        for (const auto& c : cases) {
            type(dialog, system.edit, c.typed);
            // The list is none of the boxes under test, so giving it the focus makes the box store
            // its text.
            dialog.combo(100)->setFocus();
            EXPECT_FLOAT_EQ(system.custom, c.stored) << "edit " << system.edit << " " << c.typed;
            EXPECT_FLOAT_EQ(system.inEffect, c.stored) << "edit " << system.edit << " " << c.typed;
            EXPECT_EQ(dialog.edit(system.edit)->text(), QLatin1String(c.shown))
                << "edit " << system.edit << " " << c.typed;
        }
}

TEST_F(EfficiencyDialogTest, TypingTheShownValueLeavesTheCustomValue) {
    // The nearest float to 0.955 lies slightly below it, which is why two decimals give 0.95 and
    // not 0.96.
    project.heatingCustomEfficiency = 0.955f;  // shown as 0.95
    project.hotWaterCustomEfficiency = 1.5f;
    EfficiencyDialog dialog(nullptr, localResource("DLG_EFFICIENCY"));
    activate(dialog);
    ASSERT_EQ(dialog.edit(101)->text(), QLatin1String("0.95"));
    // Reading the shown text back would turn 0.955 into 0.95, and a mere visit to the box would
    // lose digits. Text equal to what is shown must therefore leave the record alone.
    type(dialog, 101, "0.95");
    dialog.combo(100)->setFocus();
    EXPECT_FLOAT_EQ(project.heatingCustomEfficiency, 0.955f);
    // The same number in another spelling is the value in effect too.
    type(dialog, 109, "1.500");
    dialog.combo(100)->setFocus();
    EXPECT_FLOAT_EQ(project.hotWaterCustomEfficiency, 1.5f);
}

TEST_F(EfficiencyDialogTest, AbsentSystemDisablesItsControlsAndKeepsItsEfficiency) {
    EfficiencyDialog dialog(nullptr, localResource("DLG_EFFICIENCY"));
    activate(dialog);
    QAbstractButton* absent = dialog.button(107);
    // The click is aimed at the indicator on the left, halfway down the button.
    QTest::mouseClick(absent, Qt::LeftButton, {}, QPoint(5, absent->height() / 2));
    EXPECT_EQ(project.coolingSystemAbsent, 1);
    EXPECT_TRUE(absent->isChecked());
    EXPECT_FALSE(dialog.combo(104)->isEnabled());
    EXPECT_FALSE(dialog.edit(105)->isEnabled());
    EXPECT_FLOAT_EQ(project.coolingEfficiency, 1.5f);
    // After the second click just the list is checked for being enabled: the cooling still has its
    // fixed kind, so box 105 stays locked for that reason.
    QTest::mouseClick(absent, Qt::LeftButton, {}, QPoint(5, absent->height() / 2));
    EXPECT_EQ(project.coolingSystemAbsent, 0);
    EXPECT_TRUE(dialog.combo(104)->isEnabled());

    project.hotWaterSystemAbsent = 1;
    EfficiencyDialog reopened(nullptr, localResource("DLG_EFFICIENCY"));
    EXPECT_TRUE(reopened.button(111)->isChecked());
    EXPECT_FALSE(reopened.combo(108)->isEnabled());
    EXPECT_FALSE(reopened.edit(109)->isEnabled());
}

TEST_F(EfficiencyDialogTest, KindTheListDoesNotOfferUsesTheCustomValue) {
    // The list offers kinds 0 to 3. With 7 nothing is selected, and the efficiency falls back to
    // the custom 0.8, which can still be typed.
    project.heatingKind = 7;
    EfficiencyDialog dialog(nullptr, localResource("DLG_EFFICIENCY"));
    EXPECT_EQ(dialog.combo(100)->currentIndex(), -1);
    EXPECT_FLOAT_EQ(project.heatingEfficiency, 0.8f);
    EXPECT_TRUE(dialog.edit(101)->isEnabled());
}

// Fixed fault: a value typed and the dialog closed at once used to be lost.
TEST_F(EfficiencyDialogTest, ClosingCommitsTheBoxThatStillHasTheFocus) {
    {
        EfficiencyDialog dialog(nullptr, localResource("DLG_EFFICIENCY"));
        activate(dialog);
        type(dialog, 101, "1.7");
        dialog.close();
        EXPECT_FLOAT_EQ(project.heatingCustomEfficiency, 1.7f);
        EXPECT_FLOAT_EQ(project.heatingEfficiency, 1.7f);
    }
    {
        EfficiencyDialog dialog(nullptr, localResource("DLG_EFFICIENCY"));
        activate(dialog);
        // This dialog is neither closed nor left by the focus, so the end of the block has to
        // store the text as the dialog is destroyed. The limit applies on that path too: 9 becomes
        // 3.
        type(dialog, 109, "9");
    }
    EXPECT_FLOAT_EQ(project.hotWaterCustomEfficiency, 3.0f) << "destroyed with the typing";
}

}  // namespace
