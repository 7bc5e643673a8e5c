// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <cstring>

#include "project/project_record.h"
#include "shell/dialog_template.h"
#include "shell/graphics.h"
#include "shell/modeless_slots.h"
#include "shell/ui_text.h"
#include "shell/yes_no_dialog.h"
#include "shell_test_support.h"

namespace {

// Gives null when the dialog was not built from a template.
QAbstractButton* buttonOf(QWidget* dialog, int id) {
    auto* built = qobject_cast<TemplateDialog*>(dialog);
    return built ? built->button(id) : nullptr;
}

// Makes an answer for ModalScript::expect: 0 closes the dialog as its close box would, and another
// id clicks the button with that id.
ModalScript::Answer answer(int id) {
    return [id](QWidget* dialog) {
        if (id == 0)
            dialog->close();
        else
            buttonOf(dialog, id)->click();
    };
}

// Needs neither a main window nor a data folder, so it does not build on ShellFixture. The tests
// share the global project record, which is zeroed before each one, and the slots, which are
// closed afterwards because some tests leave a dialog open in them.
class YesNoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        createFonts();
        std::memset(&project, 0, sizeof project);
        Language = languageEnglish;
    }
    void TearDown() override {
        Language = languageEnglish;
        for (int slot = 0; slot < modelessSlotCount; ++slot)
            closeSlot(slot);
    }
    ModalScript script;
};

TEST_F(YesNoTest, CloseBoxAnswersNoAndTheButtonsAnswerTheirWord) {
    const struct {
        int language;
        int press;  // 100 yes, 101 no, 0 the close box
        bool answer;
        const char *caption, *yes, *no;
    } cases[] = {
        {languageEnglish, 0, false, "Warning", "yes", "no"},
        {languageEnglish, 100, true, "Warning", "yes", "no"},
        {languageCatalan, 101, false, "Atenci\xc3\xb3", "s\xc3\xad", "no"},
        {languageSpanish, 100, true, "Atenci\xc3\xb3n", "s\xc3\xad", "no"},
    };
    for (const auto& c : cases) {
        Language = c.language;
        // The answer is queued before askYesNo, which does not return until its dialog is closed;
        // the script's timer delivers the answer from inside that wait. This is also why c can be
        // captured by reference.
        script.expect([&c](QWidget* dialog) {
            EXPECT_EQ(dialog->windowTitle().toStdString(), c.caption);
            EXPECT_EQ(buttonOf(dialog, 100)->text().toStdString(), c.yes);
            EXPECT_EQ(buttonOf(dialog, 101)->text().toStdString(), c.no);
            answer(c.press)(dialog);
        });
        EXPECT_EQ(askYesNo(nullptr, QStringLiteral("question")), c.answer)
            << "language " << c.language << " press " << c.press;
    }
    EXPECT_EQ(script.pending(), 0);
}

// Rows of the text rectangle that hold ink, grouped into lines.
std::vector<std::pair<int, int>> inkedLines(const QImage& image, QRect area,
                                            std::vector<int>* leftMargins,
                                            std::vector<int>* rightMargins) {
    // Besides the first and last row of each line, the caller gets its smallest gap to the left
    // and right edges of the area. With an area from x = 20 to 300, ink from 120 to 200 gives
    // margins of 100 and 100.
    std::vector<std::pair<int, int>> lines;
    bool inLine = false;
    // The background colour is taken 5 pixels left of the area, in the margin where no text is
    // drawn. A pixel of any other colour counts as ink, including the soft edges of smoothed
    // letters.
    QRgb background = image.pixel(area.left() - 5, area.top());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int left = -1, right = -1;
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != background) {
                if (left < 0) left = x;
                right = x;
            }
        // The first inked row after a blank one opens a new line; the rows that follow extend it
        // until a row without ink ends it.
        if (left >= 0 && !inLine) {
            lines.push_back({y, y});
            leftMargins->push_back(left - area.left());
            rightMargins->push_back(area.right() - right);
        }
        if (left >= 0) {
            lines.back().second = y;
            // A letter may reach further out in a lower row, so the margins shrink to the widest
            // extent found in the line.
            leftMargins->back() = std::min(leftMargins->back(), left - area.left());
            rightMargins->back() = std::min(rightMargins->back(), area.right() - right);
        }
        inLine = left >= 0;
    }
    return lines;
}

TEST_F(YesNoTest, EachLineIsCentredAndBreaksOnlyWhereTheTextBreaks) {
    QImage shown;
    script.expect([&shown](QWidget* dialog) {
        // The picture is taken inside the answer, while the dialog is still open, and kept in
        // shown for the checks after askYesNo returns.
        shown = dialog->grab().toImage();
        dialog->close();
    });
    // "\n\r" and "\r\n" each have to count as one break. The blank inside the long line must not
    // become a break, so three lines are expected.
    askYesNo(nullptr, QStringLiteral("HHHH\n\rHHHHHHHHHHHHHHHHHH HH\r\nH"));
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.size(), QSize(321, 218));
    std::vector<int> left, right;
    // Covers x from 20 to 300 and y from 20 to 177, which depends on the dialog size checked just
    // above.
    QRect area(20, 20, 321 - 40, 218 - 60);
    auto lines = inkedLines(shown, area, &left, &right);
    // Stops the test on a wrong count, because the checks below index left, right and lines
    // directly.
    ASSERT_EQ(lines.size(), 3u) << "one line per break, no empty line for a pair";
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_NEAR(left[i], right[i], 2) << "line " << i << " centred";
    EXPECT_LT(left[1], left[0]) << "the long line starts further left";
    // Ink has to begin above row 36, which would fail if the text were centred vertically in its
    // rectangle.
    EXPECT_LT(lines[0].first, 20 + 16) << "the text starts at the top of its rectangle";
}

