// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/dialog_template.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QToolButton>
#include <QTreeWidget>
#include <cmath>

#include "shell/graphics.h"
#include "shell/picture_menu.h"
#include "shell/ui_text.h"

namespace {

// Builds a dialog's widgets from a JSON template and serves them by id. The resource name gives
// both the template file and the language of its texts; the constructor reads the file, makes one
// widget per control entry and files those with an id in a hash, which the typed lookups and the
// edit bindings then search. Bound edits are committed when the dialog finishes and again when it
// is destroyed. Painting is shared with the picture surface: a top-level dialog with a plain
// background fills just the part that the surface does not report as opaque.
constexpr const char* languageSuffixes[3] = {"_ENG", "_CAT", "_CAS"};

// The suffix is dropped first, so DLG_FORMA_CAT and DLG_FORMA_ENG both lead to
// :/dialogs/DLG_FORMA.json.
QString templatePath(const QString& resource) {
    return QStringLiteral(":/dialogs/%1.json").arg(templateName(resource));
}

// A text of the template: one string for all languages or one per language.
QString localText(const QJsonValue& value, int language) {
    if (value.isArray()) {
        QJsonArray texts = value.toArray();
        if (texts.isEmpty()) return QString();
        // A list too short for the language falls back to its first text: with two texts, language
        // 2 gets the text at index 0.
        return texts.at(language < texts.size() ? language : 0).toString();
    }
    return value.toString();
}

// Position and size are rounded separately, so neighbours in dialog units can end up a pixel apart
// or overlap. With x 3 and width 3, both become 5 and the right side lies at 10, while a control
// placed at x 6 starts at 9. Missing numbers count as 0.
QRect pixelRect(const QJsonArray& rect) {
    return QRect(dialogUnitsX(rect.at(0).toDouble()), dialogUnitsY(rect.at(1).toDouble()),
                 dialogUnitsX(rect.at(2).toDouble()), dialogUnitsY(rect.at(3).toDouble()));
}

// The style words of one control. The match is exact and case-sensitive, and an entry without a
// style list answers false to every question.
struct Styles {
    QJsonArray list;
    bool has(const char* style) const { return list.contains(QJsonValue(QLatin1String(style))); }
};

// Icon-only style keeps the text set later by the constructor from being drawn; the picture comes
// from setButtonBitmap. Being a QAbstractButton, the result is also found by button().
QAbstractButton* makeToggleButton(QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setCheckable(true);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return button;
}

}  // namespace

int dialogUnitsX(double units) {
    // Halves round away from zero: 7 units are 10.5 and become 11 pixels.
    return static_cast<int>(std::lround(units * 1.5));
}

int dialogUnitsY(double units) {
    return static_cast<int>(std::lround(units * 1.625));
}

int resourceLanguage(const QString& resource) {
    for (int language = 0; language < 3; ++language)
        if (resource.endsWith(QLatin1String(languageSuffixes[language]))) return language;
    return -1;
}

QString templateName(const QString& resource) {
    // The 4 is the length shared by all the language suffixes; a suffix of another length would
    // need a different cut here.
    return resourceLanguage(resource) < 0 ? resource : resource.chopped(4);
}

QString localResource(const char* templateBase) {
    return QLatin1String(templateBase) + QLatin1String(localized(languageSuffixes));
}

QString localString(const char* const (&texts)[3]) {
    return QString::fromUtf8(localized(texts));
}

bool hasDialogTemplate(const QString& resource) {
    // Tests for the file alone. Whether it could be read and parsed shows in built() after
    // construction.
    return QFile::exists(templatePath(resource));
}

