// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo driven through the real windows: what one edit is (a typed value, a
// slider dragged, a brush stroke, a location, a dialog's accept), that an undo shows the
// old values and results in every window, and what New, Load and Save do to the history.

#include "shell/edit_history.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <memory>
#include <vector>

#include "calc/energy_needs.h"
#include "climate/map_view.h"
#include "shell/menu_table.h"
#include "shell_test_support.h"
#include "surroundings/surroundings_painting.h"

namespace {

// What the user sees of a state: the record and the consumptions the summary panel
// shows, and in every open window the text of each bound box, the position of each
// slider and the pictures.
struct Shown {
    std::unique_ptr<ProjectRecord> record = std::make_unique<ProjectRecord>(project);
    std::vector<float> consumptions{std::begin(consumptionByUse), std::end(consumptionByUse)};
    std::vector<QString> boxes;
    std::vector<int> sliders;
    std::vector<QImage> pictures;

    Shown() {
        for (int slot = 0; slot < modelessSlotCount; ++slot) {
            auto* window = qobject_cast<TemplateDialog*>(slotWindow(slot));
            if (!window) continue;
            for (EditBinding* binding : window->edits().bindings()) {
                boxes.push_back(binding->edit() ? binding->edit()->text() : QString());
                sliders.push_back(binding->slider() ? binding->slider()->value() : -1);
            }
            pictures.push_back(window->surface().image(0, 0).copy());
        }
    }
};

// The record but for the annual means the location window works out and stores as it
// shows them: from the climate as the calculation corrected it at that moment.
std::unique_ptr<ProjectRecord> withoutShownMeans(const ProjectRecord& record) {
    auto copy = std::make_unique<ProjectRecord>(record);
    copy->meanTemperature = copy->meanTemperatureSwing = copy->meanRadiation = 0.0f;
    copy->windDirection = 0.0f;
    return copy;
}

// Where each window shows a state other than the expected one; empty when none.
std::string differences(const Shown& expected) {
    const Shown now;
    std::string found;
    if (std::memcmp(withoutShownMeans(*now.record).get(), withoutShownMeans(*expected.record).get(),
                    sizeof(ProjectRecord)) != 0)
        found += " record";
    if (now.consumptions != expected.consumptions) found += " consumptions";
    if (now.boxes != expected.boxes) found += " boxes";
    if (now.sliders != expected.sliders) found += " sliders";
    if (now.pictures != expected.pictures) found += " pictures";
    return found;
}

// The centre of a slider's handle.
QPoint handleCentre(const QSlider* slider) {
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.singleStep = slider->singleStep();
    option.pageStep = slider->pageStep();
    option.upsideDown = slider->orientation() == Qt::Horizontal ? slider->invertedAppearance()
                                                                : !slider->invertedAppearance();
    return slider->style()
        ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider)
        .center();
}

