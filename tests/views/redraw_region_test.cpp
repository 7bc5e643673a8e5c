// SPDX-License-Identifier: GPL-3.0-or-later
// What a window shows after a recalculation: each window repaints only what its pictures
// drew, so a picture drawn outside the area it marks would leave the screen showing the
// previous result.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QPaintEvent>
#include <QRegion>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "calc/energy_needs.h"
#include "calc/fourier.h"
#include "project/data_paths.h"
#include "project/project_file.h"
#include "project/project_record.h"
#include "shell/change_poll.h"
#include "shell/dialog_template.h"
#include "shell/modeless_slots.h"
#include "shell/slot_windows.h"
#include "shell/ui_text.h"

namespace {

// The regions each widget was asked to paint.
class PaintRecorder : public QObject {
  public:
    // Regions add up per widget over the recorder's life, so several partial repaints of one
    // window count together. The key is the object's address, which the test looks up with its
    // dialog pointers.
    std::map<const QObject*, QRegion> painted;

  protected:
    // Installed on the application, the filter sees a paint event before the widget does.
    // Returning false lets the event go on, so the windows still paint as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted[watched] += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

constexpr int views[] = {summarySlot,  shapeSlot,        skinSlot,
                         interiorSlot, detailedDataSlot, seasonGraphSlot};

class RedrawRegionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folders.
        folder = std::filesystem::temp_directory_path() /
                 ("zenthara-redraw-" + std::to_string(getpid()));
        dataPaths.applicationFolder = (folder / "config").string();
        dataPaths.dataFolder = ZENTHARA_SOURCE_DIR "/data/";
        Language = languageEnglish;
        buildFourierTables();
        std::string error;
        // A fatal failure here ends SetUp, and GoogleTest then skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(loadProject(ZENTHARA_SOURCE_DIR "/data/DEFAULT", "DEFAULT", &error)) << error;
        installSlotWindows();
        for (int slot : views)
            ASSERT_NE(openWindow(slot), nullptr) << "slot " << slot;
        takeComputedSnapshot();
        // Delivers the paints still pending from opening the windows; left in the queue, they
        // would reach the recorder and hide a region the recalculation missed.
        QApplication::processEvents();
    }
    void TearDown() override {
        for (int slot = 0; slot < modelessSlotCount; ++slot)
            closeSlot(slot);
        std::filesystem::remove_all(folder);
    }

    // Null when the slot is empty or holds another kind of widget.
    static TemplateDialog* window(int slot) {
        return qobject_cast<TemplateDialog*>(slotWindow(slot));
    }

    std::filesystem::path folder;
};

TEST_F(RedrawRegionTest, EveryPixelAPictureChangesIsRepainted) {
    std::map<int, QImage> before;
    for (int slot : views) {
        TemplateDialog* view = window(slot);
        ASSERT_NE(view, nullptr) << "slot " << slot;
        // The deep copy keeps the old pixels apart from whatever is drawn into the surface later.
        before[slot] = view->surface().image(view->width(), view->height()).copy();
    }
    PaintRecorder recorder;
    qApp->installEventFilter(&recorder);
    project.buildingVolume *= 4.0f;
    ASSERT_TRUE(recomputeIfChanged());
    // Queued repaints arrive during this call, so the filter has to stay installed until it
    // returns.
    QApplication::processEvents();
    qApp->removeEventFilter(&recorder);

    int changedViews = 0;
    for (int slot : views) {
        TemplateDialog* view = window(slot);
        const QImage& now = view->surface().image(view->width(), view->height());
        const QImage& old = before[slot];
        // A view that got no paint event yields an empty region here, so each of its changed
        // pixels counts as missed.
        const QRegion& painted = recorder.painted[view];
        int changed = 0, missed = 0;
        QPoint firstMissed;
        // Compares the area both pictures share; rows or columns gained by a change of size are
        // left out.
        for (int y = 0; y < std::min(old.height(), now.height()); ++y)
            for (int x = 0; x < std::min(old.width(), now.width()); ++x) {
                if (old.pixel(x, y) == now.pixel(x, y)) continue;
                ++changed;
                // The post-increment runs just for uncovered pixels: the first finds missed at 0
                // and stores its position, the second finds 1 and leaves it.
                if (!painted.contains(QPoint(x, y)) && missed++ == 0) firstMissed = QPoint(x, y);
            }
        if (changed > 0) ++changedViews;
        EXPECT_EQ(missed, 0) << "slot " << slot << ": " << missed << " of " << changed
                             << " changed pixels not repainted, the first at " << firstMissed.x()
                             << "," << firstMissed.y();
    }
    // Without this the test would pass on pictures that did not change at all, since missed would
    // stay 0.
    EXPECT_GE(changedViews, 3) << "a fourfold volume changes the panel, shape and results";
}

// A window paints its own background where its pictures leave it uncovered; what it
// shows must be what Qt's own background and blending give.
TEST_F(RedrawRegionTest, WindowsPaintingTheirBackgroundLookAsQtPaintsThem) {
    for (int slot : views) {
        TemplateDialog* view = window(slot);
        ASSERT_NE(view, nullptr) << "slot " << slot;
        // The summary panel, made to dock, fills its background as a child does: Qt's part.
        if (slot == summarySlot) continue;
        ASSERT_TRUE(view->testAttribute(Qt::WA_OpaquePaintEvent)) << "slot " << slot;
        // With the attribute set, Qt does not erase the background before the paint event, so this
        // picture shows what the window fills by itself; the second grab has Qt fill it first.
        const QImage own = view->grab().toImage();
        view->setAttribute(Qt::WA_OpaquePaintEvent, false);
        const QImage byQt = view->grab().toImage();
        view->setAttribute(Qt::WA_OpaquePaintEvent, true);
        EXPECT_TRUE(own == byQt) << "slot " << slot;
    }
}

}  // namespace
