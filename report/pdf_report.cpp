// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/pdf_report.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDate>
#include <QFont>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>
#include <memory>
#include <vector>

#include "project/file_replacement.h"
#include "project/project_record.h"
#include "project/text_encoding.h"
#include "report/html_report.h"
#include "report/report_writer.h"
#include "shell/graphics.h"
#include "shell/ui_text.h"

namespace {

// The pictures as the HTML refers to them: resources of the text documents.
constexpr const char* pictureLink = "pictures/";

// Page units are pixels at 96 dpi; the sections are laid out this wide, so that the
// season pictures and their legend (747 pixels) fit, and scaled to the printable width.
constexpr int resolution = 96;
constexpr double layoutWidth = 760.0;
constexpr double marginMillimetres = 12.0;
constexpr int footerHeight = 26;

constexpr const char* pageTexts[3] = {"page %1 of %2", "pàgina %1 de %2", "página %1 de %2"};

// The report's HTML cut where each section begins (its anchor): the title and index, then
// the sections in their order. The style sheet comes apart, for every section to use.
struct ReportParts {
    QString styleSheet;
    std::vector<QString> sections;
};

ReportParts reportParts(int language) {
    QString html = QString::fromStdString(fromWindows1252(reportHtml(pictureLink, language)));
    // The HTML writes a picture's path on a line of its own inside its attribute, which a
    // browser reads without the line breaks and a text document with them.
    html.replace(QLatin1String("src=\"\n"), QLatin1String("src=\""));
    html.replace(QLatin1String(".jpg\n\""), QLatin1String(".jpg\""));
    ReportParts parts;
    const qsizetype styleStart = html.indexOf(QLatin1String("<style"));
    const qsizetype styleEnd = html.indexOf(QLatin1String("</style>"));
    if (styleStart >= 0 && styleEnd > styleStart) {
        const qsizetype open = html.indexOf(QLatin1Char('>'), styleStart) + 1;
        parts.styleSheet = html.mid(open, styleEnd - open);
    }
    const qsizetype bodyStart = html.indexOf(QLatin1String("<body"));
    const qsizetype body = bodyStart < 0 ? 0 : html.indexOf(QLatin1Char('>'), bodyStart) + 1;
    qsizetype bodyEnd = html.lastIndexOf(QLatin1String("</body>"));
    if (bodyEnd < body) bodyEnd = html.size();
    const QLatin1String anchor("\n<a name=\"");
    qsizetype from = body;
    while (from < bodyEnd) {
        qsizetype next = html.indexOf(anchor, from + 1);
        if (next < 0 || next > bodyEnd) next = bodyEnd;
        const QString section = html.mid(from, next - from).trimmed();
        if (!section.isEmpty()) parts.sections.push_back(section);
        from = next;
    }
    return parts;
}

// Each of the report's pictures, drawn as the HTML report draws it, as a resource of the
// document under the name its image refers to.
void addPictures(QTextDocument& document, ProjectRecord& record, QImage& scratch) {
    for (int i = 0; i < reportPictureCount(); ++i) {
        int width, height;
        reportPictureSize(i, &width, &height);
        scratch.fill(Qt::white);
        drawReportPicture(i, scratch, record);
        document.addResource(
            QTextDocument::ImageResource,
            QUrl(QString::fromLatin1(pictureLink) + QString::fromLatin1(reportPictureName(i))),
            scratch.copy(0, 0, width, height));
    }
}

// Where a section, or the part of a long one, goes: its page, its top on that page and the
// part of the section, all in layout units.
struct Placement {
    int page;
    double top;
    QTextDocument* section;
    double from, height;
};

std::vector<Placement> paginate(const std::vector<std::unique_ptr<QTextDocument>>& sections,
                                double pageHeight) {
    std::vector<Placement> placements;
    int page = 0;
    double y = 0.0;
    for (const auto& section : sections) {
        const double height = section->size().height();
        // A section that fits on a page is never split: it starts a page of its own when
        // the rest of this one is too short.
        if (y > 0.0 && y + height > pageHeight) {
            ++page;
            y = 0.0;
        }
        double from = 0.0;
        while (height - from > pageHeight - y) {
            const double part = pageHeight - y;
            placements.push_back({page, y, section.get(), from, part});
            from += part;
            ++page;
            y = 0.0;
        }
        placements.push_back({page, y, section.get(), from, height - from});
        y += height - from;
    }
    return placements;
}

void drawFooter(QPainter& painter, const QRect& area, const QString& project, int page, int pages,
                int language) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setPen(QColor(60, 60, 60));
    painter.drawLine(area.left(), area.top() + 4, area.right(), area.top() + 4);
    const QRect text = area.adjusted(0, 8, 0, 0);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignTop, project);
    painter.drawText(text, Qt::AlignHCenter | Qt::AlignTop,
                     QDate::currentDate().toString(Qt::ISODate));
    painter.drawText(text, Qt::AlignRight | Qt::AlignTop,
                     QString::fromUtf8(pageTexts[language]).arg(page).arg(pages));
}

}  // namespace

