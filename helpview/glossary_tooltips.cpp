// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpview/glossary_tooltips.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QWidget>

#include "helpview/help_regions.h"
#include "shell/dialog_template.h"
#include "shell/ui_text.h"

namespace {

// The tooltips of each language's page, by anchor, read once.
QHash<QString, QString> pageTooltips[3];
bool pageRead[3] = {false, false, false};

QString plainText(const QString& html) {
    return QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
}

void readPage(int language) {
    pageRead[language] = true;
    const QString path = QString::fromStdString(glossaryAddress(language, nullptr));
    // Only a regular file: a FIFO in its place would hold the window for ever.
    if (!QFileInfo(path).isFile()) return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    const QString page = QString::fromUtf8(file.readAll());
    // An entry: its heading with the anchor, then its paragraphs up to the next heading.
    static const QRegularExpression entry(
        QStringLiteral("<h3><a name=\"([^\"]+)\"[^>]*></a>(.*?)</h3>(.*?)(?=<h[123]|</body>)"),
        QRegularExpression::DotMatchesEverythingOption);
    // The facts line names the unit first, before the separator.
    static const QRegularExpression facts(QStringLiteral("<p class=\"facts\">(.*?)(&nbsp;·|</p>)"),
                                          QRegularExpression::DotMatchesEverythingOption);
    for (auto match = entry.globalMatch(page); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        QString tooltip = plainText(found.captured(2));
        if (const QRegularExpressionMatch unit = facts.match(found.captured(3)); unit.hasMatch())
            tooltip += QLatin1Char('\n') + plainText(unit.captured(1));
        pageTooltips[language].insert(found.captured(1), tooltip);
    }
}

}  // namespace

QString glossaryTooltip(int language, const QString& anchor) {
    language = validLanguage(language);
    if (!pageRead[language]) readPage(language);
    return pageTooltips[language].value(anchor);
}

void explainGlossaryLabels(QWidget* window, int language) {
    if (!window) return;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        const QString anchor = control->property(glossaryAnchorProperty).toString();
        if (!anchor.isEmpty()) control->setToolTip(glossaryTooltip(language, anchor));
    }
}

void forgetGlossaryTooltips() {
    for (int language = 0; language < 3; ++language) {
        pageTooltips[language].clear();
        pageRead[language] = false;
    }
}
