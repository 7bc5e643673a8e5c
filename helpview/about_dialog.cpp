// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpview/about_dialog.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QFont>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QUrl>
#include <algorithm>

#include "shell/dialog_template.h"
#include "shell/modeless_slots.h"
#include "shell/ui_text.h"

#ifndef ZENTHARA_WEB_URL
// The build can define each of these four macros as a string literal; the definitions here apply
// only to those it leaves undefined.
#define ZENTHARA_WEB_URL ""
#endif
#ifndef ZENTHARA_WEB_URL_2
#define ZENTHARA_WEB_URL_2 ""
#endif
#ifndef ZENTHARA_MAIL_ADDRESS
#define ZENTHARA_MAIL_ADDRESS ""
#endif
#ifndef ZENTHARA_MAIL_ADDRESS_2
#define ZENTHARA_MAIL_ADDRESS_2 ""
#endif

namespace {

// Every publisher of the climate normals that the climate database was made from (the
// sources of tools/data/stations.csv), the same in every language.
constexpr const char* climateServices =
    "AEMET, ANM, ARSO, Aeronautica Militare, Belhydromet, ČHMÚ, Cyprus Department of "
    "Meteorology, DHMZ, DMI, DWD, EMHI, FHMZ, FMI, GeoSphere Austria, HNMS, HungaroMet, "
    "IMGW, IMO, IPMA, IRM/KMI, KNMI, LHMT, LVGMC, Malta Meteorological Office, MET Norway, "
    "Met Éireann, Met Office, Météo-France, MeteoLux, MeteoSwiss, MGM, NIMH, RHMZ, "
    "Roshydromet, SHMÚ, SHS Moldova, SMHI, UHMC, UHMR, ZHMS";

// %1 stands for the climate services.
constexpr const char* credits[3] = {
    "Zenthara is a design aid for architects. It helps designers to estimate the comfort "
    "conditions and the energy behaviour of their projects from the first phases of the "
    "design, when the shape, the skin and the interior can still change with little "
    "effort.\r\n"
    "\r\n"
    "Made by the Zenthara developers.\r\n"
    "Zenthara is free software: you can redistribute it and modify it under the terms of "
    "the GNU General Public License, version 3 or (at your option) any later version "
    "(GPL-3.0-or-later). It comes with no warranty.\r\n"
    "\r\n"
    "Built on:\r\n"
    "- Qt 6: windows and pictures (LGPL-3.0).\r\n"
    "- libjpeg-turbo: the report's JPEG pictures (IJG licence, BSD-3-Clause and zlib).\r\n"
    "- GoogleTest (BSD-3-Clause) and JSON for Modern C++ (MIT): the tests; Google "
    "Benchmark (Apache-2.0): the speed measurements.\r\n"
    "- The fonts DejaVu Sans (Bitstream Vera licence) and Liberation Sans (SIL Open Font "
    "License 1.1).\r\n"
    "\r\n"
    "Built from:\r\n"
    "- The maps and the climate zones: the land and the country borders of Natural Earth "
    "(public domain), as the world-atlas package (ISC) holds them.\r\n"
    "- The climate database: the seasonal climate normals published by the national "
    "meteorological services (%1) and by the World Meteorological Organization (WMO); the "
    "irradiation from a long-term satellite climatology. The normals keep their "
    "publishers' terms.\r\n",

    "Zenthara és una eina d'ajuda al projecte arquitectònic. Ajuda els projectistes a "
    "estimar les condicions de confort i el comportament energètic dels seus projectes des "
    "de les primeres fases del disseny, quan la forma, la pell i l'interior encara es poden "
    "canviar amb poc esforç.\r\n"
    "\r\n"
    "Fet pels desenvolupadors de Zenthara.\r\n"
    "Zenthara és programari lliure: el podeu redistribuir i modificar d'acord amb els "
    "termes de la Llicència Pública General de GNU, versió 3 o (a la vostra elecció) "
    "qualsevol versió posterior (GPL-3.0-or-later). Es distribueix sense cap garantia.\r\n"
    "\r\n"
    "Construït sobre:\r\n"
    "- Qt 6: finestres i imatges (LGPL-3.0).\r\n"
    "- libjpeg-turbo: les imatges JPEG de l'informe (llicència IJG, BSD-3-Clause i "
    "zlib).\r\n"
    "- GoogleTest (BSD-3-Clause) i JSON for Modern C++ (MIT): les proves; Google Benchmark "
    "(Apache-2.0): les mesures de velocitat.\r\n"
    "- Els tipus de lletra DejaVu Sans (llicència Bitstream Vera) i Liberation Sans (SIL "
    "Open Font License 1.1).\r\n"
    "\r\n"
    "Fet a partir de:\r\n"
    "- Els mapes i les zones climàtiques: la terra i les fronteres dels països de Natural "
    "Earth (domini públic), tal com les conté el paquet world-atlas (ISC).\r\n"
    "- La base de dades climàtiques: les normals climàtiques estacionals publicades pels "
    "serveis meteorològics nacionals (%1) i per l'Organització Meteorològica Mundial (OMM, WMO); "
    "la irradiació, d'una climatologia de satèl·lit de llarg termini. Les normals conserven "
    "les condicions dels seus editors.\r\n",

    "Zenthara es una herramienta de ayuda al proyecto arquitectónico. Ayuda a los "
    "proyectistas a estimar las condiciones de confort y el comportamiento energético de "
    "sus proyectos desde las primeras fases del diseño, cuando la forma, la piel y el "
    "interior aún pueden cambiarse con poco esfuerzo.\r\n"
    "\r\n"
    "Hecho por los desarrolladores de Zenthara.\r\n"
    "Zenthara es software libre: puede redistribuirlo y modificarlo según los términos de "
    "la Licencia Pública General de GNU, versión 3 o (a su elección) cualquier versión "
    "posterior (GPL-3.0-or-later). Se distribuye sin ninguna garantía.\r\n"
    "\r\n"
    "Construido sobre:\r\n"
    "- Qt 6: ventanas e imágenes (LGPL-3.0).\r\n"
    "- libjpeg-turbo: las imágenes JPEG del informe (licencia IJG, BSD-3-Clause y "
    "zlib).\r\n"
    "- GoogleTest (BSD-3-Clause) y JSON for Modern C++ (MIT): las pruebas; Google Benchmark "
    "(Apache-2.0): las medidas de velocidad.\r\n"
    "- Los tipos de letra DejaVu Sans (licencia Bitstream Vera) y Liberation Sans (SIL Open "
    "Font License 1.1).\r\n"
    "\r\n"
    "Hecho a partir de:\r\n"
    "- Los mapas y las zonas climáticas: la tierra y las fronteras de los países de Natural "
    "Earth (dominio público), tal como las contiene el paquete world-atlas (ISC).\r\n"
    "- La base de datos climáticos: las normales climáticas estacionales publicadas por los "
    "servicios meteorológicos nacionales (%1) y por la Organización Meteorológica Mundial "
    "(OMM, WMO); la irradiación, de una climatología de satélite de largo plazo. Las normales "
    "conservan las condiciones de sus editores.\r\n",
};

// Control numbers by which the dialog's text box and buttons are looked up. Web and mail buttons
// alternate, so 200 and 201 show the first pair of addresses and 202 and 203 the second.
enum : int {
    creditsBox = 100,
    firstWebButton = 200,
    firstMailButton = 201,
    secondWebButton = 202,
    secondMailButton = 203,
};

// A button shows the address it opens, shortened in the middle when it is too long; a
// button without an address is not shown, rather than offering an address nobody set.
void showAddress(QAbstractButton* button, const QString& address) {
    // A button that the dialog does not have comes as null and is passed over.
    if (!button) return;
    if (address.isEmpty()) {
        // Hiding also tells fitCredits, which runs later, that this button's room is free.
        button->hide();
        return;
    }
    // The text is measured with the button's present font and width, so both must be final before
    // this call. Eight pixels are held back from the width, and the tool tip keeps the whole
    // address.
    QFontMetrics metrics(button->font());
    button->setText(metrics.elidedText(address, Qt::ElideMiddle, button->width() - 8));
    button->setToolTip(address);
}

// The button is also the context of the connection, which therefore ends with it. The lambda holds
// its own copy of the URL, since the caller's is a temporary.
void connectOpen(QAbstractButton* button, const QUrl& url) {
    if (!button || !url.isValid()) return;
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [url] { QDesktopServices::openUrl(url); });
}

