// SPDX-License-Identifier: GPL-3.0-or-later
// An edit by name on the command line gives the project the same edit in its window
// gives: the same record, byte for byte, after the calculation.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "building/shape_window.h"
#include "building/skin_window.h"
#include "calc/energy_needs.h"
#include "calc/fourier.h"
#include "project/project_file.h"
#include "project/project_record.h"
#include "project/record_fields.h"
#include "services/building_use_dialog.h"
#include "services/summary_panel.h"
#include "shell/change_poll.h"
#include "shell/dialog_template.h"
#include "shell/modeless_slots.h"
#include "shell/slot_windows.h"
#include "shell/ui_text.h"
#include "shell_test_support.h"
#include "tests/programs/cli_run.h"

namespace {

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The fields where two record images differ, for the failure message.
std::string differingFields(const std::string& a, const std::string& b) {
    std::string names;
    for (const RecordField& field : recordFields())
        if (a.compare(field.offset, field.size, b, field.offset, field.size) != 0)
            names += std::string(names.empty() ? "" : ", ") + field.name;
    return names.empty() ? "none" : names;
}

class CliWindowEditTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("zenthara-cli-window-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        buildFourierTables();
        Language = languageEnglish;
        installSlotWindows();
    }
    void TearDown() override {
        for (int slot = 0; slot < modelessSlotCount; ++slot)
            closeSlot(slot);
        std::filesystem::remove_all(folder);
    }

    // The default project with detailed skin surfaces, so that the shape and skin
    // windows ask their question; buildingUse as given.
    std::string sourceProject(std::int32_t use) {
        std::string bytes = readBytes(std::string(ZENTHARA_SOURCE_DIR) + "/data/DEFAULT");
        const std::int32_t detailed = 1;
        std::memcpy(bytes.data() + offsetof(ProjectRecord, detailedSkinDefined), &detailed, 4);
        std::memcpy(bytes.data() + offsetof(ProjectRecord, buildingUse), &use, 4);
        const std::string path = (folder / "source.znt").string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // Types into the box as a person would, leaves it with Tab, and lets the change poll
    // compute what changed.
    static void typeAndLeave(QLineEdit* edit, const QString& text) {
        ASSERT_NE(edit, nullptr);
        edit->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(edit->window()));
        edit->setFocus();
        QApplication::processEvents();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
        QApplication::processEvents();
        recomputeIfChanged();
    }

    // Loads the source as the program does, runs the window's edits, saves as the program
    // saves under the name edited.znt, and compares with what set writes.
    void expectSameAsWindow(const std::string& source, const std::string& edits,
                            const std::function<void()>& windowEdits) {
        std::string error;
        ASSERT_TRUE(loadProject(source, "edited.znt", &error)) << error;
        windowEdits();
        storeTotalConsumption();  // as the summary panel stores it after every calculation
        const std::string byWindow = (folder / "window.znt").string();
        nameProjectAfterSavedFile("edited.znt");  // as Save names it
        ASSERT_TRUE(writeProjectFile(byWindow, &error)) << error;

        const std::string byName = (folder / "edited.znt").string();
        CliRun run = runCli("set " + source + " " + edits + " --out " + byName);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string window = readBytes(byWindow);
        const std::string named = readBytes(byName);
        ASSERT_EQ(window.size(), projectRecordSize);
        EXPECT_TRUE(window == named)
            << edits << ": the fields that differ: " << differingFields(window, named);
    }

    static ModalScript::Answer yes() {
        return [](QWidget* dialog) {
            auto* built = qobject_cast<TemplateDialog*>(dialog);
            ASSERT_TRUE(built && built->button(100));
            built->button(100)->click();
        };
    }

    ModalScript script;
    std::filesystem::path folder;
};

TEST_F(CliWindowEditTest, ShapeEditsGiveTheRecordTheShapeWindowGives) {
    expectSameAsWindow(sourceProject(0), "shapeCompactness=0.45 shapeOrientation=30", [this] {
        QWidget* window =
            openInSlot(nullptr, shapeSlot, localResource("DLG_FORMA"), openShapeWindow);
        auto* shape = qobject_cast<ShapeWindow*>(window);
        ASSERT_NE(shape, nullptr);
        script.expect(yes());  // the detailed skin surfaces give way to the shape
        typeAndLeave(shape->edit(100), QStringLiteral("0.45"));
        typeAndLeave(shape->edit(103), QStringLiteral("30"));
        EXPECT_EQ(script.pending(), 0);
    });
    EXPECT_EQ(project.detailedSkinDefined, 0);
}

TEST_F(CliWindowEditTest, SkinEditsGiveTheRecordTheSkinWindowGives) {
    expectSameAsWindow(sourceProject(0), "skinKDay=0.8 opaquePct=70 pvArea=20", [this] {
        QWidget* window = openInSlot(nullptr, skinSlot, localResource("DLG_PIEL"), openSkinWindow);
        auto* skin = qobject_cast<SkinWindow*>(window);
        ASSERT_NE(skin, nullptr);
        script.expect(yes());
        typeAndLeave(skin->edit(211), QStringLiteral("0.8"));
        typeAndLeave(skin->edit(207), QStringLiteral("70"));
        typeAndLeave(skin->edit(219), QStringLiteral("20"));
        EXPECT_EQ(script.pending(), 0);
    });
}

TEST_F(CliWindowEditTest, UseEditsGiveTheRecordTheUseWindowsGive) {
    expectSameAsWindow(
        sourceProject(0), "occupants=7 buildingUse=3 gainDensity=6 usageFactor=0.8", [] {
            QWidget* window =
                openInSlot(nullptr, summarySlot, localResource("DLG_RESUM"), openSummaryPanel);
            auto* panel = qobject_cast<SummaryPanel*>(window);
            ASSERT_NE(panel, nullptr);
            panel->show();
            typeAndLeave(panel->edit(201), QStringLiteral("7"));
            ASSERT_NE(panel->button(205), nullptr);
            panel->button(205)->click();  // the use "other"
            recomputeIfChanged();
            BuildingUseDialog dialog(nullptr, localResource("DLG_PARAMETROSEDIFICIO"));
            dialog.show();
            typeAndLeave(dialog.edit(107), QStringLiteral("6"));
            typeAndLeave(dialog.edit(106), QStringLiteral("0.8"));
        });
    EXPECT_EQ(project.buildingUse, 3);
}

}  // namespace