TemplateDialog::TemplateDialog(QWidget* parent, const QString& resource, bool child)
    : QDialog(parent), resource_(resource), surface_(this) {
    if (child) {
        setWindowFlags(Qt::Widget);
        // Opaque like a window of its own over the main window's picture.
        setAutoFillBackground(true);
    }
    language_ = resourceLanguage(resource);
    // A name without a suffix uses the first language's texts.
    if (language_ < 0) language_ = 0;
    // Stands in until a caption is read, so a dialog whose template fails to load carries its
    // resource name as title.
    setWindowTitle(resource);

    QFile file(templatePath(resource));
    // Leaving early, here or on bad JSON, gives an empty dialog: built() stays false and the
    // lookups return null.
    if (!file.open(QIODevice::ReadOnly)) return;
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (!document.isObject()) {
        qWarning("dialog template %s: %s", qPrintable(templateName(resource)),
                 qPrintable(error.errorString()));
        return;
    }
    QJsonObject root = document.object();
    QJsonArray size = root.value("size").toArray();
    QSize pixels(dialogUnitsX(size.at(0).toDouble()), dialogUnitsY(size.at(1).toDouble()));
    // Dialog windows keep their size; docked panels are sized by the main window.
    if (child)
        resize(pixels);
    else
        setFixedSize(pixels);
    if (root.contains("caption")) setWindowTitle(localText(root.value("caption"), language_));

    // Carried from one entry to the next, which makes the order of radios in the template
    // significant.
    QButtonGroup* radioGroup = nullptr;
    QList<QGroupBox*> frames;
    for (const QJsonValue& entry : root.value("controls").toArray()) {
        QJsonObject item = entry.toObject();
        QString kind = item.value("kind").toString();
        QString text = localText(item.value("text"), language_);
        Styles style{item.value("style").toArray()};
        QRect rect = pixelRect(item.value("rect").toArray());
        QWidget* widget = nullptr;

        if (kind == "button") {
            auto* button = new QPushButton(text, this);
            // QDialog's push buttons are auto-default unless told otherwise, and Enter would then
            // press whichever has the focus. Turning it off leaves Enter to the button marked
            // "default".
            button->setAutoDefault(style.has("default"));
            button->setDefault(style.has("default"));
            widget = button;
        } else if (kind == "edit" && style.has("multiline")) {
            auto* box = new QPlainTextEdit(text, this);
            box->setReadOnly(style.has("readonly"));
            box->setVerticalScrollBarPolicy(style.has("vscroll") ? Qt::ScrollBarAsNeeded
                                                                 : Qt::ScrollBarAlwaysOff);
            widget = box;
        } else if (kind == "edit") {
            auto* line = new QLineEdit(text, this);
            line->setReadOnly(style.has("readonly"));
            if (style.has("right")) line->setAlignment(Qt::AlignRight);
            if (style.has("password")) line->setEchoMode(QLineEdit::Password);
            widget = line;
        } else if (kind == "label") {
            auto* label = new QLabel(text, this);
            // When both styles are given, "center" wins over "right".
            Qt::Alignment horizontal = style.has("center")  ? Qt::AlignHCenter
                                       : style.has("right") ? Qt::AlignRight
                                                            : Qt::AlignLeft;
            label->setAlignment(horizontal | Qt::AlignTop);
            label->setWordWrap(true);
            if (style.has("sunken")) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            widget = label;
        } else if (kind == "group") {
            auto* frame = new QGroupBox(text, this);
            // A frame only: clicks inside it belong to the dialog and its controls.
            frame->setAttribute(Qt::WA_TransparentForMouseEvents);
            frames.append(frame);
            widget = frame;
        } else if (kind == "check") {
            QAbstractButton* check =
                style.has("pushlike") ? makeToggleButton(this) : new QCheckBox(this);
            check->setText(text);
            widget = check;
        } else if (kind == "radio") {
            QAbstractButton* radio =
                style.has("pushlike") ? makeToggleButton(this) : new QRadioButton(this);
            radio->setText(text);
            // All radios share the dialog as parent, so explicit groups are what keep separate
            // sets apart. For radios A, B, C, D with "group" on A and C, the sets are A with B and
            // C with D. The first radio opens a group even without the style, and controls of
            // other kinds in between do not end one.
            if (style.has("group") || !radioGroup) {
                radioGroup = new QButtonGroup(this);
                radioGroup->setExclusive(true);
            }
            radioGroup->addButton(radio);
            widget = radio;
        } else if (kind == "combo") {
            auto* combo = new QComboBox(this);
            combo->setEditable(style.has("editable"));
            // The template's height includes the drop-down list; the box keeps its own.
            rect.setHeight(combo->sizeHint().height());
            widget = combo;
        } else if (kind == "slider") {
            widget = new QSlider(style.has("vertical") ? Qt::Vertical : Qt::Horizontal, this);
        } else if (kind == "scrollbar") {
            widget = new QScrollBar(style.has("vertical") ? Qt::Vertical : Qt::Horizontal, this);
        } else if (kind == "list") {
            auto* list = new QTreeWidget(this);
            list->setRootIsDecorated(false);
            list->setSelectionMode(QAbstractItemView::SingleSelection);
            list->setSelectionBehavior(QAbstractItemView::SelectRows);
            list->header()->setStretchLastSection(false);
            widget = list;
        } else if (kind == "picture") {
            widget = new PictureView(this);
        } else {
            qWarning("dialog template %s: unknown control kind \"%s\"",
                     qPrintable(templateName(resource)), qPrintable(kind));
            // Skips the common steps below, which need a widget.
            continue;
        }
        widget->setGeometry(rect);
        if (style.has("disabled")) widget->setEnabled(false);
        if (style.has("hidden")) widget->hide();
        // With a repeated id the later control replaces the earlier one in the hash; the earlier
        // widget is still shown but can no longer be looked up.
        if (item.contains("id")) controls_.insert(item.value("id").toInt(), widget);
        if (item.contains("help"))
            widget->setProperty(glossaryAnchorProperty, item.value("help").toString());
    }
    // Frames stay beneath the controls they surround, whatever the template's order.
    for (QGroupBox* frame : frames)
        frame->lower();
    // Set last, after every control entry has been handled.
    built_ = true;
}

TemplateDialog::~TemplateDialog() {
    // The boxes are child widgets, which QWidget's destructor deletes later, so their text can
    // still be read here.
    edits_.commitAll();
}

// The id must belong to a single-line edit, since edit() gives null for anything else. The field
// has to outlive the dialog, because the last commit comes in the destructor.
EditBinding& TemplateDialog::bindEdit(int id, float& field, NumberRange range, const char* format) {
    return edits_.bind(edit(id), field, range, format);
}

