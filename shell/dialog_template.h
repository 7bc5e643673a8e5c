// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Dialogs built from templates. A template (resources/dialogs/<NAME>.json) holds a
// dialog's size, caption and controls once, with the texts of the three languages; the
// resource name DLG_X_ENG, DLG_X_CAT or DLG_X_CAS picks template DLG_X in language 0, 1
// or 2. Geometry is in dialog units: 1.5 pixels horizontally, 1.625 vertically.
//
// Template format:
//   { "size": [width, height], "caption": TEXT,
//     "controls": [ { "id": 100, "kind": "button", "rect": [x, y, width, height],
//                     "text": TEXT, "style": ["default", ...] }, ... ] }
// TEXT is one string for every language or a list of three (English, Catalan, Spanish).
// "id" may be left out for controls the code never touches.
// Kinds and their styles:
//   button   (default)                   push button
//   edit     (multiline, readonly, vscroll, right, password)
//   label    (center, right, sunken)     static text
//   group                                group box frame (a sibling, not a container)
//   check    (pushlike)                  check box; "pushlike": a checkable icon button
//   radio    (group, pushlike)           radio button; "group" starts a new exclusive
//                                        group, the radios after it join it
//   combo    (editable)                  drop-down list
//   slider   (vertical)                  track bar
//   scrollbar (vertical)                 scroll bar, horizontal unless "vertical"
//   list                                 report-style list with a header row
//   picture                              an area that shows pictures (PictureView)
// Every control may also carry "disabled" and "hidden", and "help": the anchor of its
// glossary entry, kept in the widget's property glossaryAnchorProperty (the help layer
// explains the label with it).

#include <QDialog>
#include <QHash>
#include <QString>

#include "shell/bound_edits.h"
#include "shell/picture_surface.h"

class QAbstractButton;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QScrollBar;
class QSlider;
class QTreeWidget;

inline constexpr const char* glossaryAnchorProperty = "glossaryAnchor";

// Converts dialog units to pixels.
int dialogUnitsX(double units);
int dialogUnitsY(double units);

// The language suffix of a resource name: "_ENG" 0, "_CAT" 1, "_CAS" 2; -1 for none.
int resourceLanguage(const QString& resource);
// The template's name: the resource name without its language suffix.
QString templateName(const QString& resource);
// "DLG_FORMA" in the current language: "DLG_FORMA_ENG", "_CAT" or "_CAS".
QString localResource(const char* templateBase);
// The text of a table of three (English, Catalan, Spanish; UTF-8) for the current language.
QString localString(const char* const (&texts)[3]);

// True when the program carries a template for the resource.
bool hasDialogTemplate(const QString& resource);

// Shows the bitmap of a graphics slot on a button (the tool buttons and radios).
void setButtonBitmap(QAbstractButton* button, int slot);

// A dialog built from its template, with the controls reachable by id.
class TemplateDialog : public QDialog {
    Q_OBJECT
  public:
    // child: a window inside its parent's client area (the docked panels), otherwise
    // a dialog window owned by the parent.
    TemplateDialog(QWidget* parent, const QString& resource, bool child = false);
    // Commits what is still typed in a bound box. A derived window whose commits use its
    // own members commits in its own destructor (edits().commitAll()).
    ~TemplateDialog() override;

    bool built() const { return built_; }
    int language() const { return language_; }
    const QString& resource() const { return resource_; }

    QWidget* control(int id) const;
    QLineEdit* edit(int id) const;
    QPlainTextEdit* textBox(int id) const;  // multi-line edits
    QAbstractButton* button(int id) const;  // push, check and radio buttons
    QLabel* label(int id) const;
    QGroupBox* group(int id) const;
    QComboBox* combo(int id) const;
    QSlider* slider(int id) const;
    QScrollBar* scrollBar(int id) const;
    QTreeWidget* list(int id) const;
    PictureView* picture(int id) const;

    // The window's own picture layer under its controls.
    PictureSurface& surface() { return surface_; }

    // The boxes bound to the project record; they commit when the dialog is accepted,
    // rejected, closed or destroyed.
    BoundEdits& edits() { return edits_; }
    // Binds the edit with the id to a field (pair a slider with withSlider).
    EditBinding& bindEdit(int id, float& field, NumberRange range, const char* format);
    EditBinding& bindEdit(int id, int& field, NumberRange range, const char* format);
    // The same with the range and format of the field's entry of the input table.
    EditBinding& bindEdit(int id, float& field, const InputRange& range);
    EditBinding& bindEdit(int id, int& field, const InputRange& range);

    void done(int result) override;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Over a picture the surface offers, the menu that copies, saves or exports it.
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void choosePainting();

    QString resource_;
    int language_ = 0;
    bool built_ = false;
    QHash<int, QWidget*> controls_;
    PictureSurface surface_;
    BoundEdits edits_;
};