TEST_F(YesNoTest, InteriorConfirmationAsksOnlyWithDetailedDivisions) {
    const struct {
        int ns, ew, floors;
        int press;  // -1: no question expected
        bool result;
        int left[3];
    } cases[] = {
        {0, 0, 0, -1, true, {0, 0, 0}},
        {0, 0, 1, 100, true, {0, 0, 0}},
        {2, 0, 0, 101, false, {2, 0, 0}},
        {0, 3, 0, 0, false, {0, 3, 0}},
    };
    // One count above zero is enough to bring up the question. Yes clears the counts, as the
    // single floor division shows; no and the close box leave them as they were and return false.
    // With all three at zero the answer is true without a question.
    for (const auto& c : cases) {
        project.divisionCountNS = c.ns;
        project.divisionCountEW = c.ew;
        project.divisionCountFloors = c.floors;
        if (c.press >= 0) script.expect(answer(c.press));
        EXPECT_EQ(confirmInteriorChange(), c.result) << c.ns << " " << c.ew << " " << c.floors;
        EXPECT_EQ(project.divisionCountNS, c.left[0]);
        EXPECT_EQ(project.divisionCountEW, c.left[1]);
        EXPECT_EQ(project.divisionCountFloors, c.left[2]);
        // An answer still waiting would mean that the question never came; a question in the -1
        // case is reported by the script as unexpected.
        EXPECT_EQ(script.pending(), 0);
    }
}

// Counts the calls of redrawView and does nothing else, so a test that puts it in a slot can tell
// whether a confirmation asked that window to redraw.
struct RecordingSkinDialog : TemplateDialog, RedrawnView {
    RecordingSkinDialog() : TemplateDialog(nullptr, QStringLiteral("DLG_PRUEBA_ENG")) {}
    void redrawView() override { ++redraws; }
    int redraws = 0;
};

TEST_F(YesNoTest, SkinConfirmationDropsDetailedSurfacesOrRefreshesTheSkinDialog) {
    // Without detailed surfaces both confirmations agree at once. No answer is queued, so a dialog
    // appearing here would be a failure.
    project.detailedSkinDefined = 0;
    EXPECT_TRUE(confirmSkinChange());
    EXPECT_TRUE(confirmShapeChange());

    auto* skin = static_cast<RecordingSkinDialog*>(
        openInSlot(nullptr, skinSlot, QString(),
                   [](QWidget*, const QString&) -> QWidget* { return new RecordingSkinDialog; }));
    // No keeps the detailed surfaces and redraws the skin dialog once. Yes clears the flag without
    // a redraw, so the count is still 1 at the end.
    project.detailedSkinDefined = 1;
    script.expect(answer(101));
    EXPECT_FALSE(confirmSkinChange());
    EXPECT_EQ(project.detailedSkinDefined, 1);
    EXPECT_EQ(skin->redraws, 1);

    script.expect(answer(100));
    EXPECT_TRUE(confirmSkinChange());
    EXPECT_EQ(project.detailedSkinDefined, 0);
    EXPECT_EQ(skin->redraws, 1);
}

TEST_F(YesNoTest, ShapeConfirmationAnsweredNoRedrawsTheShapeDialogFromTheRecord) {
    // The dialog's bindings show the record again; a text written behind their back would
    // look like typing to them.
    auto* shape = static_cast<RecordingSkinDialog*>(
        openInSlot(nullptr, shapeSlot, QString(),
                   [](QWidget*, const QString&) -> QWidget* { return new RecordingSkinDialog; }));
    // redrawView leaves this text alone here, so "typed" can only disappear if confirmShapeChange
    // writes to the box itself.
    shape->edit(100)->setText(QStringLiteral("typed"));
    project.detailedSkinDefined = 1;
    Language = languageSpanish;
    script.expect([](QWidget* dialog) {
        // Compares only the part of the caption before its accented letter.
        EXPECT_TRUE(dialog->windowTitle().startsWith(QStringLiteral("Atenci")));
        dialog->close();
    });
    EXPECT_FALSE(confirmShapeChange());
    EXPECT_EQ(shape->redraws, 1);
    EXPECT_EQ(shape->edit(100)->text().toStdString(), "typed");
    EXPECT_EQ(project.detailedSkinDefined, 1);

    // Accepting drops the detailed surfaces and asks for no redraw, so the count stays at the 1
    // from the refused change.
    script.expect(answer(100));
    EXPECT_TRUE(confirmShapeChange());
    EXPECT_EQ(project.detailedSkinDefined, 0);
    EXPECT_EQ(shape->redraws, 1);
}

}  // namespace
