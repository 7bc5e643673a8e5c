// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QToolButton>
#include <QTreeWidget>

#include "shell/dialog_template.h"
#include "shell/ui_text.h"

namespace {

// A horizontal unit gives 3/2 pixel and a vertical one 13/8, rounded to the nearest pixel: 134 *
// 13 / 8 = 217.75 gives 218 and 14 gives 22.75, so 23, where truncation would yield 217 and 22.
TEST(DialogTemplate, DialogUnitsAndResourceNames) {
    EXPECT_EQ(dialogUnitsX(214), 321);
    EXPECT_EQ(dialogUnitsY(134), 218);
    EXPECT_EQ(dialogUnitsX(50), 75);
    EXPECT_EQ(dialogUnitsY(14), 23);

    const struct {
        const char* resource;
        // -1 stands for a resource without a language suffix; its template name is then the
        // resource name unchanged.
        int language;
        const char* name;
    } cases[] = {
        {"DLG_FORMA_ENG", 0, "DLG_FORMA"},       {"DLG_FORMA_CAT", 1, "DLG_FORMA"},
        {"DLG_FORMA_CAS", 2, "DLG_FORMA"},       {"DLG_HELP", -1, "DLG_HELP"},
        {"DLG_ACERCADE_ENG", 0, "DLG_ACERCADE"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(resourceLanguage(c.resource), c.language) << c.resource;
        EXPECT_EQ(templateName(c.resource).toStdString(), c.name) << c.resource;
    }
    // localResource takes the suffix from the global Language, which outlives this test, so
    // English is put back afterwards for the tests that follow.
    Language = languageCatalan;
    EXPECT_EQ(localResource("DLG_PIEL").toStdString(), "DLG_PIEL_CAT");
    Language = languageEnglish;
}

TEST(DialogTemplate, BuildsEveryKindWithItsIdGeometryAndLanguage) {
    TemplateDialog english(nullptr, QStringLiteral("DLG_PRUEBA_ENG"));
    ASSERT_TRUE(english.built());
    EXPECT_EQ(english.size(), QSize(300, 260));
    EXPECT_EQ(english.windowTitle().toStdString(), "shape");
    // An ASSERT, since the next lines dereference the pointer: a null here must end the test
    // rather than crash it.
    ASSERT_NE(english.edit(100), nullptr);
    EXPECT_EQ(english.edit(100)->geometry(), QRect(90, 20, 60, 20));
    // Masked, because the alignment may carry vertical flags as well.
    EXPECT_EQ(english.edit(100)->alignment() & Qt::AlignRight, Qt::AlignRight);
    EXPECT_TRUE(english.edit(104)->isReadOnly());
    EXPECT_EQ(english.label(110)->text().toStdString(), "compactness:");
    EXPECT_NE(english.combo(300), nullptr);
    EXPECT_EQ(english.slider(301)->orientation(), Qt::Horizontal);
    ASSERT_NE(english.scrollBar(307), nullptr);
    EXPECT_EQ(english.scrollBar(307)->orientation(), Qt::Vertical);
    EXPECT_EQ(english.scrollBar(308)->orientation(), Qt::Horizontal);
    // Both classes derive from QAbstractSlider, so the lookup has to tell them apart; an id of
    // another kind gives null.
    EXPECT_EQ(english.slider(307), nullptr) << "a scroll bar is no track bar";
    EXPECT_NE(english.list(302), nullptr);
    EXPECT_NE(english.picture(303), nullptr);
    ASSERT_NE(english.textBox(304), nullptr);
    EXPECT_TRUE(english.textBox(304)->isReadOnly());
    EXPECT_FALSE(english.button(305)->isEnabled());
    // isHidden, not isVisible: the dialog is never shown here, so isVisible would be false for
    // every control.
    EXPECT_TRUE(english.button(306)->isHidden());
    EXPECT_NE(qobject_cast<QToolButton*>(english.button(202)), nullptr) << "push-like radio";
    EXPECT_EQ(english.edit(110), nullptr) << "a label is no edit";
    EXPECT_EQ(english.control(999), nullptr);

    TemplateDialog spanish(nullptr, QStringLiteral("DLG_PRUEBA_CAS"));
    EXPECT_EQ(spanish.windowTitle().toStdString(), "forma");
    EXPECT_EQ(spanish.label(110)->text().toStdString(), "compacidad:");
    // Only the texts depend on the language; the edit keeps the same rectangle.
    EXPECT_EQ(spanish.edit(100)->geometry(), english.edit(100)->geometry());
}

// Buttons 200 and 201 form one group, 202 and 203 another. After 200 and 202 both are checked; 201
// then clears 200, and 203 clears 202 but leaves 201 alone.
TEST(DialogTemplate, RadioGroupsAreExclusiveWithinThemselvesOnly) {
    TemplateDialog dialog(nullptr, QStringLiteral("DLG_PRUEBA_ENG"));
    dialog.button(200)->click();
    dialog.button(202)->click();
    EXPECT_TRUE(dialog.button(200)->isChecked()) << "another group leaves it checked";
    dialog.button(201)->click();
    EXPECT_FALSE(dialog.button(200)->isChecked());
    dialog.button(203)->click();
    EXPECT_FALSE(dialog.button(202)->isChecked());
    EXPECT_TRUE(dialog.button(201)->isChecked());
}

TEST(DialogTemplate, FramesDoNotTakeClicksFromTheControlsTheySurround) {
    TemplateDialog dialog(nullptr, QStringLiteral("DLG_PRUEBA_ENG"));
    dialog.show();
    // childAt expects dialog coordinates while geometry is relative to the parent, so this holds
    // for an edit placed directly in the dialog, not inside its frame.
    QWidget* under = dialog.childAt(dialog.edit(101)->geometry().center());
    EXPECT_EQ(under, dialog.edit(101));
    QWidget* inside = dialog.childAt(QPoint(20, 100));
    // A null result passes too: a point where the frame lets the mouse through may have no child
    // at all.
    EXPECT_EQ(qobject_cast<QGroupBox*>(inside), nullptr);
}

TEST(DialogTemplate, MissingTemplateGivesAnEmptyDialog) {
    EXPECT_FALSE(hasDialogTemplate(QStringLiteral("DLG_NOTHING_ENG")));
    EXPECT_TRUE(hasDialogTemplate(QStringLiteral("DLG_SIONO")));
    // Construction with an unknown name must still leave a usable object: built reports the
    // failure and lookups return null.
    TemplateDialog dialog(nullptr, QStringLiteral("DLG_NOTHING_ENG"));
    EXPECT_FALSE(dialog.built());
    EXPECT_EQ(dialog.control(100), nullptr);
}

}  // namespace
