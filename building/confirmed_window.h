// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the shape, skin and interior windows share: a change of their values may destroy
// detailed data (the detailed skin surfaces, the detailed interior divisions), so each
// change asks first, and a window that closes over such data leaves it alone without
// asking. Boxes still being typed in commit when the window closes.

#include <QImage>
#include <functional>

#include "building/control_help.h"
#include "report/view_export.h"
#include "shell/dialog_template.h"
#include "shell/modeless_slots.h"

class ConfirmedWindow : public TemplateDialog, public RedrawnView {
    Q_OBJECT
  public:
    // confirm asks the question of the window's detailed data (confirmShapeChange, ...);
    // detailedDataExists tells whether there is any.
    ConfirmedWindow(QWidget* parent, const QString& resource, bool (*confirm)(),
                    bool (*detailedDataExists)());
    ~ConfirmedWindow() override;

    void done(int result) override;

  protected:
    // Commits what is still typed as a closing window does; each window calls it in its
    // own destructor, while the committers' window still exists.
    void closeBindings();
    // True when a change may be stored now: not while another question is open, not on
    // closing over detailed data, else what the question answers.
    bool changeConfirmed();
    // Clears the help table and registers the controls' rectangles with their anchors.
    void registerHelp(int table, const ControlHelp* spots, int count);
    // A slider of the range with page size 4 and no tick marks.
    void setUpSlider(int id, int minimum, int maximum);
    // Draws the window's two pictures into buffer 0 and shows them: the plan (200 x 200
    // pixels) at (10, 10), the elevation (100 x 200 pixels) at (214, 10).
    void showPictures(const std::function<void(QImage&)>& drawPlan,
                      const std::function<void(QImage&)>& drawElevation);
    // The two pictures as the view the context menu copies, saves and exports.
    void offerPictures(ExportView view);

  private:
    bool (*confirm_)();
    bool (*detailedDataExists_)();
    bool busy_ = false;
    bool closing_ = false;
};
