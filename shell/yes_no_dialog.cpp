// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/yes_no_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPaintEvent>
#include <QRegularExpression>

#include "project/project_record.h"
#include "shell/dialog_template.h"
#include "shell/graphics.h"
#include "shell/modeless_slots.h"
#include "shell/ui_text.h"

namespace {

// Builds the modal yes/no question and puts it before changes that would discard detailed interior
// divisions or skin surfaces. The confirm functions return at once when the project record holds
// nothing to lose; otherwise they pick the text for the current language, find the owner window
// through its slot and run the dialog. The dialog's result code tells yes, no and closing apart,
// and the two ask functions reduce it to what their callers need. A yes clears the counts or the
// flag in the record, so the next change passes unasked.
struct Wording {
    const char* caption;
    const char* yes;
    const char* no;
};

constexpr Wording wordings[3] = {
    {"Warning", "yes", "no"},
    {"Atenció", "sí", "no"},
    {"Atención", "sí", "no"},
};

constexpr const char* interiorMessages[3] = {
    "detailed interior divisions have been defined.\r\nthis information will be lost if "
    "\r\nyou make changes here.\n\rAre you sure?",
    "s'han definit separacions interiors detallades.\n\rla informació de les separacions "
    "interiors detallades es perdrà \r\nsi es fan canvis aquí.\n\rEstà segur?",
    "se han definido separaciones interiores detalladas.\n\rla información de las "
    "separaciones interiores detalladas se \r\nperderá si se realizan cambios aquí.\n\r¿Está "
    "seguro?",
};

constexpr const char* skinMessages[3] = {
    "detailed skin surfaces have been defined.\r\nthis information will be lost if "
    "\r\nyou make changes here.\n\rAre you sure?",
    "s'han definit superfícies de pell detallades.\n\rla informació detallada de les "
    "superfícies \r\nde pell es perdrà si es fan canvis aquí.\n\rEstà segur?",
    "se han definido superficies de piel detalladas.\r\nla información detallada de las "
    "superficies\r\nde piel se perderá si se realizan cambios aquí.\n\r¿Está seguro?",
};

// The result of the no button, told apart from Escape and the close box (Rejected).
constexpr int answeredNo = 2;

// Takes a reference to an array of exactly three texts, so a table of another size does not
// compile.
QString localMessage(const char* const (&messages)[3]) {
    return QString::fromUtf8(localized(messages));
}

// The owner of a confirmation: the dialog that asks, else the active window.
QWidget* ownerFor(int slot) {
    // With no window in the slot and none active this is null, and the dialog then opens without a
    // parent.
    QWidget* window = slotWindow(slot);
    return window ? window : QApplication::activeWindow();
}

}  // namespace

YesNoDialog::YesNoDialog(QWidget* owner, const QString& text)
    : TemplateDialog(owner, QStringLiteral("DLG_SIONO")), text_(text) {
    // A pair of line feed and carriage return, in either order, is one line break.
    lines_ = text.split(QRegularExpression(QStringLiteral("\r\n|\n\r|\r|\n")));
    const Wording& wording = localized(wordings);
    setWindowTitle(QString::fromUtf8(wording.caption));
    // done() ends exec() with a code for each button: 1 (Accepted) for yes, 2 for no. Closing
    // leaves 0 (Rejected).
    if (QAbstractButton* yes = button(100)) {
        yes->setText(QString::fromUtf8(wording.yes));
        connect(yes, &QAbstractButton::clicked, this, [this] { done(Accepted); });
    }
    if (QAbstractButton* no = button(101)) {
        no->setText(QString::fromUtf8(wording.no));
        connect(no, &QAbstractButton::clicked, this, [this] { done(answeredNo); });
    }
}

void YesNoDialog::paintEvent(QPaintEvent* event) {
    TemplateDialog::paintEvent(event);
    QRect area = rect().adjusted(20, 20, -20, -40);
    Device device(this);
    selectFont(device, 2, true, 255, 255, 255, 0, 0, 0);
    int y = area.top();
    for (const QString& line : lines_) {
        QSize extent = measureText(device, line);
        // Centred between the 20 pixel margins: in a dialog 300 wide the area is 260, so a line of
        // 100 starts at 20 + 80 = 100. A line wider than the area starts left of the margin.
        drawText(device, area.left() + (area.width() - extent.width()) / 2, y, line);
        y += extent.height();
    }
}

bool askYesNo(QWidget* owner, const QString& text) {
    YesNoDialog dialog(owner, text);
    // Codes 2 (no) and 0 (closed) both give false here.
    return dialog.exec() == QDialog::Accepted;
}

YesNoAnswer askYesNoOrCancel(QWidget* owner, const QString& text) {
    YesNoDialog dialog(owner, text);
    int result = dialog.exec();
    if (result == QDialog::Accepted) return YesNoAnswer::yes;
    return result == answeredNo ? YesNoAnswer::no : YesNoAnswer::cancelled;
}

bool confirmInteriorChange() {
    // One count of 1 or more is enough to ask: 0, 0, 2 asks and 0, 0, 0 passes. After a false the
    // counts stand, and the caller must not apply its change.
    if (project.divisionCountNS < 1 && project.divisionCountEW < 1 &&
        project.divisionCountFloors < 1)
        return true;
    if (!askYesNo(ownerFor(interiorSlot), localMessage(interiorMessages))) return false;
    project.divisionCountNS = 0;
    project.divisionCountEW = 0;
    project.divisionCountFloors = 0;
    return true;
}

namespace {

// Asks the detailed-skin question owned by the slot's window; no makes that window show
// the record's values again through its own bindings.
bool confirmDetailedSkinChange(int slot) {
    if (project.detailedSkinDefined == 0) return true;
    if (askYesNo(ownerFor(slot), localMessage(skinMessages))) {
        project.detailedSkinDefined = 0;
        return true;
    }
    // The slot is looked up again because the question ran its own event loop. An empty slot, or a
    // window that is no RedrawnView, gives null and nothing is redrawn.
    if (auto* view = dynamic_cast<RedrawnView*>(slotWindow(slot))) view->redrawView();
    return false;
}

}  // namespace

bool confirmSkinChange() {
    return confirmDetailedSkinChange(skinSlot);
}

// Shares one flag with confirmSkinChange: a yes given to either of them silences both.
bool confirmShapeChange() {
    return confirmDetailedSkinChange(shapeSlot);
}
