// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpview/help_viewer.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolTip>
#include <algorithm>
#include <cstring>

#include "helpview/about_dialog.h"
#include "helpview/glossary_tooltips.h"
#include "helpview/help_regions.h"
#include "project/regular_file.h"
#include "shell/graphics.h"
#include "shell/modeless_slots.h"
#include "shell/ui_text.h"

char helpTarget[helpTargetCapacity] = "IGNORE";

namespace {

constexpr const char* helpCaptions[3] = {"help", "ajuda", "ayuda"};
constexpr int helpAreaMaximum = 230;

// Writes the caller for the address and shows it; the area opens also when the file
// cannot be written, with whatever caller the folder holds.
void showAddress(const std::string& address) {
    writeHelpCaller(address);
    openHelpArea(helpCallerPath().c_str());
}

// True when the widget is, or is a part of, a control that takes input (a list's
// viewport, a spin box's edit): the mouse there belongs to the control, never to a help
// region drawn around it.
bool takesInput(const QWidget* widget, const QWidget* window) {
    for (const QWidget* part = widget; part && part != window; part = part->parentWidget())
        if (qobject_cast<const QAbstractButton*>(part) ||
            qobject_cast<const QAbstractSlider*>(part) || qobject_cast<const QLineEdit*>(part) ||
            qobject_cast<const QComboBox*>(part) || qobject_cast<const QAbstractSpinBox*>(part) ||
            qobject_cast<const QAbstractScrollArea*>(part) ||
            (part->focusPolicy() & Qt::ClickFocus))
            return true;
    return false;
}

// The cursor and click behaviour of one window's hot spots, watching the window and its
// controls. A hot spot answers only on its own surface (captions, labels, pictures, the
// empty area of a frame): the frames let the mouse through to the window, the labels pass
// their clicks on to it, and an input control inside a region keeps its own clicks.
class HelpHotSpots : public QObject {
  public:
    HelpHotSpots(QWidget* window, int table) : QObject(window), window_(window), table_(table) {
        window->setMouseTracking(true);
        window->installEventFilter(this);
        for (QWidget* child : window->findChildren<QWidget*>()) {
            if (qobject_cast<QLabel*>(child)) child->setMouseTracking(true);
            child->installEventFilter(this);
        }
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        QPointF position;
        switch (event->type()) {
            case QEvent::ToolTip:
                position = static_cast<QHelpEvent*>(event)->pos();
                break;
            case QEvent::MouseMove:
            case QEvent::MouseButtonPress:
                position = static_cast<QMouseEvent*>(event)->position();
                break;
            case QEvent::Enter:
                // The controls follow no mouse moves: entering one is where the help cursor
                // must give way.
                if (auto* enter = dynamic_cast<QEnterEvent*>(event)) {
                    position = enter->position();
                    break;
                }
                return false;
            default:
                return false;
        }
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || (widget != window_ && !window_->isAncestorOf(widget))) return false;
        QPoint at = widget->mapTo(window_, position.toPoint());
        // A press an input control passes on (a track with no range, a disabled control)
        // travels on to the window: it is still the control's, so what lies under the
        // pointer decides.
        bool onSurface = !takesInput(widget, window_) && !takesInput(window_->childAt(at), window_);
        if (event->type() == QEvent::ToolTip) {
            // The abbreviation resting under the pointer is said in words, with its unit.
            const HelpRegion* region = onSurface ? helpRegionAt(table_, at.x(), at.y()) : nullptr;
            const QString tooltip =
                region ? glossaryTooltip(currentLanguage(), QString::fromLatin1(region->anchor))
                       : QString();
            if (tooltip.isEmpty()) return false;
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tooltip, widget);
            return true;
        }
        if (event->type() != QEvent::MouseButtonPress) {
            bool over = onSurface && isOverHelpRegion(table_, at.x(), at.y());
            if (over != over_) {
                over_ = over;
                window_->setCursor(cursorTable[over ? helpCursor : 0]);
            }
            return false;
        }
        auto* mouse = static_cast<QMouseEvent*>(event);
        return onSurface && mouse->button() == Qt::LeftButton && showHelpAt(table_, at.x(), at.y());
    }

  private:
    QWidget* window_;
    int table_;
    bool over_ = false;
};

}  // namespace

bool showHelpAt(int table, int x, int y) {
    const HelpRegion* region = helpRegionAt(table, x, y);
    if (!region) return false;
    // The table may be refilled while the help area opens: keep the anchor.
    char anchor[helpAnchorCapacity];
    std::memcpy(anchor, region->anchor, sizeof anchor);
    anchor[helpAnchorCapacity - 1] = '\0';
    showAddress(glossaryAddress(currentLanguage(), anchor));
    return true;
}

void showGlossary() {
    showAddress(glossaryAddress(currentLanguage(), nullptr));
}

QWidget* createHelpArea(QWidget* parent, const QString& resource) {
    return new HelpArea(parent, resource, helpTarget);
}

void openHelpArea(const char* target) {
    std::memset(helpTarget, 0, sizeof helpTarget);
    std::strncpy(helpTarget, target ? target : "IGNORE", helpTargetCapacity - 1);
    openWindow(helpSlot);
}