class EditHistoryTest : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        start();
        tickUntilRunning();
        summary = templateIn(summarySlot);
        ASSERT_NE(summary, nullptr);
    }

    static TemplateDialog* templateIn(int slot) {
        return qobject_cast<TemplateDialog*>(slotWindow(slot));
    }
    TemplateDialog* open(int slot) {
        auto* opened = qobject_cast<TemplateDialog*>(window->openWindow(slot));
        EXPECT_NE(opened, nullptr) << slot;
        return opened;
    }

    // The poll's ticks until it has calculated and taken what changed.
    void settle() {
        for (int tick = 0; tick < 3; ++tick)
            onTick(window);
    }

    void typeInto(QLineEdit* box, const char* text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(text));
    }
    void typeVolume(const char* text) {
        typeInto(summary->edit(200), text);
        QTest::keyClick(summary->edit(200), Qt::Key_Return);
        settle();
    }

    // A drag of the compactness slider by two steps of the pointer, with the poll
    // running in between.
    void dragCompactness(TemplateDialog* shape) {
        QSlider* slider = shape->slider(105);
        const QPoint from = handleCentre(slider);
        const QPoint step =
            slider->orientation() == Qt::Horizontal ? QPoint(12, 0) : QPoint(0, -12);
        QTest::mousePress(slider, Qt::LeftButton, {}, from);
        QTest::mouseMove(slider, from + step);
        settle();
        QTest::mouseMove(slider, from + 2 * step);
        settle();
        QTest::mouseRelease(slider, Qt::LeftButton, {}, from + 2 * step);
        settle();
    }

    // A stroke of the brush from the centre of the surroundings map to the east.
    void paintStroke(TemplateDialog* surroundings) {
        const QPoint centre(10 + mapCentreX, 10 + mapCentreY);
        QTest::mousePress(surroundings, Qt::LeftButton, {}, centre);
        QTest::mouseMove(surroundings, centre + QPoint(16, 0));
        settle();
        QTest::mouseMove(surroundings, centre + QPoint(32, 4));
        settle();
        QTest::mouseRelease(surroundings, Qt::LeftButton, {}, centre + QPoint(32, 4));
        settle();
    }

    // The set tool on another point of the map.
    void chooseLocation(TemplateDialog* location, QPoint at) {
        QTest::mouseClick(location->button(114), Qt::LeftButton);
        QTest::mousePress(location, Qt::LeftButton, {}, at);
        QTest::mouseRelease(location, Qt::LeftButton, {}, at);
        settle();
    }

    // A panel point a few cells to the south-east of the project's, inland of Madrid.
    static QPoint nearPoint() {
        const float scale = mapPanelSize / MapView.viewWidth;
        const float left = MapView.centreX - MapView.viewWidth / 2;
        const float top = MapView.centreY - MapView.viewHeight / 2;
        return QPoint(mapPanelLeft + static_cast<int>((project.mapX - left) * scale) + 8,
                      mapPanelTop + static_cast<int>((project.mapY - top) * scale) + 8);
    }

    static std::string undoItem() { return undoItemText().toStdString(); }
    static std::string redoItem() { return redoItemText().toStdString(); }

    TemplateDialog* summary = nullptr;
};

