// SPDX-License-Identifier: GPL-3.0-or-later
#include "building/skin_surfaces_window.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <cstddef>
#include <cstring>

#include "building/control_help.h"
#include "building/inverse_shape.h"
#include "building/orientation_selector_picture.h"
#include "building/skin_table.h"
#include "helpview/help_regions.h"
#include "project/project_record.h"
#include "shell/change_poll.h"
#include "shell/graphics.h"
#include "shell/modeless_slots.h"
#include "shell/picture_surface.h"
#include "shell/ui_text.h"

namespace {

// The fourteen shape and geometry values, one run of floats in the record.
static_assert(offsetof(ProjectRecord, skinArea) - offsetof(ProjectRecord, shapeCompactness) ==
              13 * sizeof(float));
// The backup and the restore copy this many bytes starting at shapeCompactness. The assertion
// above ties the count to the record's layout: the last of fourteen floats begins thirteen floats
// after the first.
constexpr std::size_t shapeBytes = 14 * sizeof(float);

// Indexed by category, while lockBoxes is indexed by ShareLock; the two orders differ, and the
// control numbers are not consecutive.
constexpr int categoryRadios[surfaceCategoryCount] = {500, 501, 503, 504, 505, 506, 507};
constexpr int lockBoxes[shareLockCount] = {303, 307, 311, 315, 319, 323, 328, 327};

// Share and area boxes of the categories 0..6, and of the external area (index 7).
constexpr int shareEdits[8] = {305, 309, 317, 321, 325, 331, 329, 313};
// Shares its index with shareEdits, so one loop index picks both boxes of a category.
constexpr int areaEdits[8] = {306, 310, 318, 322, 326, 332, 330, 314};

// Which characteristic boxes (400..410) and the threshold (411) each category uses.
constexpr bool characteristicsUsed[surfaceCategoryCount][12] = {
    {true, false, false, false, false, false, false, true, true, false, false, false},
    {true, false, false, false, false, false, false, true, true, false, false, false},
    {true, false, true, false, false, false, false, true, true, false, false, false},
    {true, true, true, true, true, true, true, true, false, false, false, true},
    {true, true, true, true, true, true, true, true, false, false, false, true},
    {true, false, true, false, false, false, true, true, false, false, false, false},
    {true, true, true, false, true, true, false, true, false, true, true, true},
};

// Entry i belongs to control 600 + i, which goes with the box 400 + i.
constexpr const char* characteristicHelp[11] = {
    "piel2_K_day",        "piel2_K_night", "piel2_Reflectance", "piel2_Transparence",
    "piel2_F_obs",        "piel2_F_prot",  "piel2_Hermeticity", "piel2_Weight",
    "piel2_Position_ins", "piel2_t_ss",    "piel2_f_ret",
};

// A share or area as its whole-number box shows it: the rounding leftovers of an empty
// part (a hair below 0) read as 0, never as "-0".
double shownAmount(double value) {
    // A value of -0.3 reads as 0, while -0.5 and below pass unchanged, so a real negative amount
    // stays visible.
    return value < 0.0 && value > -0.5 ? 0.0 : value;
}

// Accepts null, so the refresh can hand over the result of a control lookup without testing it
// first.
void enableControl(QWidget* widget, bool enabled) {
    if (widget) widget->setEnabled(enabled);
}

}  // namespace

