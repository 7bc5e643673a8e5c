// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The detailed skin surfaces (modal, from the skin window): the skin table edited row by
// row on a working copy. Every committed change goes into the record at once, marks the
// skin as detailed and derives the shape back from it; cancel restores the table and the
// shape as they were when the window opened.

#include "building/skin_orientation.h"
#include "building/skin_shares.h"
#include "shell/dialog_template.h"

class PictureView;

class SkinSurfacesWindow : public TemplateDialog {
    Q_OBJECT
  public:
    SkinSurfacesWindow(QWidget* owner, const QString& resource);
    ~SkinSurfacesWindow() override;

    int selectedOrientation() const { return orientation_; }
    int selectedCategory() const { return category_; }
    void selectOrientation(int orientation);
    void selectCategory(int category);
    PictureView* selector() const { return selector_; }

    // refreshSkinSurfacesWindow: every control from the working copy, the enabled
    // characteristics of the selected category, and the selector picture.
    void refreshSkinSurfaces();
    void acceptSurfaces();
    void cancelSurfaces();

  private:
    // Copies the working copy into the record when they differ, marks the skin as
    // detailed, derives the shape and redraws the other windows.
    void publish();
    void drawSelector();
    SkinOrientation& selected() { return work_[orientation_]; }

    SkinOrientation work_[skinOrientationCount];
    SkinOrientation backup_[skinOrientationCount];
    float backupShape_[14];
    bool locks_[shareLockCount] = {};
    int orientation_ = 0;
    int category_ = 0;
    int hovered_ = -1;
    bool cancelled_ = false;
    PictureView* selector_ = nullptr;
};

// Opens the window modally, owned by owner (the skin window).
void showSkinSurfaces(QWidget* owner);