// Four edits through the program's windows, each one entry named after it;
// undone one by one from the keyboard of different windows, every window shows the
// values and the results it showed before, back to the project as loaded, which counts
// as unchanged again; redone, the same forward.
TEST_F(EditHistoryTest, UndoAndRedoWalkEveryWindowThroughTheEdits) {
    TemplateDialog* shape = open(shapeSlot);
    TemplateDialog* surroundings = open(environmentSlot);
    TemplateDialog* location = open(locationSlot);
    ASSERT_TRUE(shape && surroundings && location);
    settle();
    EXPECT_FALSE(canUndoEdit());
    EXPECT_EQ(undoItem(), "&undo");

    std::vector<std::unique_ptr<Shown>> states;
    states.push_back(std::make_unique<Shown>());
    typeVolume("900");
    ASSERT_FLOAT_EQ(project.buildingVolume, 900.0f);
    EXPECT_EQ(undoItem(), "&undo volume");
    states.push_back(std::make_unique<Shown>());

    const float compactness = project.shapeCompactness;
    dragCompactness(shape);
    ASSERT_NE(project.shapeCompactness, compactness) << "the drag moved the slider";
    EXPECT_EQ(undoItem(), "&undo shape");
    states.push_back(std::make_unique<Shown>());

    paintStroke(surroundings);
    EXPECT_EQ(undoItem(), "&undo surroundings");
    states.push_back(std::make_unique<Shown>());

    const int mapX = project.mapX;
    chooseLocation(location, nearPoint());
    ASSERT_NE(project.mapX, mapX) << "the click chose another point";
    EXPECT_EQ(undoItem(), "&undo location");
    states.push_back(std::make_unique<Shown>());
    EXPECT_EQ(shownTitle(window), "zenthara 3.0 - NEW*");

    const char* undone[] = {"volume", "shape", "surroundings", "location"};
    QWidget* typedIn[] = {location, surroundings, shape, window};
    for (int i = 3; i >= 0; --i) {
        EXPECT_EQ(undoItem(), std::string("&undo ") + undone[i]);
        QTest::keyClick(typedIn[i], Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(differences(*states[i]), "") << "after the undo of the " << undone[i];
        EXPECT_EQ(redoItem(), std::string("&redo ") + undone[i]);
    }
    EXPECT_FALSE(canUndoEdit());
    EXPECT_EQ(shownTitle(window), "zenthara 3.0 - NEW") << "back at the project as loaded";
    EXPECT_EQ(askSaveChanges(window), SaveAnswer::unchanged);

    for (int i = 1; i <= 4; ++i) {
        if (i % 2)
            QTest::keyClick(typedIn[i - 1], Qt::Key_Y, Qt::ControlModifier);
        else
            QTest::keyClick(typedIn[i - 1], Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(differences(*states[i]), "") << "after the redo of the " << undone[i - 1];
    }
    EXPECT_FALSE(canRedoEdit());
    settle();
    EXPECT_EQ(differences(*states[4]), "") << "the poll found nothing more to take";
    EXPECT_EQ(shownTitle(window), "zenthara 3.0 - NEW*");
}

// A box with typing of its own takes the undo key first, as in office programs; once
// its typing is gone the key undoes the program's last edit, and the box shows its result.
TEST_F(EditHistoryTest, BoxUndoesItsOwnTypingBeforeTheProgramsEdit) {
    const float volume = project.buildingVolume;
    typeVolume("900");
    QLineEdit* box = summary->edit(200);
    typeInto(box, "12");
    ASSERT_EQ(box->text(), QLatin1String("12"));
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QLatin1String("900")) << "the box's own typing";
    EXPECT_FLOAT_EQ(project.buildingVolume, 900.0f);
    EXPECT_EQ(undoItem(), "&undo volume");

    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FLOAT_EQ(project.buildingVolume, volume) << "then the program's";
    EXPECT_EQ(box->text().toFloat(), volume);
    EXPECT_TRUE(box->hasFocus());
}

// A value typed into a box and committed by the press on a slider, then the drag: two
// edits, not one. A drag is one edit however many ticks of the poll it lasts.
TEST_F(EditHistoryTest, PressThatEndsTypingBeginsAnEditOfItsOwn) {
    TemplateDialog* shape = open(shapeSlot);
    ASSERT_NE(shape, nullptr);
    settle();
    shape->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(shape));
    QApplication::processEvents();
    const float porosity = project.shapePorosity, compactness = project.shapeCompactness;
    typeInto(shape->edit(101), "0.25");
    ASSERT_TRUE(shape->edit(101)->hasFocus());
    dragCompactness(shape);
    EXPECT_FLOAT_EQ(project.shapePorosity, 0.25f) << "the press committed the box";
    ASSERT_NE(project.shapeCompactness, compactness);
    ASSERT_TRUE(undoEdit());
    EXPECT_FLOAT_EQ(project.shapeCompactness, compactness) << "the drag";
    EXPECT_FLOAT_EQ(project.shapePorosity, 0.25f) << "the typed value is an edit of its own";
    ASSERT_TRUE(undoEdit());
    EXPECT_FLOAT_EQ(project.shapePorosity, porosity);
    EXPECT_FALSE(canUndoEdit());
}

// A modal dialog's values are calculated while it is open; cancelled it adds nothing,
// accepted it is one edit.
TEST_F(EditHistoryTest, CancelledDialogAddsNothingAndAcceptedOneIsOneEdit) {
    TemplateDialog* location = open(locationSlot);
    ASSERT_NE(location, nullptr);
    settle();
    for (int button : {301, 300}) {
        script.expect([this, button](QWidget* dialog) {
            auto* climate = qobject_cast<TemplateDialog*>(dialog);
            ASSERT_NE(climate, nullptr);
            typeInto(climate->edit(201), "19");
            QTest::keyClick(climate->edit(201), Qt::Key_Tab);
            settle();
            settle();
            climate->button(button)->click();
        });
        QTest::mouseClick(location->button(110), Qt::LeftButton);
        EXPECT_EQ(script.pending(), 0);
        settle();
        if (button == 301) {
            EXPECT_FALSE(canUndoEdit()) << "cancelled";
            EXPECT_EQ(shownTitle(window), "zenthara 3.0 - NEW");
        }
    }
    EXPECT_EQ(undoItem(), "&undo climate data");
    ASSERT_TRUE(undoEdit());
    EXPECT_FALSE(canUndoEdit()) << "accepted: one edit";
}