// The credits take the room of the buttons that are not shown: they reach down to the
// highest button still shown, keeping the template's gap above it, or to the margin they
// keep at the top when no button is shown.
void fitCredits(TemplateDialog* dialog, QPlainTextEdit* credits) {
    // Both rows start at the dialog's height, which no button inside the dialog reaches; a
    // firstShownRow that still has this value at the end means that no button is shown.
    int firstRow = dialog->height();
    int firstShownRow = dialog->height();
    for (int id : {firstWebButton, firstMailButton, secondWebButton, secondMailButton}) {
        QAbstractButton* button = dialog->button(id);
        if (!button) continue;
        firstRow = std::min(firstRow, button->y());
        // isVisibleTo asks whether the button would show once the dialog does. The dialog is not
        // on screen yet, so isVisible would be false for every button.
        if (button->isVisibleTo(dialog)) firstShownRow = std::min(firstShownRow, button->y());
    }
    // The template's gap is taken from the highest button, shown or not, and before the box is
    // resized. QRect::bottom() is the last row inside the box, hence the 1: a box from 10 with
    // height 200 ends at 209, and buttons at 218 leave a gap of 8.
    const int gap = firstRow - credits->geometry().bottom() - 1;
    // With that gap of 8 and only the buttons at row 240 shown, the box ends at 232. With none
    // shown in a dialog 300 high and the box at 10, it ends at 290, which leaves 10 below as
    // above.
    const int bottom =
        firstShownRow < dialog->height() ? firstShownRow - gap : dialog->height() - credits->y();
    credits->resize(credits->width(), bottom - credits->y());
}

}  // namespace

