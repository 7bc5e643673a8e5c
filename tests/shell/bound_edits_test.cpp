// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/bound_edits.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <functional>
#include <utility>

#include "project/extra_values.h"
#include "shell/dialog_template.h"

namespace {

// Reading stops at the first character that cannot continue the number, so "7,5" gives 7 and
// "42.6m3" drops its unit. Text without a leading number gives 0, and so do "nan", "inf" and the
// overflowing "1e999", which keeps non-finite values away from the bound fields.
TEST(TypedNumber, ReadsTheLeadingNumberInTheCNotation) {
    const struct {
        const char* typed;
        double value;
    } cases[] = {
        {"12.5", 12.5}, {"  42.6m3", 42.6}, {"1e3", 1000.0}, {"-3", -3.0}, {"7,5", 7.0},
        {"abc", 0.0},   {"", 0.0},          {"nan", 0.0},    {"inf", 0.0}, {"1e999", 0.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(typedNumber(QString::fromLatin1(c.typed)), c.value) << "typed " << c.typed;
}

TEST(SliderScale, MapsPositionsBothWays) {
    // The scale starts at -0.5 with steps of 0.01, so 0.25 lies (0.25 + 0.5) / 0.01 = 75 steps up,
    // and position 75 leads back to 0.25.
    SliderScale scale{-0.5, 0.01};
    EXPECT_EQ(scale.position(0.25), 75);
    EXPECT_DOUBLE_EQ(scale.value(75), 0.25);
    // The quotient, about 1e32, fits no int, and converting it directly would be undefined
    // behaviour; the position is capped instead.
    EXPECT_EQ(scale.position(1.0e30), 1000000000) << "a far value still has a position";
    EXPECT_EQ((SliderScale{0.0, 0.0}).position(5.0), 0) << "no step, one position";
}

// A window of the test template with box 100 bound to a float of at least 25 ("%.0f"),
// box 101 to an integer between 0 and 10, and box 102 with slider 301 to a value in
// 0..1 shown "%.2f" whose commit can be declined.
class BoundEditsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dialog = new TemplateDialog(nullptr, QStringLiteral("DLG_PRUEBA_ENG"));
        dialog->bindEdit(100, volume, NumberRange::atLeast(25.0), "%.0f");
        dialog->bindEdit(101, count, NumberRange::between(0.0, 10.0), "%.0f");
        // One position is 0.01 of the share, so 0 to 100 covers exactly the bound range 0..1.
        dialog->slider(301)->setRange(0, 100);
        dialog->edits()
            .bind(
                dialog->edit(102), [this] { return static_cast<double>(share); },
                [this](double value) {
                    // Counts declined commits too. A declined one leaves share as it was, and the
                    // binding finds that out by reading the value back through the getter.
                    ++commits;
                    if (accept) share = static_cast<float>(value);
                },
                NumberRange::between(0.0, 1.0), "%.2f")
            .withSlider(dialog->slider(301), SliderScale{0.0, 0.01});
        dialog->show();
        dialog->activateWindow();
        // Many tests commit by moving the focus, and Qt delivers focus changes only within the
        // active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    }
    // Runs while the fixture's fields still exist, which matters because destroying the dialog can
    // write typed text into them. After a test that deleted the dialog itself the pointer is null
    // and this does nothing.
    void TearDown() override { delete dialog; }

  public:
    // Takes the focus first, so that a later move to another box is a real leaving of this one.
    // The text stays uncommitted until then.
    void type(int id, const char* text) {
        QLineEdit* box = dialog->edit(id);
        box->setFocus();
        box->setText(QString::fromLatin1(text));
    }
    QString shown(int id) const { return dialog->edit(id)->text(); }

    TemplateDialog* dialog = nullptr;
    float volume = 600.0f;
    int count = 3;
    float share = 0.5f;
    bool accept = true;
    int commits = 0;
};

TEST_F(BoundEditsTest, TypedValuesCommitOnEveryWayOfLeavingTheBox) {
    const struct {
        const char* how;
        std::function<void(BoundEditsTest&)> leave;
    } ways[] = {
        {"focus to another box", [](BoundEditsTest& t) { t.dialog->edit(101)->setFocus(); }},
        {"Return", [](BoundEditsTest& t) { QTest::keyClick(t.dialog->edit(100), Qt::Key_Return); }},
        {"accept", [](BoundEditsTest& t) { t.dialog->accept(); }},
        {"Escape", [](BoundEditsTest& t) { QTest::keyClick(t.dialog->edit(100), Qt::Key_Escape); }},
        {"close", [](BoundEditsTest& t) { t.dialog->close(); }},
    };
    for (const auto& way : ways) {
        // Accept, Escape and close hide the window, so each round shows it again, and the refresh
        // puts 600 back in the box. The typed 10 must then end as 25, the lowest value allowed,
        // whichever way the box is left.
        dialog->show();
        volume = 600.0f;
        dialog->edits().refresh();
        type(100, "10");
        way.leave(*this);
        EXPECT_FLOAT_EQ(volume, 25.0f) << way.how;
        EXPECT_EQ(shown(100), QLatin1String("25")) << way.how;
    }
}

TEST_F(BoundEditsTest, AValueBroughtIntoRangeShowsInItsOwnFormatAndTheRangeMayChange) {
    // The second format is used only when the commit had to move the value: 10 becomes "25.00",
    // while a typed 25 is already in range and shows as "25".
    dialog->edits().binding(dialog->edit(100))->withOutOfRangeFormat("%.2f");
    const struct {
        const char* typed;
        float stored;
        const char* shown;
    } cases[] = {{"10", 25.0f, "25.00"}, {"30", 30.0f, "30"}, {"25", 25.0f, "25"}};
    for (const auto& c : cases) {
        type(100, c.typed);
        dialog->edit(101)->setFocus();
        EXPECT_FLOAT_EQ(volume, c.stored) << c.typed;
        EXPECT_EQ(shown(100), QLatin1String(c.shown)) << c.typed;
    }
    // A new range applies to the next commit.
    dialog->edits().binding(dialog->edit(100))->setRange(NumberRange::between(0.0, 50.0));
    // 80 is cut to the new maximum of 50, and the out-of-range format set earlier still applies
    // after the change of range.
    type(100, "80");
    dialog->edit(101)->setFocus();
    EXPECT_FLOAT_EQ(volume, 50.0f);
    EXPECT_EQ(shown(100), QLatin1String("50.00"));
}

TEST_F(BoundEditsTest, DestroyingTheWindowKeepsWhatWasTyped) {
    type(100, "1250");
    // No focus change or close comes first, so the destruction itself has to commit the 1250.
    // Clearing the pointer keeps TearDown from deleting the dialog twice.
    delete dialog;
    dialog = nullptr;
    EXPECT_FLOAT_EQ(volume, 1250.0f);
}

// The fraction is dropped, not rounded: 7.9 is stored as 7. 12 and -1 go to the nearer limit, and
// "x" reads as 0. The box then shows the stored integer, not the typed text.
TEST_F(BoundEditsTest, IntegersAreKeptInRangeAndTruncated) {
    const struct {
        const char* typed;
        int stored;
    } cases[] = {{"7.9", 7}, {"12", 10}, {"-1", 0}, {"x", 0}};
    for (const auto& c : cases) {
        type(101, c.typed);
        dialog->edit(100)->setFocus();
        EXPECT_EQ(count, c.stored) << "typed " << c.typed;
        EXPECT_EQ(shown(101), QString::number(c.stored)) << "typed " << c.typed;
    }
}

TEST_F(BoundEditsTest, PassingThroughABoxWithoutTypingLeavesTheStoredValue) {
    // Shown "1235": committing the shown text would store a rounded value.
    volume = 1234.567f;
    dialog->edits().refresh();
    // The focus enters and leaves the box with its text untouched, and accept follows; neither may
    // count as typing, or 1235 would replace 1234.567.
    dialog->edit(100)->setFocus();
    dialog->edit(101)->setFocus();
    dialog->accept();
    EXPECT_FLOAT_EQ(volume, 1234.567f);
    EXPECT_EQ(commits, 0);
}

TEST_F(BoundEditsTest, RefreshShowsTheRecordButKeepsUncommittedTyping) {
    volume = 800.0f;
    count = 5;
    // The box now differs from the record, which holds 5. The refresh must update box 100 but
    // leave this one alone, and the later focus change stores the 9 over the 5.
    type(101, "9");
    dialog->edits().refresh();
    EXPECT_EQ(shown(100), QLatin1String("800"));
    EXPECT_EQ(shown(101), QLatin1String("9")) << "the typing waits for its commit";
    dialog->edit(100)->setFocus();
    EXPECT_EQ(count, 9);
}

TEST_F(BoundEditsTest, SliderAndBoxFollowEachOther) {
    QSlider* slider = dialog->slider(301);
    EXPECT_EQ(slider->value(), 50);
    // A slider move commits at once, with no box to leave: position 80 is 80 * 0.01 = 0.8.
    slider->setValue(80);  // what a drag does
    EXPECT_FLOAT_EQ(share, 0.8f);
    EXPECT_EQ(shown(102), QLatin1String("0.80"));

    type(102, "0.25");
    QTest::keyClick(dialog->edit(102), Qt::Key_Return);
    EXPECT_FLOAT_EQ(share, 0.25f);
    EXPECT_EQ(slider->value(), 25);

    // The slider follows the stored value, not the typed one: 3 is cut to 1.0, which is position
    // 100.
    type(102, "3");
    dialog->edit(100)->setFocus();
    EXPECT_FLOAT_EQ(share, 1.0f) << "kept in range";
    EXPECT_EQ(slider->value(), 100);

    // A refill moves the slider without committing anything.
    int before = commits;
    // Changed behind the binding's back, as a reload of the record would do. The refresh sets the
    // slider to 40, and that change must not be taken for a drag and written back.
    share = 0.4f;
    dialog->edits().refresh();
    EXPECT_EQ(slider->value(), 40);
    EXPECT_EQ(commits, before);
}

TEST_F(BoundEditsTest, DeclinedCommitShowsTheRecordAgain) {
    accept = false;
    type(102, "0.9");
    dialog->edit(100)->setFocus();
    EXPECT_FLOAT_EQ(share, 0.5f);
    EXPECT_EQ(shown(102), QLatin1String("0.50"));
    // The slider is at 70 when the commit is declined, so it has to be returned to 50 from the
    // unchanged share.
    dialog->slider(301)->setValue(70);
    EXPECT_FLOAT_EQ(share, 0.5f);
    EXPECT_EQ(dialog->slider(301)->value(), 50) << "the slider goes back too";
}

TEST_F(BoundEditsTest, EveryCommitIsAnnounced) {
    int announced = 0;
    dialog->edits().setOnCommit([&announced] { ++announced; });
    type(100, "700");
    dialog->edit(101)->setFocus();
    dialog->slider(301)->setValue(10);
    dialog->edits().refresh();
    // One for the typed 700 and one for the slider. The focus arriving in box 101 and the refresh
    // commit nothing and so announce nothing.
    EXPECT_EQ(announced, 2);
}

}  // namespace

// An extra value of the project binds as a field does, with its row's range and format.
TEST(BoundExtraValue, KeepsTheRowsRangeAndShowsItsFormat) {
    // The extras are global, so they are reset here and again at the end to keep this test's
    // values out of others.
    projectExtras = ExtraValues{};
    QLineEdit box;
    {
        // The inner block ends the bindings while the box they point to still exists, and before
        // the extras are reset.
        BoundEdits edits;
        edits.bind(&box, climateOrigin);
        EXPECT_EQ(box.text(), QLatin1String("0"));
        for (const auto& [typed, stored] : {std::pair{"5", 1}, {"-2", 0}, {"1", 1}}) {
            box.setText(QString::fromLatin1(typed));
            // The box is in no shown window and gets no focus events, so the commit is asked for
            // directly.
            edits.commitAll();
            EXPECT_EQ(projectExtras.get(climateOrigin), stored) << typed;
            EXPECT_EQ(box.text(), QString::number(stored)) << typed;
        }
        // The loop left 1 in the box, so the "0" expected below can only come from the refresh.
        projectExtras.set(climateOrigin, climateOriginZone);
        edits.refresh();
        EXPECT_EQ(box.text(), QLatin1String("0"));
    }
    projectExtras = ExtraValues{};
}