// The working copy is filled before the boxes are bound to it, and the refresh at the end shows it
// once the controls and the selector exist.
SkinSurfacesWindow::SkinSurfacesWindow(QWidget* owner, const QString& resource)
    : TemplateDialog(owner, resource) {
    centreLeftOfSummaryPanel(this, owner);
    std::memcpy(work_, project.skinOrientations, sizeof work_);
    std::memcpy(backup_, project.skinOrientations, sizeof backup_);
    // Publishing derives the shape from the skin and so changes it; cancel needs these values to
    // put it back.
    std::memcpy(backupShape_, &project.shapeCompactness, shapeBytes);

    if (QTreeWidget* names = list(300)) {
        names->setColumnCount(1);
        names->setHeaderHidden(true);
        names->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Items are added in orientation order, so a row number in the list is the orientation
        // index.
        for (int o = 0; o < skinOrientationCount; ++o)
            names->addTopLevelItem(new QTreeWidgetItem(
                QStringList{QString::fromUtf8(orientationListName(o, currentLanguage()))}));
        connect(names, &QTreeWidget::currentItemChanged, this,
                [this, names](QTreeWidgetItem* item) {
                    // No current item gives row -1, which is ignored. The comparison with
                    // orientation_ ends the round trip when refreshSkinSurfaces itself moves the
                    // current item.
                    int row = item ? names->indexOfTopLevelItem(item) : -1;
                    if (row >= 0 && row != orientation_) selectOrientation(row);
                });
    }

    // Orientation areas: stored as typed, then every share of the total and every
    // category area follows.
    for (int o = 0; o < skinOrientationCount; ++o)
        edits().bind(
            edit(100 + o), [this, o] { return static_cast<double>(work_[o].area); },
            [this, o](double value) {
                // One area changes the total, so the shares of the other orientations move too and
                // the whole table is recomputed.
                work_[o].area = static_cast<float>(value);
                recomputeSkinAreas(work_);
            },
            inputRange("skinOrientations[].area"));

    // The shares (percent) and areas (m2) of the selected orientation's categories; index
    // 7 is the external part of the first level.
    for (int i = 0; i < 8; ++i) {
        const int category = i;
        // Indices 0, 1 and 7 are parts of the orientation's area, 2 to 6 parts of its external
        // area. Index 7 becomes which 2, the number applyFirstLevelShare uses for the external
        // share.
        const bool firstLevel = i < 2 || i == 7;
        const int which = i == 7 ? 2 : i;
        // The callbacks ask selected() when they run, so one binding serves whichever orientation
        // is chosen at that moment. The same holds for the areas and characteristics below.
        auto share = [this, category]() -> double {
            const SurfaceCategory* c = selected().categories;
            if (category == 7)
                return shownAmount(100.0 - (static_cast<double>(c[0].pct) + c[1].pct));
            return shownAmount(c[category].pct);
        };
        auto area = [this, category]() -> double {
            return shownAmount(category == 7 ? externalArea(selected())
                                             : selected().categories[category].area);
        };
        // Both functions may leave the table as it is, for instance when the share is locked or no
        // unlocked share can absorb the change.
        auto applyShare = [this, firstLevel, which, category](double x) {
            if (firstLevel)
                applyFirstLevelShare(selected(), which, x, locks_);
            else
                applySecondLevelShare(selected(), category, x, locks_);
        };
        edits().bind(edit(shareEdits[i]), share, applyShare,
                     inputRange("skinOrientations[].categories[].pct"));
        edits().bind(
            edit(areaEdits[i]), area,
            [this, firstLevel, applyShare](double x) {
                // An area is the share of the whole it belongs to.
                double whole = firstLevel ? selected().area : externalArea(selected());
                // Typing 50 m2 in a whole of 200 m2 applies 25 percent, so areas obey the same
                // locks and limits as shares. With a whole of 0 there is no percentage to form and
                // the entry is dropped.
                if (whole != 0.0) applyShare(x * 100.0 / whole);
            },
            inputRange("skinOrientations[].categories[].area"));
    }

    for (int i = 0; i < 11; ++i) {
        // The boxes 400 to 410 follow the field order from fieldKDay on, so an offset gives the
        // field. A change in that order has to be matched by the box numbers, characteristicsUsed
        // and characteristicHelp.
        const int field = fieldKDay + i;
        float SurfaceCategory::*member = surfaceFieldFormats[field].member;
        edits().bind(
            edit(400 + i),
            [this, member] {
                return static_cast<double>(selected().categories[category_].*member);
            },
            [this, field, member](double value) {
                // Values are limited before they are stored. For the insulation position this also
                // snaps the number to one of three values, so the stored value can differ from the
                // typed one.
                selected().categories[category_].*member =
                    limitSurfaceValue(field, static_cast<float>(value));
            },
            *surfaceFieldFormats[field].range);
    }
    bindEdit(411, project.fProtThreshold, inputRange("fProtThreshold"));
    // One commit can move several shares and areas, so the controls are refreshed from the working
    // copy before it is published to the record.
    edits().setOnCommit([this] {
        refreshSkinSurfaces();
        publish();
    });

    for (int category = 0; category < surfaceCategoryCount; ++category)
        if (QAbstractButton* radio = button(categoryRadios[category]))
            connect(radio, &QAbstractButton::clicked, this,
                    [this, category] { selectCategory(category); });
    for (int lock = 0; lock < shareLockCount; ++lock)
        if (QAbstractButton* box = button(lockBoxes[lock])) {
            setButtonBitmap(box, 23);  // B_CANDADO
            // Unchecked before the signal is connected, which agrees with locks_ starting as
            // false. The locks live in this window and are not stored in the record.
            box->setChecked(false);
            connect(box, &QAbstractButton::toggled, this,
                    [this, lock](bool on) { locks_[lock] = on; });
        }
    if (QAbstractButton* accept = button(900))
        connect(accept, &QAbstractButton::clicked, this, [this] { acceptSurfaces(); });
    if (QAbstractButton* cancel = button(901))
        connect(cancel, &QAbstractButton::clicked, this, [this] { cancelSurfaces(); });

    selector_ = new PictureView(this);
    selector_->setGeometry(460, 30, orientationSelectorSize, orientationSelectorSize);
    connect(selector_, &PictureView::mouseMoved, this, [this](QPoint at, Qt::MouseButtons) {
        int hit = orientationAtSelector(at.x(), at.y());
        // Mouse moves arrive in quick succession; the picture is redrawn just when the orientation
        // under the pointer changes.
        if (hit == hovered_) return;
        hovered_ = hit;
        drawSelector();
    });
    connect(selector_, &PictureView::mousePressed, this,
            [this](QPoint at, Qt::MouseButton pressed) {
                if (pressed != Qt::LeftButton) return;
                // The hover mark is dropped before either branch draws. A press outside the
                // orientations selects nothing but still needs the redraw to remove the mark.
                hovered_ = -1;
                int hit = orientationAtSelector(at.x(), at.y());
                if (hit >= 0)
                    selectOrientation(hit);
                else
                    drawSelector();
            });

    // One entry for each orientation, then eleven for the characteristics; the second loop writes
    // after the first by adding skinOrientationCount.
    ControlHelp spots[skinOrientationCount + 11];
    for (int o = 0; o < skinOrientationCount; ++o)
        spots[o] = {1000 + o, orientationHelpKey(o)};
    for (int i = 0; i < 11; ++i)
        spots[skinOrientationCount + i] = {600 + i, characteristicHelp[i]};
    registerControlHelp(*this, helpSkinSurfaces, spots, skinOrientationCount + 11);
    refreshSkinSurfaces();
}

