// SPDX-License-Identifier: GPL-3.0-or-later
#include "building/divisions_window.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTreeWidget>

#include "building/interior_divisions.h"
#include "project/input_ranges.h"
#include "project/project_record.h"
#include "shell/bound_edits.h"
#include "shell/list_view.h"
#include "shell/modeless_slots.h"
#include "shell/record_text.h"

namespace {

// Shows the three lists of interior divisions and one shared edit panel that moves under the list
// being edited. A double click on a row or a list's add button goes to showDivisionPanel, which
// remembers the target in list_ and entry_; storing and deleting act on that pair, refill the list
// and hide the panel. Entries are written straight into the project record, so cancelling only
// hides the panel. When the window closes, done() turns the lists into the interior values.
constexpr int listLeft[3] = {20, 244, 468};
// Only the distances from the first value are used: the second list moves the panel by 234 - 12 =
// 222 pixels, the third by 444.
constexpr int panelLeft[3] = {12, 234, 456};
constexpr int columnWidths[3] = {100, 45, 45};

constexpr const char* nameTitles[3] = {"name", "nom", "nombre"};
constexpr const char* fullListMessages[3] = {
    "This list already holds 100 divisions, as many as a project keeps.",
    "Aquesta llista ja té 100 separacions, tantes com en guarda un projecte.",
    "Esta lista ya tiene 100 separaciones, tantas como guarda un proyecto.",
};

// The panel is filled with this text and read back from it, so opening an entry and storing it
// unchanged rounds its numbers to two decimals: 1.234 comes back as 1.23.
QString numberText(float value) {
    return QString::asprintf("%.2f", value);
}

}  // namespace

DivisionsWindow::DivisionsWindow(QWidget* owner, const QString& resource)
    : TemplateDialog(owner, resource) {
    centreLeftOfSummaryPanel(this, owner);
    QFont small = font();
    small.setPixelSize(11);
    setListColumnTitle(0, localString(nameTitles));
    setListColumnTitle(1, QStringLiteral("m²"));
    setListColumnTitle(2, QStringLiteral("kg/m²"));
    for (int list = 0; list < divisionListCount; ++list) {
        lists_[list] = createListView(this, listLeft[list], 30, 190, 150, 3, columnWidths);
        // A list without a view also gets no connection for its add button, and fillDivisionList
        // ignores it later.
        if (!lists_[list]) continue;
        // The numbers keep the width their widest value needs and the name takes what
        // is left, scroll bar or not: a number is never elided.
        lists_[list]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        lists_[list]->setFont(small);
        QHeaderView* header = lists_[list]->header();
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < 3; ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        lists_[list]->show();
        connect(lists_[list], &QTreeWidget::itemDoubleClicked, this,
                [this, list](QTreeWidgetItem* item) {
                    // indexOfTopLevelItem gives -1 for an item that is not a row of this list. The
                    // row's data is the entry index that fillDivisionList attached to it.
                    int row = lists_[list]->indexOfTopLevelItem(item);
                    if (row >= 0) showDivisionPanel(list, listRowData(lists_[list], row));
                });
        // Buttons 103, 104 and 105 belong to lists 0, 1 and 2 in that order; the entry -1 they
        // pass asks for a new one.
        if (QAbstractButton* add = button(103 + list))
            connect(add, &QAbstractButton::clicked, this,
                    [this, list] { showDivisionPanel(list, -1); });
        fillDivisionList(list);
    }
    // The panel's captions fit their room in a smaller face.
    for (int id = 201; id <= 205; ++id)
        if (QLabel* caption = label(id)) {
            caption->setFont(small);
            caption->setWordWrap(false);
        }
    // The record keeps 99 characters of a name.
    if (QLineEdit* name = edit(206)) name->setMaxLength(99);
    if (QAbstractButton* remove = button(215))
        connect(remove, &QAbstractButton::clicked, this, [this] { deleteDivisionPanel(); });
    if (QAbstractButton* accept = button(216))
        connect(accept, &QAbstractButton::clicked, this, [this] { storeDivisionPanel(); });
    if (QAbstractButton* cancel = button(217))
        connect(cancel, &QAbstractButton::clicked, this, [this] { hideDivisionPanel(); });
    // The template places the panel under the first list; the others take it shifted.
    for (int id = firstPanelControl; id <= lastPanelControl; ++id)
        if (QWidget* item = control(id)) panelPlaces_[id - firstPanelControl] = item->geometry();
    // Must follow the loop above: showDivisionPanel positions the controls from the places saved
    // there. It also makes the three add buttons visible.
    hideDivisionPanel();
}

