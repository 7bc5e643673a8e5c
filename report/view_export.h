// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A view's picture and the numbers behind it, taken out of the program: the picture as PNG
// (pixel for pixel what the window shows) or as SVG (drawn by the same picture routines on
// Qt's SVG generator, shapes and texts as such), the numbers as a CSV table. The windows'
// context menus and the command line's export command both come here.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <string>
#include <vector>

#include "report/csv_table.h"
#include "views/season_graph_state.h"

struct DetailedDataResults;
struct ProjectRecord;

enum class ExportView {
    summary,
    detailedData,
    seasonGraph,
    projection,
    surroundings,
    shape,
    skin,
    interior,
};

// The views by the names the command line takes, in the order its help lists them;
// "horizon" names the projection too (the horizon strip of the surroundings window).
struct ExportViewName {
    const char* name;
    ExportView view;
};
extern const ExportViewName exportViewNames[9];
bool exportViewNamed(const std::string& name, ExportView* view);
const char* exportViewName(ExportView view);

// What a view is drawn with besides the record.
struct ViewExport {
    ExportView view = ExportView::summary;
    SeasonGraphState seasonGraph;  // the season graph's curves, season, view and band
    QSize detailedDataSize;        // the detailed-data view's client area
};

// The view as the command line exports it: the season graph of the season (0 spring .. 3
// winter) with every curve on in its first colours at its opening view, as the report
// draws it; the detailed data at the size its window opens with.
ViewExport standardViewExport(ExportView view, int season);

QSize exportPictureSize(const ViewExport& view);
// The picture in the current language; an image of exportPictureSize.
QImage exportPicture(const ViewExport& view, const ProjectRecord& record);
// The same picture as an SVG document. Parts that the program composes pixel by pixel
// (the plans' cut-outs, the surroundings map's cells, the projection's columns) are
// embedded as images in it; everything else is drawn as lines, areas and texts.
QByteArray exportSvg(const ViewExport& view, const ProjectRecord& record);
// The numbers the picture draws, with the column names and units the README lists.
CsvTable exportTable(const ViewExport& view, const ProjectRecord& record);

// The results the detailed data shows that the calculation keeps outside the record (the
// interior noise of each season, the consumption by use), as they stand now.
DetailedDataResults liveDetailedDataResults();

// The kinds of file an export writes, chosen by the file's extension.
enum class ExportFormat { png, svg, csv, unknown };
ExportFormat exportFormatOf(const std::string& path);

// Writes the picture or the table by the path's extension (.png, .svg, .csv, any case),
// through a temporary created beside it; false with a message in *error.
bool writeViewExport(const std::string& path, const ViewExport& view, const ProjectRecord& record,
                     std::string* error = nullptr);
