// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/picture_menu.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QStandardPaths>

#include "report/view_export.h"
#include "shell/picture_surface.h"
#include "shell/ui_text.h"

namespace {

// Runs the picture's context menu and its three actions on a PictureOffer, which supplies the view
// to export and a pointer to the project record. Copying renders the view straight to the
// clipboard; the two saves differ in their titles and filters alone and share chooseTarget for the
// path and write for the file and its error message. The texts are arrays in the order English,
// Catalan, Spanish, from which localized picks one.
constexpr const char* copyTexts[3] = {"&copy picture", "&copia la imatge", "&copiar imagen"};
constexpr const char* saveTexts[3] = {"&save picture as...", "&desa la imatge com a...",
                                      "&guardar imagen como..."};
constexpr const char* exportTexts[3] = {"&export data as CSV...", "&exporta les dades com a CSV...",
                                        "&exportar datos como CSV..."};
constexpr const char* saveTitles[3] = {"Save picture", "Desa la imatge", "Guardar imagen"};
constexpr const char* exportTitles[3] = {"Export data as CSV", "Exporta les dades com a CSV",
                                         "Exportar datos como CSV"};
constexpr const char* pngFilters[3] = {"PNG pictures (*.png)", "Imatges PNG (*.png)",
                                       "Imágenes PNG (*.png)"};
constexpr const char* svgFilters[3] = {"SVG pictures (*.svg)", "Imatges SVG (*.svg)",
                                       "Imágenes SVG (*.svg)"};
constexpr const char* csvFilters[3] = {"CSV tables (*.csv)", "Taules CSV (*.csv)",
                                       "Tablas CSV (*.csv)"};
constexpr const char* failureTexts[3] = {"The file could not be written.",
                                         "No s'ha pogut escriure el fitxer.",
                                         "No se ha podido escribir el archivo."};

// The folder the picture and data dialogs opened last; at first the user's documents (the
// home folder where the desktop names none), as for the program's other dialogs.
QString& lastFolder() {
    // The initialiser runs once, at the first call; afterwards the reference lets chooseTarget
    // overwrite the folder for picture and data saves alike, until the program ends.
    static QString folder = [] {
        const QString documents =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // A documents folder that is named but does not exist falls back to the home folder too.
        return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
    }();
    return folder;
}

// A save dialog that offers the view's name with the first filter's extension, and puts
// the extension of the filter chosen after a name typed without one. Empty when cancelled.
QString chooseTarget(QWidget* owner, const char* title, const QStringList& filters,
                     const QStringList& suffixes, const QString& name) {
    QFileDialog dialog(owner, QString::fromUtf8(title), lastFolder());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    // The filterSelected signal reports changes only, so the suffix of the filter shown at first
    // is set here.
    dialog.setDefaultSuffix(suffixes.first());
    dialog.selectFile(name + QLatin1Char('.') + suffixes.first());
    // Filters and suffixes are parallel lists: choosing the second filter, SVG, gives index 1 and
    // so "svg". The captured references stay valid because the dialog ends within this function.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, &filters, &suffixes](const QString& filter) {
                         dialog.setDefaultSuffix(suffixes.value(filters.indexOf(filter)));
                     });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QFileInfo file(dialog.selectedFiles().constFirst());
    // Reached only after a file was accepted, so a cancelled dialog leaves the remembered folder
    // as it was.
    lastFolder() = file.absolutePath();
    return file.absoluteFilePath();
}

// No format is passed on, so the extension of path is what tells PNG, SVG and CSV apart. The view
// is asked for here, after the dialog has closed, and the offer's record must still exist then.
void write(QWidget* owner, const QString& path, const PictureOffer& offer) {
    std::string error;
    if (writeViewExport(path.toStdString(), offer.view(), *offer.record, &error)) return;
    // Both texts go in with a single arg call, so a "%1" inside the error, from a file name for
    // instance, is not taken for a place to fill.
    QMessageBox::warning(owner, QStringLiteral("Zenthara"),
                         QStringLiteral("%1\n%2").arg(QString::fromUtf8(localized(failureTexts)),
                                                      QString::fromStdString(error)));
}

QString offeredName(const PictureOffer& offer) {
    return QString::fromLatin1(exportViewName(offer.view().view));
}

}  // namespace

void copyPicture(const PictureOffer& offer) {
    // Asked for once, so that the image and the SVG on the clipboard come from the same view.
    const ViewExport view = offer.view();
    // Created without an owner because the clipboard takes ownership in setMimeData; it must not
    // be deleted here.
    auto* data = new QMimeData;
    data->setImageData(exportPicture(view, *offer.record));
    data->setData(QStringLiteral("image/svg+xml"), exportSvg(view, *offer.record));
    QGuiApplication::clipboard()->setMimeData(data);
}

void savePictureAs(QWidget* owner, const PictureOffer& offer) {
    const QString path = chooseTarget(
        owner, localized(saveTitles),
        {QString::fromUtf8(localized(pngFilters)), QString::fromUtf8(localized(svgFilters))},
        {QStringLiteral("png"), QStringLiteral("svg")}, offeredName(offer));
    // An empty path means the dialog was cancelled: nothing is written and no message appears.
    if (!path.isEmpty()) write(owner, path, offer);
}

void exportPictureData(QWidget* owner, const PictureOffer& offer) {
    const QString path =
        chooseTarget(owner, localized(exportTitles), {QString::fromUtf8(localized(csvFilters))},
                     {QStringLiteral("csv")}, offeredName(offer));
    if (!path.isEmpty()) write(owner, path, offer);
}

void showPictureMenu(QWidget* owner, QPoint globalPosition, const PictureOffer& offer) {
    QMenu menu(owner);
    QAction* copy = menu.addAction(QString::fromUtf8(localized(copyTexts)));
    QAction* save = menu.addAction(QString::fromUtf8(localized(saveTexts)));
    menu.addSeparator();
    QAction* data = menu.addAction(QString::fromUtf8(localized(exportTexts)));
    // Blocks until the menu closes. Dismissing it returns nullptr, which equals none of the three
    // actions, so nothing happens.
    QAction* chosen = menu.exec(globalPosition);
    if (chosen == copy)
        copyPicture(offer);
    else if (chosen == save)
        savePictureAs(owner, offer);
    else if (chosen == data)
        exportPictureData(owner, offer);
}