QRect helpAreaGeometry(QSize client, QSize panel) {
    int free = client.height() - panel.height();
    int height = std::min(free, helpAreaMaximum);
    int x = client.width() - panel.width() - 1;
    int y = free > helpAreaMaximum ? client.height() - helpAreaMaximum : panel.height();
    // guard: a client area no higher than the panel leaves no room; the area gets none.
    return QRect(x, y, panel.width(), std::max(height - 2, 0));
}

void watchHelpRegions(QWidget* window, int table) {
    if (window) new HelpHotSpots(window, table);
}

QUrl helpRedirect(const QByteArray& page, const QUrl& caller) {
    static const QByteArray opening = "document.location.href='";
    qsizetype start = page.indexOf(opening);
    if (start < 0) return QUrl();
    start += opening.size();
    qsizetype end = page.indexOf('\'', start);
    if (end < 0) return QUrl();
    QByteArray address = page.mid(start, end - start);
    if (address.isEmpty()) return QUrl();
    QByteArray fragment;
    if (qsizetype hash = address.indexOf('#'); hash >= 0) {
        fragment = address.mid(hash + 1);
        address.truncate(hash);
    }
    QString path = QUrl::fromPercentEncoding(address);
    QUrl target;
    if (path.startsWith(QLatin1String("file:")) || path.contains(QLatin1String("://"))) {
        target = QUrl(path);
    } else if (QDir::isAbsolutePath(path)) {
        target = QUrl::fromLocalFile(path);
    } else {
        QString folder = QFileInfo(caller.toLocalFile()).absolutePath();
        target = QUrl::fromLocalFile(QDir(folder).filePath(path));
    }
    if (!fragment.isEmpty()) target.setFragment(QUrl::fromPercentEncoding(fragment));
    return target;
}

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent) {
    setOpenExternalLinks(true);
}

void HelpBrowser::showFile(const QString& path) {
    QUrl caller = QUrl::fromLocalFile(path);
    // Only a regular file is read: a FIFO in its place would block the program.
    QFile file(QFileInfo(path).isFile() ? path : QString());
    QUrl target;
    if (file.open(QIODevice::ReadOnly)) target = helpRedirect(file.readAll(), caller);
    if (!target.isValid()) target = caller;
    // The page the caller leads to is read by the browser itself: checked first as well.
    if (target.isLocalFile()) {
        const std::string problem = regularFileProblem(target.toLocalFile().toStdString());
        if (!problem.empty()) {
            setHtml(QStringLiteral("<p>The help page cannot be shown: %1.</p>")
                        .arg(QString::fromStdString(problem).toHtmlEscaped()));
            return;
        }
    }
    setSource(target);
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    // Whatever the browser reads besides the page (a page a link leads to, a picture) is
    // read only when it is a regular file. An empty resource, not none: for none the
    // document would open the file itself.
    const QUrl resolved = source().resolved(name);
    if (resolved.isLocalFile()) {
        const QFileInfo file(resolved.toLocalFile());
        if (file.exists() && !file.isFile()) return QVariant(QByteArray());
    }
    return QTextBrowser::loadResource(type, name);
}

void HelpBrowser::resizeEvent(QResizeEvent* event) {
    QTextBrowser::resizeEvent(event);
    // A new width wraps the page anew; the entry asked for stays at the top.
    if (!source().fragment().isEmpty()) scrollToAnchor(source().fragment());
}

HelpArea::HelpArea(QWidget* parent, const QString& resource, const char* target)
    : TemplateDialog(parent, resource, true) {
    setWindowIcon(QApplication::windowIcon());
    if (parent) setGeometry(helpAreaGeometry(parent->size(), summaryPanelSize));
    if (QGroupBox* frame = group(100))
        frame->setTitle(QString::fromLatin1(localized(helpCaptions)));
    if (QAbstractButton* close = button(101))
        connect(close, &QAbstractButton::clicked, this, &QWidget::close);
    if (target && std::strcmp(target, "IGNORE") != 0) {
        browser_ = new HelpBrowser(this);
        browser_->show();
        layoutControls();
        browser_->showFile(QString::fromLocal8Bit(target));
    }
    layoutControls();
}

void HelpArea::layoutControls() {
    // The area is two pixels lower than the space it was given.
    int width = this->width(), height = this->height() + 2;
    if (QGroupBox* frame = group(100)) frame->setGeometry(6, 6, width - 12, height - 12);
    if (QAbstractButton* close = button(101)) {
        close->setGeometry(width - 26, 16, 14, 14);
        close->raise();
    }
    // The browser starts under the close button and stays inside the frame, so that its
    // scroll bar shows whole.
    if (browser_) browser_->setGeometry(8, 34, width - 16, height - 42);
}

void HelpArea::resizeEvent(QResizeEvent* event) {
    TemplateDialog::resizeEvent(event);
    layoutControls();
}

void HelpArea::keyPressEvent(QKeyEvent* event) {
    // A docked area is closed by its button, not by Escape as a dialog would be.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    TemplateDialog::keyPressEvent(event);
}