SkinSurfacesWindow::~SkinSurfacesWindow() {
    // The committers use the working copy, which is gone after this destructor.
    edits().commitAll();
}

void SkinSurfacesWindow::selectOrientation(int orientation) {
    if (orientation < 0 || orientation >= skinOrientationCount) return;
    // What is typed belongs to the orientation it was typed for.
    edits().commitAll();
    // Changed after the commit because the setters write through orientation_; the other order
    // would store pending text in the newly chosen orientation.
    orientation_ = orientation;
    refreshSkinSurfaces();
}

void SkinSurfacesWindow::selectCategory(int category) {
    if (category < 0 || category >= surfaceCategoryCount) return;
    // The characteristic setters write to category_, so pending text has to be committed while the
    // old category is still selected.
    edits().commitAll();
    category_ = category;
    refreshSkinSurfaces();
}

// Runs after a commit or a selection change and reads work_, not the record. Moving the current
// item in the list calls back into the selection handler, which stops because orientation_ already
// equals that row.
void SkinSurfacesWindow::refreshSkinSurfaces() {
    if (QTreeWidget* names = list(300))
        if (QTreeWidgetItem* item = names->topLevelItem(orientation_))
            if (names->currentItem() != item) names->setCurrentItem(item);
    // The boxes 200 and up, like 301 and 302 below, are not bound to setters; their text is
    // written here in whole numbers.
    for (int o = 0; o < skinOrientationCount; ++o)
        if (QLineEdit* share = edit(200 + o))
            share->setText(QString::asprintf("%.0f", work_[o].pct));
    if (QLineEdit* share = edit(301)) share->setText(QString::asprintf("%.0f", selected().pct));
    if (QLineEdit* area = edit(302)) area->setText(QString::asprintf("%.0f", selected().area));
    edits().refresh();

    // A share needs a whole to refer to: the first-level boxes need orientation area, the others
    // external area. An orientation that is entirely settled or adjoining keeps its first-level
    // boxes enabled while those of the five external categories are disabled.
    const bool hasArea = selected().area > 0.0f;
    const bool hasExternal = externalArea(selected()) > 0.0;
    for (int i = 0; i < 8; ++i) {
        bool firstLevel = i < 2 || i == 7;
        enableControl(edit(shareEdits[i]), firstLevel ? hasArea : hasExternal);
        enableControl(edit(areaEdits[i]), firstLevel ? hasArea : hasExternal);
    }
    for (int category = 0; category < surfaceCategoryCount; ++category)
        if (QAbstractButton* radio = button(categoryRadios[category]))
            radio->setChecked(category == category_);
    // Entries 0 to 10 switch a box together with control 600 + i; entry 11 switches the threshold
    // box 411 with controls 611 and 612.
    const bool* used = characteristicsUsed[category_];
    for (int i = 0; i < 11; ++i) {
        enableControl(edit(400 + i), used[i]);
        enableControl(control(600 + i), used[i]);
    }
    enableControl(edit(411), used[11]);
    enableControl(control(611), used[11]);
    enableControl(control(612), used[11]);
    drawSelector();
}