// The language goes through validLanguage before it picks one of the three texts. Each text must
// keep its %1, which arg replaces with the list of services; another numbered marker would upset
// that replacement.
QString creditsText(int language) {
    return QString::fromUtf8(credits[validLanguage(language)])
        .arg(QString::fromUtf8(climateServices));
}

// Index 0 of web and mail goes to the first pair of buttons and index 1 to the second.
AboutAddresses aboutAddresses() {
    AboutAddresses addresses;
    addresses.web[0] = QString::fromUtf8(ZENTHARA_WEB_URL);
    addresses.web[1] = QString::fromUtf8(ZENTHARA_WEB_URL_2);
    addresses.mail[0] = QString::fromUtf8(ZENTHARA_MAIL_ADDRESS);
    addresses.mail[1] = QString::fromUtf8(ZENTHARA_MAIL_ADDRESS_2);
    return addresses;
}

// Builds the dialog without showing it; the caller shows and deletes it, as showAbout does. The
// order matters: the font comes before the addresses, which are shortened to fit it, and the
// credits come last, because their height depends on which buttons were hidden.
QWidget* createAboutDialog(QWidget* owner, const AboutAddresses& addresses) {
    auto* dialog = new TemplateDialog(owner, QStringLiteral("DLG_ACERCADE_ENG"));
    // The addresses fit their narrow buttons better in a small face.
    QFont small = dialog->font();
    // Set on the dialog, the font passes to the child controls that have no size of their own, so
    // showAddress measures with it.
    small.setPixelSize(11);
    dialog->setFont(small);
    if (owner) {
        // Centred over the part of the main window that the summary panel leaves free.
        QWidget* client = slotHost() ? slotHost()->slotParent(summarySlot) : owner;
        // A dialog is a window of its own and is moved in screen coordinates, so the client area's
        // corner is mapped to the screen first.
        QPoint origin = client->mapToGlobal(QPoint(0, 0));
        // A closed panel takes no room. With a client area 1000 wide, a panel of 200 and a dialog
        // of 400, the dialog starts (1000 - 200 - 400) / 2 = 200 from the left edge.
        int panelWidth = slotWindow(summarySlot) ? summaryPanelSize.width() : 0;
        dialog->move(origin.x() + (client->width() - panelWidth - dialog->width()) / 2,
                     origin.y() + (client->height() - dialog->height()) / 2);
    }
    // These two arrays tie the index of an address to its button; they must keep the same order as
    // AboutAddresses.
    const int webButtons[2] = {firstWebButton, secondWebButton};
    const int mailButtons[2] = {firstMailButton, secondMailButton};
    for (int i = 0; i < 2; ++i) {
        QAbstractButton* web = dialog->button(webButtons[i]);
        showAddress(web, addresses.web[i]);
        if (!addresses.web[i].isEmpty()) connectOpen(web, QUrl(addresses.web[i]));
        QAbstractButton* mail = dialog->button(mailButtons[i]);
        showAddress(mail, addresses.mail[i]);
        // Emptiness is tested on the address itself, because with the prefix added the text would
        // no longer be empty.
        if (!addresses.mail[i].isEmpty())
            connectOpen(mail, QUrl(QStringLiteral("mailto:") + addresses.mail[i]));
    }
    if (QPlainTextEdit* credits = dialog->textBox(creditsBox)) {
        // The text keeps its Windows line ends; the box breaks lines at line feeds.
        credits->setPlainText(creditsText(currentLanguage()).remove(QLatin1Char('\r')));
        // Runs after the loop above, when the buttons without an address are already hidden;
        // earlier it would still count them as shown.
        fitCredits(dialog, credits);
    }
    return dialog;
}

// exec returns only when the dialog is closed, so it can be deleted right after. The cast relies
// on createAboutDialog returning a TemplateDialog, which must remain a QDialog.
void showAbout(QWidget* owner) {
    QWidget* dialog = createAboutDialog(owner);
    static_cast<QDialog*>(dialog)->exec();
    delete dialog;
}
