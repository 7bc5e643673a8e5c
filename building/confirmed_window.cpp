// SPDX-License-Identifier: GPL-3.0-or-later
#include "building/confirmed_window.h"

#include <QSlider>

#include "project/project_record.h"
#include "shell/graphics.h"
#include "shell/modeless_slots.h"

// Puts a question before changes to a window's values and lays out its two pictures. The busy_ and
// closing_ flags decide in changeConfirmed whether confirm_ is called at all; closing by done or
// closeBindings sets closing_ first.
ConfirmedWindow::ConfirmedWindow(QWidget* parent, const QString& resource, bool (*confirm)(),
                                 bool (*detailedDataExists)())
    : TemplateDialog(parent, resource), confirm_(confirm), detailedDataExists_(detailedDataExists) {
    centreLeftOfSummaryPanel(this, parentWidget());
}

ConfirmedWindow::~ConfirmedWindow() {
    closeBindings();
}

void ConfirmedWindow::closeBindings() {
    // Set before commitAll, so a commit that reaches changeConfirmed already counts as closing.
    closing_ = true;
    edits().commitAll();
}

void ConfirmedWindow::done(int result) {
    closing_ = true;
    TemplateDialog::done(result);
}

bool ConfirmedWindow::changeConfirmed() {
    if (busy_ || (closing_ && detailedDataExists_())) return false;
    // Held while confirm_ runs, so a nested call returns false at once.
    busy_ = true;
    bool allowed = confirm_();
    busy_ = false;
    return allowed;
}

void ConfirmedWindow::registerHelp(int table, const ControlHelp* spots, int count) {
    registerControlHelp(*this, table, spots, count);
}

void ConfirmedWindow::setUpSlider(int id, int minimum, int maximum) {
    QSlider* track = slider(id);
    if (!track) return;
    track->setRange(minimum, maximum);
    track->setPageStep(4);
    track->setTickPosition(QSlider::NoTicks);
}

void ConfirmedWindow::showPictures(const std::function<void(QImage&)>& drawPlan,
                                   const std::function<void(QImage&)>& drawElevation) {
    // Each picture passes through buffer 0 in turn.
    drawElevation(offscreenBuffer(0));
    // Must precede drawPlan, which reuses the same buffer.
    surface().copyFromBuffer(214, 10, 100, 200, 0, 0);
    drawPlan(offscreenBuffer(0));
    surface().copyFromBuffer(10, 10, 200, 200, 0, 0);
}

void ConfirmedWindow::offerPictures(ExportView view) {
    // Covers both pictures with the gap between them: 10 + 304 = 214 + 100.
    surface().offerExport(QRect(10, 10, 304, 200), project, view);
}