void SkinSurfacesWindow::drawSelector() {
    if (!selector_) return;
    // The picture is composed in offscreen buffer 0 and then copied to the view as a whole.
    drawOrientationSelector(offscreenBuffer(0), orientation_, hovered_);
    selector_->surface().copyFromBuffer(0, 0, orientationSelectorSize, orientationSelectorSize, 0,
                                        0);
}

void SkinSurfacesWindow::publish() {
    // The destructor commits the boxes even after a cancel; without this test that could overwrite
    // the table cancel has just restored.
    if (cancelled_) return;
    // Equal bytes mean there is nothing to publish, so a commit without effect does not mark the
    // skin as detailed or redraw the views.
    if (std::memcmp(work_, project.skinOrientations, sizeof work_) == 0) return;
    std::memcpy(project.skinOrientations, work_, sizeof work_);
    project.detailedSkinDefined = 1;
    project.detailedSkinEdited = 1;
    // Takes no table as argument, so the new one has to be in the record before this call.
    deriveShapeFromSkin();
    redrawAllViews(this);
}

// Unlike publish, this does not compare first: accepting marks the skin as detailed and derives
// the shape even when nothing was changed.
void SkinSurfacesWindow::acceptSurfaces() {
    edits().commitAll();
    project.detailedSkinDefined = 1;
    project.detailedSkinEdited = 1;
    std::memcpy(project.skinOrientations, work_, sizeof work_);
    deriveShapeFromSkin();
    redrawAllViews(this);
    accept();
}

void SkinSurfacesWindow::cancelSurfaces() {
    // Nothing typed after this point reaches the record.
    cancelled_ = true;
    std::memcpy(project.skinOrientations, backup_, sizeof backup_);
    // The shape is copied back from the saved values, not derived from the restored table, so it
    // returns exactly as it was.
    std::memcpy(&project.shapeCompactness, backupShape_, shapeBytes);
    redrawAllViews(this);
    reject();
}

void showSkinSurfaces(QWidget* owner) {
    // The window lives on the stack: exec returns once it is accepted or cancelled, and the
    // destructor then commits the boxes while the working copy still exists.
    SkinSurfacesWindow window(owner, localResource("DLG_DETALLESUPERFICIESDEPIEL"));
    window.exec();
}
