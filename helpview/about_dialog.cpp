#include "helpview/about_dialog.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QFont>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QUrl>

#include "helpview/help_regions.h"
#include "shell/dialog_template.h"
#include "shell/modeless_slots.h"

#ifndef ZENTHARA_WEB_URL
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

const char* const creditsText =
    "Zenthara es una herramienta de ayuda al proyecto arquitectónico. Nació de la "
    "colaboración entre escuelas de arquitectura, grupos de investigación en física de la "
    "edificación y estudios de diseño, con un propósito común: ayudar a los proyectistas a "
    "determinar las condiciones de confort y el comportamiento energético de sus proyectos "
    "desde las primeras fases del proceso de diseño, cuando la forma, la piel y el interior "
    "aún pueden cambiarse con poco esfuerzo.\r\n"
    "\r\n"
    "Equipos participantes:\r\n"
    "- Coordinación: el equipo de arquitectura y medio ambiente que dirigió el proyecto, con "
    "su responsable de coordinación.\r\n"
    "- Los grupos de investigación en energía y edificación asociados, cada uno con su "
    "responsable científico.\r\n"
    "- Los estudios de arquitectura que ensayaron el programa en proyectos reales, cada uno "
    "con su responsable técnico.\r\n"
    "\r\n"
    "Créditos:\r\n"
    "- Realización: el equipo de coordinación.\r\n"
    "- Diseño gráfico: el estudio de diseño del proyecto.\r\n"
    "- Programación: el equipo de desarrollo de Zenthara.\r\n"
    "- Física y parametrización: los grupos de investigación en física de la "
    "edificación.\r\n";

namespace {

enum : int {
    creditsBox = 100,
    firstWebButton = 200,
    firstMailButton = 201,
    secondWebButton = 202,
    secondMailButton = 203,
};

// The program's own documentation stands in for a web page that the build did not set.
QString localDocumentation(int language) {
    return QUrl::fromLocalFile(QString::fromStdString(glossaryAddress(language, nullptr)))
        .toString();
}

QString setOr(const char* value, const QString& fallback) {
    return *value ? QString::fromUtf8(value) : fallback;
}

// A button shows the address it opens, shortened in the middle when it is too long.
void showAddress(QAbstractButton* button, const QString& address, const QString& absent) {
    if (!button) return;
    if (address.isEmpty()) {
        button->setText(absent);
        button->setEnabled(false);
        return;
    }
    QFontMetrics metrics(button->font());
    button->setText(metrics.elidedText(address, Qt::ElideMiddle, button->width() - 8));
    button->setToolTip(address);
}

void connectOpen(QAbstractButton* button, const QUrl& url) {
    if (!button || !url.isValid()) return;
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [url] { QDesktopServices::openUrl(url); });
}

}  // namespace

AboutAddresses aboutAddresses() {
    AboutAddresses addresses;
    addresses.web[0] = setOr(ZENTHARA_WEB_URL, localDocumentation(0));
    addresses.web[1] = setOr(ZENTHARA_WEB_URL_2, localDocumentation(2));
    addresses.mail[0] = QString::fromUtf8(ZENTHARA_MAIL_ADDRESS);
    addresses.mail[1] = QString::fromUtf8(ZENTHARA_MAIL_ADDRESS_2);
    return addresses;
}

QWidget* createAboutDialog(QWidget* owner, const AboutAddresses& addresses) {
    auto* dialog = new TemplateDialog(owner, QStringLiteral("DLG_ACERCADE_ENG"));
    // The addresses fit their narrow buttons better in a small face.
    QFont small = dialog->font();
    small.setPixelSize(11);
    dialog->setFont(small);
    if (owner) {
        // Centred over the part of the main window that the summary panel leaves free.
        QWidget* client = slotHost() ? slotHost()->slotParent(summarySlot) : owner;
        QPoint origin = client->mapToGlobal(QPoint(0, 0));
        int panelWidth = slotWindow(summarySlot) ? summaryPanelSize.width() : 0;
        dialog->move(origin.x() + (client->width() - panelWidth - dialog->width()) / 2,
                     origin.y() + (client->height() - dialog->height()) / 2);
    }
    if (QPlainTextEdit* credits = dialog->textBox(creditsBox)) {
        // The text keeps its Windows line ends; the box breaks lines at line feeds.
        credits->setPlainText(QString::fromUtf8(creditsText).remove(QLatin1Char('\r')));
    }
    const int webButtons[2] = {firstWebButton, secondWebButton};
    const int mailButtons[2] = {firstMailButton, secondMailButton};
    for (int i = 0; i < 2; ++i) {
        QAbstractButton* web = dialog->button(webButtons[i]);
        showAddress(web, addresses.web[i], QStringLiteral("web"));
        connectOpen(web, QUrl(addresses.web[i]));
        QAbstractButton* mail = dialog->button(mailButtons[i]);
        showAddress(mail, addresses.mail[i], QStringLiteral("e-mail"));
        if (!addresses.mail[i].isEmpty())
            connectOpen(mail, QUrl(QStringLiteral("mailto:") + addresses.mail[i]));
    }
    return dialog;
}

void showAbout(QWidget* owner) {
    QWidget* dialog = createAboutDialog(owner);
    static_cast<QDialog*>(dialog)->exec();
    delete dialog;
}