bool writeReportPdf(const std::string& path, ProjectRecord& record, int language,
                    std::string* error) {
    language = validLanguage(language);
    QImage scratch(bufferWidth, bufferHeight, QImage::Format_RGB32);
    if (scratch.isNull()) {
        if (error) *error = "not enough memory to draw the report's pictures";
        return false;
    }
    const ReportParts parts = reportParts(language);
    const QString project =
        QString::fromStdString(readFixedText(record.projectName, sizeof record.projectName));

    QByteArray bytes;
    QBuffer output(&bytes);
    output.open(QIODevice::WriteOnly);
    QPdfWriter writer(&output);
    writer.setResolution(resolution);
    writer.setPageLayout(QPageLayout(
        QPageSize(QPageSize::A4), QPageLayout::Portrait,
        QMarginsF(marginMillimetres, marginMillimetres, marginMillimetres, marginMillimetres),
        QPageLayout::Millimeter));
    writer.setTitle(QStringLiteral("Zenthara: %1").arg(project));
    writer.setCreator(QStringLiteral("Zenthara 3.0"));

    const QRect paint = writer.pageLayout().paintRectPixels(resolution);
    const double scale = paint.width() / layoutWidth;
    const double pageHeight = (paint.height() - footerHeight) / scale;

    // One document per section, sharing the pictures drawn once.
    QTextDocument pictures;
    addPictures(pictures, record, scratch);
    std::vector<std::unique_ptr<QTextDocument>> sections;
    for (const QString& html : parts.sections) {
        auto document = std::make_unique<QTextDocument>();
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(13);
        document->setDefaultFont(font);
        document->setDefaultStyleSheet(parts.styleSheet);
        for (int i = 0; i < reportPictureCount(); ++i) {
            const QUrl name(QString::fromLatin1(pictureLink) +
                            QString::fromLatin1(reportPictureName(i)));
            document->addResource(QTextDocument::ImageResource, name,
                                  pictures.resource(QTextDocument::ImageResource, name));
        }
        document->setHtml(QStringLiteral("<html><body>%1</body></html>").arg(html));
        document->setDocumentMargin(0);
        document->setTextWidth(layoutWidth);
        sections.push_back(std::move(document));
    }
    const std::vector<Placement> placements = paginate(sections, pageHeight);
    const int pages = placements.empty() ? 1 : placements.back().page + 1;

    QPainter painter;
    if (!painter.begin(&writer)) {
        if (error) *error = "the PDF writer could not start";
        return false;
    }
    int page = 0;
    for (const Placement& placement : placements) {
        while (page < placement.page) {
            drawFooter(painter,
                       QRect(0, paint.height() - footerHeight, paint.width(), footerHeight),
                       project, page + 1, pages, language);
            writer.newPage();
            ++page;
        }
        painter.save();
        painter.scale(scale, scale);
        painter.translate(0.0, placement.top - placement.from);
        placement.section->drawContents(&painter,
                                        QRectF(0.0, placement.from, layoutWidth, placement.height));
        painter.restore();
    }
    drawFooter(painter, QRect(0, paint.height() - footerHeight, paint.width(), footerHeight),
               project, page + 1, pages, language);
    painter.end();
    output.close();
    return replaceFile(path, std::string_view(bytes.constData(), bytes.size()), error);
}