// Rebuilds the rows from the record rather than patching them, so it has to run after each change
// to a list's entries or count.
void DivisionsWindow::fillDivisionList(int list) {
    QTreeWidget* view = lists_[list];
    if (!view) return;
    clearList(view);
    const InteriorDivision* entries = divisionEntries(list);
    int count = divisionCount(list);
    // Both limits matter: a count above 100 in the record must not read past the array, and a
    // negative count gives no rows.
    for (int i = 0; i < count && i < interiorDivisionCapacity; ++i) {
        // The cells are separated by "*"; a name never splits into two of them.
        QString name = recordText(entries[i].name, sizeof entries[i].name);
        name.replace(QLatin1Char('*'), QLatin1Char(' '));
        addListRow(view, 3,
                   QStringLiteral("%1*%2*%3")
                       .arg(name, numberText(entries[i].surface), numberText(entries[i].weight)),
                   i);
    }
}

// The panel and the add buttons exclude each other, so no second new entry can be started from a
// button while one is being typed. The lists stay usable: a double click then reloads the panel
// for that row and drops what was typed.
void DivisionsWindow::setPanelVisible(bool visible) {
    for (int id = firstPanelControl; id <= lastPanelControl; ++id)
        if (QWidget* item = control(id)) item->setVisible(visible);
    for (int id = 103; id <= 105; ++id)
        if (QWidget* add = control(id)) add->setVisible(!visible);
}

// isHidden() looks only at the frame's own state, so the answer is right even while the window
// itself is not on screen yet; isVisible() would be false then.
bool DivisionsWindow::panelShown() const {
    QWidget* frame = control(200);
    return frame && !frame->isHidden();
}

void DivisionsWindow::showDivisionPanel(int list, int entry) {
    if (list < 0 || list >= divisionListCount) return;
    // Only a new entry needs room; the existing entries of a full list can still be edited.
    if (entry < 0 && divisionCount(list) >= interiorDivisionCapacity) {
        QMessageBox::information(this, windowTitle(), localString(fullListMessages));
        return;
    }
    list_ = list;
    // An index past the end is treated as a new entry, so the code below never reads a slot beyond
    // the count.
    entry_ = entry < divisionCount(list) ? entry : -1;
    // The shift starts from the saved template places, not from the current ones. Otherwise
    // opening the panel twice under the second list would move it 444 pixels instead of 222.
    const int shift = panelLeft[list] - panelLeft[0];
    for (int id = firstPanelControl; id <= lastPanelControl; ++id)
        if (QWidget* item = control(id))
            item->setGeometry(panelPlaces_[id - firstPanelControl].translated(shift, 0));

    if (entry_ < 0) {
        for (int id = 206; id <= 210; ++id)
            if (QLineEdit* box = edit(id)) box->setText(QStringLiteral(" "));
    } else {
        const InteriorDivision& division = divisionEntries(list)[entry_];
        // The order matches edits 207 to 210, and storeDivisionPanel reads them back in the same
        // order.
        const float numbers[4] = {division.surface, division.weight, division.operableOpening,
                                  division.permanentOpening};
        if (QLineEdit* box = edit(206))
            box->setText(recordText(division.name, sizeof division.name));
        for (int i = 0; i < 4; ++i)
            if (QLineEdit* box = edit(207 + i)) box->setText(numberText(numbers[i]));
    }
    setPanelVisible(true);
    if (QLineEdit* name = edit(206)) {
        name->setFocus();
        // Typing replaces the blank of a new entry.
        name->selectAll();
    }
}