// New and Load start a history of their own; Save keeps it and moves the mark of the
// saved state, which undo and redo reach again.
TEST_F(EditHistoryTest, NewAndLoadStartAHistorySaveMovesTheSavedState) {
    typeVolume("610");
    typeVolume("620");
    script.expect(chooseInFileDialog(path("house.znt")));
    window->command(102);
    EXPECT_EQ(shownTitle(window), "zenthara 3.0 - house.znt");
    EXPECT_EQ(undoItem(), "&undo volume") << "saving keeps the history";
    ASSERT_TRUE(undoEdit());
    EXPECT_EQ(shownTitle(window), "zenthara 3.0 - house.znt*");
    EXPECT_STREQ(project.projectName, "house.znt") << "an undo keeps the file's name";
    ASSERT_TRUE(redoEdit());
    EXPECT_EQ(shownTitle(window), "zenthara 3.0 - house.znt") << "the saved state again";
    EXPECT_EQ(askSaveChanges(window), SaveAnswer::unchanged);

    typeVolume("630");
    script.expect(pressButton(101));  // the save question: no
    window->command(100);
    EXPECT_FALSE(canUndoEdit()) << "a new project";
    EXPECT_FALSE(canRedoEdit());

    typeVolume("640");
    script.expect(pressButton(101));
    script.expect(chooseInFileDialog(path("house.znt")));
    window->command(101);
    EXPECT_FLOAT_EQ(project.buildingVolume, 620.0f);
    EXPECT_FALSE(canUndoEdit()) << "a loaded project";
    EXPECT_EQ(shownTitle(window), "zenthara 3.0 - house");
}

// The edit menu greys its items when there is nothing to undo or redo and names the edit
// once there is; the menu's click on the bar ends the typing in a box first.
TEST_F(EditHistoryTest, EditMenuNamesTheEditAndGreysWhatCannotBeDone) {
    QAction* undo = nullptr;
    QAction* redo = nullptr;
    for (QAction* action : window->menuBar()->findChildren<QAction*>()) {
        if (action->data().toInt() == undoCommand) undo = action;
        if (action->data().toInt() == redoCommand) redo = action;
    }
    ASSERT_TRUE(undo && redo);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());

    typeInto(summary->edit(201), "6");
    auto* edit = qobject_cast<QMenu*>(undo->parent());
    ASSERT_NE(edit, nullptr);
    emit edit->aboutToShow();
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(undo->text().toStdString(), "&undo people");
    EXPECT_FALSE(redo->isEnabled());

    undo->trigger();
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_TRUE(redo->isEnabled());
    EXPECT_EQ(redo->text().toStdString(), "&redo people");

    Language = languageCatalan;
    window->attachMenu();
    for (QAction* action : window->menuBar()->findChildren<QAction*>())
        if (action->data().toInt() == redoCommand) {
            EXPECT_EQ(action->text().toStdString(), "&refés persones");
        }
    Language = languageEnglish;
}

// Undo reaches back a thousand edits; where older edits fell away, its greyed item says
// so in the menu's language instead of looking like the start of the session.
TEST_F(EditHistoryTest, UndoItemSaysWhenTheOldestKeptEditIsReached) {
    // Edits of the people as the summary panel stores them, each calculated.
    for (int i = 0; i < 1001; ++i) {
        project.occupants = static_cast<float>(2 + i % 7);
        commitEdit();
    }
    int undone = 0;
    while (undoEdit())
        ++undone;
    EXPECT_EQ(undone, 1000);
    EXPECT_FALSE(canUndoEdit());
    EXPECT_EQ(undoItem(), "&undo (no older edits are kept)");
    Language = languageSpanish;
    EXPECT_EQ(undoItem(), "&deshacer (no se conservan cambios más antiguos)");
    Language = languageEnglish;
    ASSERT_TRUE(redoEdit());
    EXPECT_EQ(undoItem(), "&undo people");
}

}  // namespace