EditBinding& TemplateDialog::bindEdit(int id, int& field, NumberRange range, const char* format) {
    return edits_.bind(edit(id), field, range, format);
}

EditBinding& TemplateDialog::bindEdit(int id, float& field, const InputRange& range) {
    return edits_.bind(edit(id), field, range);
}

EditBinding& TemplateDialog::bindEdit(int id, int& field, const InputRange& range) {
    return edits_.bind(edit(id), field, range);
}

void TemplateDialog::done(int result) {
    // OK, Cancel, Escape and the close box all end here: nothing typed is lost.
    edits_.commitAll();
    // Comes after the commit because it emits the finished, accepted or rejected signals, whose
    // handlers should find the typed values already in their fields.
    QDialog::done(result);
}

// The typed lookups below all go through here and cast the result, so they return null both for an
// unknown id and for a control of another kind. A multi-line edit is therefore null from edit()
// and found by textBox().
QWidget* TemplateDialog::control(int id) const {
    return controls_.value(id, nullptr);
}

QLineEdit* TemplateDialog::edit(int id) const {
    return qobject_cast<QLineEdit*>(control(id));
}

QPlainTextEdit* TemplateDialog::textBox(int id) const {
    return qobject_cast<QPlainTextEdit*>(control(id));
}

QAbstractButton* TemplateDialog::button(int id) const {
    return qobject_cast<QAbstractButton*>(control(id));
}

QLabel* TemplateDialog::label(int id) const {
    return qobject_cast<QLabel*>(control(id));
}

QGroupBox* TemplateDialog::group(int id) const {
    return qobject_cast<QGroupBox*>(control(id));
}

QComboBox* TemplateDialog::combo(int id) const {
    return qobject_cast<QComboBox*>(control(id));
}

QSlider* TemplateDialog::slider(int id) const {
    return qobject_cast<QSlider*>(control(id));
}

QScrollBar* TemplateDialog::scrollBar(int id) const {
    return qobject_cast<QScrollBar*>(control(id));
}

QTreeWidget* TemplateDialog::list(int id) const {
    return qobject_cast<QTreeWidget*>(control(id));
}

PictureView* TemplateDialog::picture(int id) const {
    return qobject_cast<PictureView*>(control(id));
}

// These events can change what choosePainting() tests, such as the palette, the style or being a
// window at all, so the choice is made anew before QDialog handles them.
bool TemplateDialog::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::Polish:
        case QEvent::ParentChange:
        case QEvent::StyleChange:
        case QEvent::PaletteChange:
            choosePainting();
            break;
        default:
            break;
    }
    return QDialog::event(event);
}

// A window of its own paints its plain background itself, and only where its pictures
// leave it uncovered: Qt would fill the whole area first and then have the opaque
// pictures blended over it. A docked panel, or a background drawn by a style sheet, is
// left to Qt.
void TemplateDialog::choosePainting() {
    // A panel built with child set fails the first two tests. A gradient or texture brush fails
    // the last one, so the fill in paintEvent deals with a solid colour.
    setAttribute(Qt::WA_OpaquePaintEvent,
                 isWindow() && !autoFillBackground() && !testAttribute(Qt::WA_StyledBackground) &&
                     !testAttribute(Qt::WA_TranslucentBackground) &&
                     palette().brush(QPalette::Window).style() == Qt::SolidPattern);
}

void TemplateDialog::contextMenuEvent(QContextMenuEvent* event) {
    // The surface is asked in the dialog's own coordinates, while the menu needs screen
    // coordinates. Where no picture is on offer, QDialog handles the event as usual.
    if (const PictureOffer* offer = surface_.offerAt(event->pos())) {
        showPictureMenu(this, event->globalPos(), *offer);
        return;
    }
    QDialog::contextMenuEvent(event);
}

void TemplateDialog::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // With this attribute Qt erases nothing beforehand, so whatever the surface does not cover
    // must be filled here. If a 200 by 100 area is exposed and an opaque picture takes its upper
    // 60 rows, the 200 by 40 strip below is filled.
    if (testAttribute(Qt::WA_OpaquePaintEvent)) {
        // As Qt fills a window's background: its brush, written as it is.
        const QBrush background = palette().brush(QPalette::Window);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect& area : event->region() - surface_.opaqueArea())
            painter.fillRect(area, background);
        // Back to normal blending, so that pictures with transparent parts let the background show
        // through.
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    surface_.paint(painter, event->region());
}

void setButtonBitmap(QAbstractButton* button, int slot) {
    // Accepts a null button, so the result of a lookup by id can be passed without a check. An
    // out-of-range slot or an empty bitmap leaves the button's present icon in place.
    if (!button || slot < 0 || slot >= bitmapSlotCount) return;
    const BitmapSlot& bitmap = bitmapSlots[slot];
    if (bitmap.bitmap.isNull()) return;
    button->setIcon(QIcon(QPixmap::fromImage(bitmap.bitmap)));
    // Without this the icon would be drawn at the style's default size instead of the slot's own.
    button->setIconSize(QSize(bitmap.width, bitmap.height));
}