// list_ and entry_ keep their values; the next showDivisionPanel sets them again.
void DivisionsWindow::hideDivisionPanel() {
    setPanelVisible(false);
}

// The numbers go first, because storeDivision decides which slot is written; the name then goes
// into that slot.
void DivisionsWindow::storeDivisionPanel() {
    double numbers[4] = {};
    for (int i = 0; i < 4; ++i)
        if (QLineEdit* box = edit(207 + i)) numbers[i] = typedNumber(box->text());
    DivisionStore stored =
        storeDivision(list_, entry_, numbers[0], numbers[1], numbers[2], numbers[3]);
    // The list was full. The panel stays open with the typed text, and nothing has been written.
    if (stored.entry < 0) {
        QMessageBox::information(this, windowTitle(), localString(fullListMessages));
        return;
    }
    // Uses the index that came back, not entry_, which is negative for a new entry.
    InteriorDivision& division = divisionEntries(list_)[stored.entry];
    if (QLineEdit* name = edit(206))
        setRecordText(division.name, sizeof division.name, name->text());
    // A refused or limited number shows what was kept.
    const struct {
        int id;
        bool rewrite;
        float value;
    } rewritten[] = {
        {207, stored.surfaceLimited, division.surface},
        {208, stored.weightLimited, division.weight},
        {209, stored.operableRefused, division.operableOpening},
        {210, stored.permanentRefused, division.permanentOpening},
    };
    for (const auto& box : rewritten)
        if (box.rewrite)
            if (QLineEdit* line = edit(box.id)) line->setText(numberText(box.value));
    fillDivisionList(list_);
    hideDivisionPanel();
}

// For an entry not stored yet there is nothing to remove, and this works like cancel.
void DivisionsWindow::deleteDivisionPanel() {
    if (entry_ >= 0) {
        deleteDivision(list_, entry_);
        // Entries after the deleted one have moved down by one, so the indexes held by the old
        // rows no longer fit.
        fillDivisionList(list_);
    }
    hideDivisionPanel();
}

// QDialog sends both accept and reject through done(), so the values are derived however the user
// leaves the window.
void DivisionsWindow::done(int result) {
    // With all lists empty the five interior values stay as they are, which keeps values set by
    // hand in the interior window.
    if (divisionCount(wallsNorthSouth) + divisionCount(wallsEastWest) +
            divisionCount(floorsUpwards) >
        0) {
        // The interior window keeps its values in its own ranges.
        DerivedInterior derived = aggregateDivisions();
        // The aggregation already keeps the four shares within 0..0.95.
        project.interiorHDivisions = derived.hDivisions;
        project.interiorHConnections = derived.hConnections;
        project.interiorVDivisions = derived.vDivisions;
        project.interiorVConnections = derived.vConnections;
        // aggregateDivisions() gives the weight a lower limit of 0.01 but no upper one, so it is
        // fitted here to the range the interior window accepts.
        const InputRange& weight = inputRange("interiorWeight");
        const auto lightest = static_cast<float>(weight.lowest);
        const auto heaviest = static_cast<float>(weight.highest);
        project.interiorWeight = derived.weight < lightest
                                     ? lightest
                                     : (derived.weight > heaviest ? heaviest : derived.weight);
    }
    TemplateDialog::done(result);
}

// exec() returns only after done() has run, so the caller can read the derived values from the
// record right away.
void showInteriorDivisions(QWidget* owner) {
    DivisionsWindow window(owner, localResource("DLG_DETALLEDESEPARACIONESINTERIORES"));
    window.exec();
}
