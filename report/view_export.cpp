// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/view_export.h"

#include <QBuffer>
#include <QPainter>
#include <QPicture>
#include <QString>
#include <QSvgGenerator>
#include <algorithm>
#include <cctype>
#include <functional>
#include <iterator>

#include "building/interior_picture.h"
#include "building/shape_picture.h"
#include "building/skin_picture.h"
#include "calc/adaptive_comfort.h"
#include "calc/building_loads.h"
#include "calc/comfort.h"
#include "calc/energy_indicators.h"
#include "calc/energy_needs.h"
#include "calc/energy_table.h"
#include "project/extra_values.h"
#include "project/file_replacement.h"
#include "project/project_record.h"
#include "services/summary_panel_picture.h"
#include "shell/graphics.h"
#include "shell/ui_text.h"
#include "surroundings/cylindrical_projection_picture.h"
#include "surroundings/surroundings_grid.h"
#include "surroundings/surroundings_map_picture.h"
#include "surroundings/surroundings_painting.h"
#include "views/detailed_data_picture.h"
#include "views/season_graph_picture.h"
#include "views/season_series_table.h"

// Turns one view of a project into a PNG, SVG or CSV file, the format chosen by the ending of the
// path. Both picture formats start from layersOf, which splits a view into parts with a place, a
// size and drawing routines: the PNG pastes each part as an image, the SVG keeps as shapes
// whatever is not composed pixel by pixel. The CSV path draws nothing and gathers the figures into
// a table. Besides the record, the summary and the detailed data read global results such as
// consumptionByUse, so these have to be worked out before an export.
const ExportViewName exportViewNames[9] = {
    {"summary", ExportView::summary},
    {"detailed-data", ExportView::detailedData},
    {"season-graph", ExportView::seasonGraph},
    {"horizon", ExportView::projection},
    {"projection", ExportView::projection},
    {"surroundings", ExportView::surroundings},
    {"shape", ExportView::shape},
    {"skin", ExportView::skin},
    {"interior", ExportView::interior},
};

// The match is exact, case included, and *view keeps its old value when no name fits. Two names,
// "horizon" and "projection", lead to the same view.
bool exportViewNamed(const std::string& name, ExportView* view) {
    for (const ExportViewName& entry : exportViewNames)
        if (name == entry.name) {
            *view = entry.view;
            return true;
        }
    return false;
}

const char* exportViewName(ExportView view) {
    // The projection by its own name, not by "horizon", which comes first.
    if (view == ExportView::projection) return "projection";
    // The first entry of a view wins, which is why a view with two names has to be settled before
    // this loop.
    for (const ExportViewName& entry : exportViewNames)
        if (entry.view == view) return entry.name;
    return "view";
}

namespace {

// The detailed-data window's client area at its opening (its template's 521 x 338 dialog
// units).
constexpr QSize detailedDataOpeningSize(781, 549);

// The plan and the elevation side by side, 4 pixels apart, as the shape, skin and
// interior windows show them.
constexpr int elevationLeft = 204;

// The summary's picture: the panel's results from the first comfort gauge to the last
// consumption bar, with their names in front of them.
constexpr int summaryTop = 172;
// With summaryTop this covers the panel's rows 172 to 431; whatever the routines draw beyond them
// is cut off.
constexpr QSize summaryPictureSize(220, 260);
// The first index is the square (0 daylight, 1 noise), the second the language as
// currentLanguage() numbers it, which has to stay within 0 to 2 here.
constexpr const char* squareCaptions[2][3] = {{"daylight", "llum natural", "luz natural"},
                                              {"noise", "soroll", "ruido"}};

// Under the season graph its legend: the colour of each curve that is on and its name.
constexpr int legendHeight = 50;

// One picture routine's part of a view: where it goes, how large it is and how it is
// drawn. In an SVG file a part that the routine composes pixel by pixel goes as the image
// svgPixels draws, with what svgShapes draws over it as shapes and texts.
struct Layer {
    // The place within the whole picture. The routines know nothing of it: they draw from their
    // own corner, and the caller moves the result here.
    QPoint at;
    QSize size;
    // Used for the PNG, and for the SVG too when svgPixels is empty; it must then be able to draw
    // into a device that is not an image.
    std::function<void(QPaintDevice&)> draw;
    std::function<void(QImage&)> svgPixels = nullptr;
    // Looked at only when svgPixels is set; a layer with svgPixels alone goes into the SVG purely
    // as an image.
    std::function<void(QPaintDevice&)> svgShapes = nullptr;
};

// Draws the first layer of the summary: gauges, bars and all the names. The two squares are layers
// of their own, put over this one afterwards; only their captions are drawn here.
void drawSummaryLabels(QPaintDevice& target, const SummaryPictureInputs& inputs) {
    Device device(&target);
    // The positions below are those of the panel, so the painter is moved up by 172 pixels:
    // something at panel row 200 lands on row 28 of the picture.
    device.painter.translate(0, -summaryTop);
    drawSummaryGauges(device, inputs);
    selectFont(device, 2, true, 0, 0, 0, 0, 0, 0);
    const int language = currentLanguage();
    // Winter has the highest season number but the first of the four texts: winter takes 46,
    // spring (0) 47, summer (1) 48 and autumn (2) 49. Without the exception winter would ask for
    // text 50.
    for (int season = 0; season < seasonCount; ++season)
        drawText(device, 8, comfortGaugeTop[season] - 3,
                 QString::fromUtf8(uiText(season == winter ? 46 : 47 + season, language)));
    // The names follow one another from text 59 in the order of the uses: heating 59, cooling 60
    // and so on. A new order of the uses needs the same order of the texts.
    for (int use = 0; use < consumptionUseCount; ++use)
        drawText(device, 8, consumptionBarTop[use] - 3,
                 QString::fromUtf8(uiText(59 + use, language)));
    drawText(device, daylightSquareLeft, squareTop + squareSize + 4,
             QString::fromUtf8(squareCaptions[0][language]));
    drawText(device, noiseSquareLeft, squareTop + squareSize + 4,
             QString::fromUtf8(squareCaptions[1][language]));
}

// The legend's entries: the curve and the UI text of its name (0 for the adaptive band,
// which is named by its model).
constexpr struct {
    // The order here is the one shown, not that of the curve numbers: curve 9 stands between 3 and
    // 4. Each curve number appears once, so a curve that is on gets exactly one entry.
    int curve, text;
} legendEntries[curveCount] = {{0, 98},  {1, 99},  {2, 100}, {3, 101}, {9, 102}, {4, 103},
                               {5, 104}, {6, 105}, {7, 106}, {8, 107}, {10, 0}};

void drawSeasonLegend(QPaintDevice& target, const SeasonGraphState& state) {
    Device device(&target);
    selectPen(device, 1, 255, 255, 255);
    selectBrush(device, 255, 255, 255);
    drawFilledFrame(device, 0, 0, seasonGraphWidth, legendHeight);
    selectFont(device, 2, true, 0, 0, 0, 0, 0, 0);
    // Counts only the curves that are on, so those left out leave no gap in the legend.
    int shown = 0;
    for (const auto& entry : legendEntries) {
        const SeasonCurve& curve = state.curves[entry.curve];
        if (!curve.on) continue;
        // Six entries to a row, 120 pixels apart, and rows 22 pixels apart. The eighth one shown
        // (shown = 7) falls in the second row at x = 10 + 1 * 120 = 130 and y = 6 + 22 = 28. The
        // squares of that row end at 42, within the 50 of legendHeight; a third row would start at
        // 50, outside it.
        const int x = 10 + (shown % 6) * 120, y = 6 + (shown / 6) * 22;
        selectPen(device, 1, 0, 0, 0);
        selectBrush(device, curve.red, curve.green, curve.blue);
        drawFilledFrame(device, x, y, x + 14, y + 14);
        // The UI texts are UTF-8 and follow the current language; the band's name is Latin-1 and
        // follows the model chosen in the state.
        const QString name = entry.text ? QString::fromUtf8(uiText(entry.text, currentLanguage()))
                                        : QString::fromLatin1(adaptiveBandName(state.adaptiveBand));
        drawText(device, x + 18, y, name);
        ++shown;
    }
}

// A routine that draws into images only; the layers always hand it one when it draws
// pixels.
std::function<void(QPaintDevice&)> asImage(std::function<void(QImage&)> draw) {
    return [draw](QPaintDevice& target) {
        // The cast is valid only after this test of the device type. Any other device, such as the
        // QPicture of playShapes, is left empty, so a layer made with asImage needs svgPixels to
        // appear in an SVG file.
        if (target.devType() == QInternal::Image) draw(static_cast<QImage&>(target));
    };
}

// Lists the parts of a view in painting order. Several routines keep a reference to the record, so
// it must outlive the returned layers; the inputs, results and states are held as copies. The
// places and sizes here have to agree with exportPictureSize, which sets the canvas without
// looking at the layers.
std::vector<Layer> layersOf(const ViewExport& view, const ProjectRecord& record) {
    switch (view.view) {
        case ExportView::summary: {
            const SummaryPictureInputs inputs = summaryPictureInputs(record, consumptionByUse);
            // Layers are placed in picture coordinates, so the panel's squareTop loses summaryTop
            // here, as the painter's shift does it for the captions.
            const int squares = squareTop - summaryTop;
            return {
                {{0, 0},
                 summaryPictureSize,
                 [inputs](QPaintDevice& target) { drawSummaryLabels(target, inputs); }},
                {{daylightSquareLeft, squares},
                 {squareSize, squareSize},
                 [inputs](QPaintDevice& target) { drawDaylightSquare(target, inputs); }},
                {{noiseSquareLeft, squares},
                 {squareSize, squareSize},
                 [inputs](QPaintDevice& target) { drawNoiseSquare(target, inputs); }},
            };
        }
        case ExportView::detailedData: {
            const DetailedDataLayout layout =
                detailedDataLayout(view.detailedDataSize.width(), view.detailedDataSize.height());
            // Taken once and copied into the five layers, so the panels and the strip show the
            // same set of results.
            const DetailedDataResults results = liveDetailedDataResults();
            std::vector<Layer> layers;
            for (int panel = 0; panel < 4; ++panel)
                layers.push_back({{panelLeft(layout, panel), panelTop(layout, panel)},
                                  {layout.panelWidth, layout.panelHeight},
                                  [&record, results, layout, panel](QPaintDevice& target) {
                                      drawSeasonPanel(target, record, results, layout,
                                                      panelSeasons[panel]);
                                  }});
            layers.push_back({{0, layout.stripTop},
                              {layout.stripWidth, stripHeight},
                              [results, layout](QPaintDevice& target) {
                                  drawConsumptionStrip(target, results, layout);
                              }});
            return layers;
        }
        case ExportView::seasonGraph: {
            // A copy, since the routines run after this function has returned and are not tied to
            // the life of the view.
            const SeasonGraphState state = view.seasonGraph;
            return {
                {{0, 0},
                 {seasonGraphWidth, seasonGraphHeight},
                 [&record, state](QPaintDevice& target) {
                     drawSeasonGraph(target, record, state);
                 }},
                {{0, seasonGraphHeight},
                 {seasonGraphWidth, legendHeight},
                 [state](QPaintDevice& target) { drawSeasonLegend(target, state); }},
            };
        }
        case ExportView::projection:
            // The PNG gets the whole picture from the first routine. The SVG gets the columns as
            // an image and the scales on top of it as shapes and texts, which stay sharp when
            // enlarged.
            return {
                {{0, 0},
                 {projectionWidth, projectionHeight},
                 asImage([&record](QImage& target) { drawCylindricalProjection(target, record); }),
                 [&record](QImage& target) { drawProjectionColumns(target, record); },
                 drawHorizonScales}};
        case ExportView::surroundings:
            return {{{0, 0},
                     {surroundingsMapWidth, surroundingsMapHeight},
                     asImage([&record](QImage& target) { drawSurroundingsMap(target, record); }),
                     [&record](QImage& target) { drawSurroundingsCells(target, record); },
                     drawSurroundingsScale}};
        case ExportView::shape: {
            const ShapePictureInputs inputs = shapePictureInputs(record);
            // The plan is split for the SVG into its panels as an image and the compass as shapes.
            // The elevation has no svgPixels and is recorded as shapes whole.
            return {
                {{0, 0},
                 {shapePlanSize, shapePlanSize},
                 asImage([inputs](QImage& target) { drawShapePlan(target, inputs); }),
                 [inputs](QImage& target) { drawShapePlanPanels(target, inputs); },
                 drawShapeCompass},
                {{elevationLeft, 0},
                 {shapeElevationWidth, shapeElevationHeight},
                 [inputs](QPaintDevice& target) { drawShapeElevation(target, inputs); }},
            };
        }
        case ExportView::skin: {
            const SkinPictureInputs inputs = skinPictureInputs(record);
            return {
                {{0, 0},
                 {skinCircleSize, skinCircleSize},
                 [inputs](QPaintDevice& target) { drawSkinCircle(target, inputs); }},
                {{elevationLeft, 0},
                 {skinElevationWidth, skinElevationHeight},
                 [inputs](QPaintDevice& target) { drawSkinElevation(target, inputs); }},
            };
        }
        case ExportView::interior: {
            const InteriorPictureInputs inputs = interiorPictureInputs(record);
            // The same routine serves as draw and as svgPixels, so the plan is an image in both
            // formats; with no svgShapes nothing is laid over it.
            auto plan = [inputs](QImage& target) { drawInteriorPlan(target, inputs); };
            return {
                {{0, 0}, {interiorPlanSize, interiorPlanSize}, asImage(plan), plan},
                {{elevationLeft, 0},
                 {interiorElevationWidth, interiorElevationHeight},
                 [inputs](QPaintDevice& target) { drawInteriorElevation(target, inputs); }},
            };
        }
    }
    // Reached only with a value outside the enumeration; the picture then stays white.
    return {};
}

// A picture routine draws into the top-left corner of an image as large as buffer 0, as
// it does for its window (the plans use the room beside their corner), and the part it
// drew is copied from there.
QImage drawnLayer(const Layer& layer, const std::function<void(QImage&)>& pixels = nullptr) {
    // A new QImage has undefined contents, hence the white fill before drawing. A layer must not
    // be larger than this buffer, as copy() below fills what lies beyond the image with black.
    QImage scratch(bufferWidth, bufferHeight, QImage::Format_RGB32);
    scratch.fill(Qt::white);
    // Given pixels, they take the place of the layer's full routine, so that what the SVG adds as
    // shapes is not in the image as well.
    if (pixels)
        pixels(scratch);
    else
        layer.draw(scratch);
    return scratch.copy(QRect(QPoint(0, 0), layer.size));
}

// Recorded apart, as each routine paints from its own corner, then played at its place
// within its own area.
void playShapes(QPainter& painter, const Layer& layer,
                const std::function<void(QPaintDevice&)>& draw) {
    // Each routine opens a painter on the device it is given, and a device takes one painter at a
    // time. The recording gives it a device of its own while the SVG's painter stays open.
    QPicture recorded;
    draw(recorded);
    // Saving and restoring keeps this layer's clip from cutting the next one.
    painter.save();
    // Shapes that run over the edge are cut here, as drawnLayer cuts pixels by copying only the
    // layer's area.
    painter.setClipRect(QRect(layer.at, layer.size));
    painter.drawPicture(layer.at, recorded);
    painter.restore();
}

}  // namespace

// Gathers what the detailed data needs beyond the record. Everything comes from the global
// project, its extras and the last consumption worked out, so the caller cannot choose another
// project here. The window's layers and the CSV table both start from this.
DetailedDataResults liveDetailedDataResults() {
    DetailedDataResults results;
    for (int season = 0; season < seasonCount; ++season)
        results.interiorNoise[season] = seasonInteriorNoise(season);
    std::copy(std::begin(consumptionByUse), std::end(consumptionByUse), results.consumption);
    results.energy = energyIndicators(project, projectExtras, consumptionByUse);
    results.comfortStandard = projectExtras.get(comfortStandardRow);
    return results;
}

ViewExport standardViewExport(ExportView view, int season) {
    ViewExport result;
    result.view = view;
    // The colours come from the default table, then every curve is switched on, whatever the table
    // says, so the export shows them all.
    std::copy(defaultCurveTable(), defaultCurveTable() + curveCount, result.seasonGraph.curves);
    for (SeasonCurve& curve : result.seasonGraph.curves)
        curve.on = true;
    // Any season outside the range becomes winter: -1 gives winter, 0 stays spring.
    result.seasonGraph.season = season >= 0 && season < seasonCount ? season : winter;
    result.seasonGraph.view = SeasonGraphView{};
    result.detailedDataSize = detailedDataOpeningSize;
    return result;
}

// The canvas of both picture formats. Where a plan and an elevation stand side by side, the width
// is 204 plus that of the elevation and the height is that of the plan, so an elevation taller
// than the plan would be cut at the bottom.
QSize exportPictureSize(const ViewExport& view) {
    switch (view.view) {
        case ExportView::summary:
            return summaryPictureSize;
        case ExportView::detailedData:
            return view.detailedDataSize;
        case ExportView::seasonGraph:
            return {seasonGraphWidth, seasonGraphHeight + legendHeight};
        case ExportView::projection:
            return {projectionWidth, projectionHeight};
        case ExportView::surroundings:
            return {surroundingsMapWidth, surroundingsMapHeight};
        case ExportView::shape:
            return {elevationLeft + shapeElevationWidth, shapePlanSize};
        case ExportView::skin:
            return {elevationLeft + skinElevationWidth, skinCircleSize};
        case ExportView::interior:
            return {elevationLeft + interiorElevationWidth, interiorPlanSize};
    }
    return {};
}

QImage exportPicture(const ViewExport& view, const ProjectRecord& record) {
    const QSize size = exportPictureSize(view);
    // A size without area would give a null image that cannot be painted on. An unknown view
    // yields the invalid size -1 x -1, which becomes a single white pixel.
    QImage picture(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // The layers are opaque, their white ground included, so the order counts: the summary's first
    // layer covers the whole picture and would wipe out the squares if it came after them.
    for (const Layer& layer : layersOf(view, record))
        painter.drawImage(layer.at, drawnLayer(layer));
    return picture;
}

QByteArray exportSvg(const ViewExport& view, const ProjectRecord& record) {
    const QSize size = exportPictureSize(view);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    // Viewbox and size are equal, so one unit of the drawing is one pixel of the picture and the
    // layers' places hold unchanged.
    generator.setViewBox(QRect(QPoint(0, 0), size));
    // At 96 dots per inch a picture pixel is as large as a CSS pixel, so a browser shows the file
    // at its size in the PNG.
    generator.setResolution(96);
    generator.setTitle(
        QStringLiteral("Zenthara: %1").arg(QLatin1String(exportViewName(view.view))));
    {
        // The generator writes the document out when its painter ends, so the painter has a block
        // of its own: bytes is complete only after it.
        QPainter painter(&generator);
        // An SVG has no ground of its own; without this the picture would be transparent between
        // the layers.
        painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
        for (const Layer& layer : layersOf(view, record)) {
            if (!layer.svgPixels) {
                playShapes(painter, layer, layer.draw);
                continue;
            }
            // The image goes in first because it is opaque and would hide shapes played before it.
            painter.drawImage(layer.at, drawnLayer(layer, layer.svgPixels));
            if (layer.svgShapes) playShapes(painter, layer, layer.svgShapes);
        }
    }
    return bytes;
}

namespace {

// Indexed by the season's number, so the order must follow it. The tables below list winter first
// by means of their own lists of seasons.
const char* const seasonNames[seasonCount] = {"spring", "summer", "autumn", "winter"};
const char* const energyUseNames[consumptionUseCount] = {"heating",   "cooling", "lighting",
                                                         "hot_water", "cooking", "others"};
// In the same order as energyUseNames; both are indexed by the number of the use.
const char* const useColumns[consumptionUseCount] = {
    "heating_kWh_m3_year",   "cooling_kWh_m3_year", "lighting_kWh_m3_year",
    "hot_water_kWh_m3_year", "cooking_kWh_m3_year", "others_kWh_m3_year"};

// Builds a single wide row. Each column is added together with its cell, so the two lists cannot
// drift apart: four seasons with two values, the six uses, the total and three last values make 8
// + 6 + 1 + 3 = 18 columns.
CsvTable summaryTable(const ProjectRecord& record) {
    const SummaryPictureInputs inputs = summaryPictureInputs(record, consumptionByUse);
    CsvTable table;
    std::vector<std::string> row;
    constexpr int winterFirst[4] = {winter, spring, summer, autumn};
    for (int season : winterFirst) {
        table.columns.push_back(std::string("sensation_temp_") + seasonNames[season] + "_degC");
        row.push_back(csvFloat(inputs.sensationTempMean[season]));
        table.columns.push_back(std::string("comfort_reference_") + seasonNames[season] + "_degC");
        row.push_back(csvFloat(comfortReferenceTemperature(season)));
    }
    for (int use = 0; use < consumptionUseCount; ++use) {
        table.columns.push_back(useColumns[use]);
        row.push_back(csvFloat(inputs.consumption[use]));
    }
    table.columns.push_back("total_kWh_m3_year");
    row.push_back(csvFloat(inputs.totalConsumption));
    table.columns.insert(table.columns.end(),
                         {"interior_daylight", "interior_noise_dB", "exterior_noise_dB"});
    // The order has to repeat that of the three column names just added, as nothing else ties them
    // together.
    row.insert(row.end(), {csvFloat(inputs.interiorDaylight), csvFloat(inputs.interiorNoiseLevel),
                           csvFloat(inputs.exteriorNoise)});
    table.addRow(std::move(row));
    return table;
}

// The column of each value of a season panel, by the anchor that names it.
constexpr struct {
    const char* anchor;
    const char* column;
} panelColumns[] = {
    {"T", "exterior_temp_degC"},
    {"R", "radiation_W_m2"},
    {"W_speed", "wind_speed_m_s"},
    {"E", "daylight_lux"},
    {"sequence", "sequence"},
    {"dT", "exterior_swing_K"},
    {"Hrel", "humidity_pct"},
    {"dV", "wind_direction_deg"},
    {"L", "exterior_noise_dB"},
    {"Gtit", "Gtit_W_K_m3"},
    {"Gtd_d", "Gtd_day_W_K_m3"},
    {"Gtd_n", "Gtd_night_W_K_m3"},
    {"Gv", "Gv_W_K_m3"},
    {"D", "gain_level_W_m3"},
    {"fsd", "fsd"},
    {"fsi", "fsi"},
    {"fln", "fln"},
    {"Mi", "Mi_kJ_K_m3"},
    {"Mp", "Mp_kJ_K_m3"},
    {"Ti", "Ti_degC"},
    {"dTi", "dTi_K"},
    {"Eln", "Eln_lux"},
    {"Li", "Li_dB"},
    {"Adaptive_comfort", "category_II_pct"},
};

// The comparison goes through string_view because two plain char pointers would be compared by
// address. An anchor missing from the list becomes the column's name itself, so a new panel value
// still gets a column.
std::string panelColumn(const char* anchor) {
    for (const auto& entry : panelColumns)
        if (std::string_view(entry.anchor) == anchor) return entry.column;
    return anchor;
}

// The table "energy and emissions" under the panels: a row "energy" per use and one for
// the totals, in columns of their own, the numbers unrounded (the window rounds them).
void appendEnergyRows(CsvTable& table, const EnergyIndicators& energy) {
    // The width of the table so far: the new rows leave this many cells blank, apart from the
    // first, so the table must already have a column.
    const std::size_t before = table.columns.size();
    table.columns.insert(table.columns.end(),
                         {"use", "carrier", "delivered_kWh_year", "delivered_kWh_m2_year",
                          "primary_total_kWh_year", "primary_total_kWh_m2_year",
                          "primary_non_renewable_kWh_year", "primary_non_renewable_kWh_m2_year",
                          "co2_kg_year", "co2_kg_m2_year", "cost_EUR_year", "cost_EUR_m2_year"});
    // The rows already there get empty cells under the new columns, so all rows have the same
    // width.
    for (std::vector<std::string>& row : table.rows)
        row.resize(table.columns.size());
    const double area = energy.floorArea.area;
    // Without a floor area the value per square metre is written as 0 instead of a division by
    // zero. With 300 kWh and 60 m2 the two cells read 300 and 5.
    const auto perArea = [area](double value) { return area > 0 ? value / area : 0.0; };
    for (int row = 0; row < energyTableRows; ++row) {
        // The row after the last use holds the totals. The arrays by use are read only in the
        // other rows, as this number lies past their uses.
        const bool total = row == consumptionUseCount;
        // Each value fills two columns, the yearly one and the one per square metre, so this order
        // must match the pairs of names above. Five values give 10 cells, which with use and
        // carrier make the 12 new columns.
        const double values[] = {
            total ? energy.delivered : energy.deliveredByUse[row],
            total ? energy.primaryTotal : energy.primaryTotalByUse[row],
            total ? energy.primaryNonRenewable : energy.primaryNonRenewableByUse[row],
            total ? energy.co2 : energy.co2ByUse[row], total ? energy.cost : energy.costByUse[row]};
        std::vector<std::string> cells(before);
        cells[0] = "energy";
        cells.push_back(total ? "total" : energyUseNames[row]);
        cells.push_back(total ? std::string() : carrierNames[energy.carrierOfUse[row]][0]);
        for (double value : values) {
            cells.push_back(csvNumber(value));
            cells.push_back(csvNumber(perArea(value)));
        }
        table.addRow(std::move(cells));
    }
}

// A row per panel (winter, spring, summer, autumn) and a last one, "year", with the
// consumption strip; each row leaves the other's columns empty.
CsvTable detailedDataTable(const ProjectRecord& record) {
    const DetailedDataResults results = liveDetailedDataResults();
    CsvTable table;
    table.columns.push_back("season");
    // The winter panel sets the columns for all seasons, so every season must give the same values
    // in the same order, or cells would slide under the wrong names.
    const std::size_t panelValues = seasonPanelValues(record, results, winter).size();
    for (const PanelValue& value : seasonPanelValues(record, results, winter))
        table.columns.push_back(panelColumn(value.anchor));
    table.columns.insert(table.columns.end(), std::begin(useColumns), std::end(useColumns));
    for (int season : panelSeasons) {
        std::vector<std::string> row{seasonNames[season]};
        // The sequence is kept as its text; the other values are written as numbers.
        for (const PanelValue& value : seasonPanelValues(record, results, season))
            row.push_back(value.anchor == std::string_view("sequence") ? value.text
                                                                       : csvFloat(value.value));
        row.resize(row.size() + consumptionUseCount);
        table.addRow(std::move(row));
    }
    std::vector<std::string> year{"year"};
    // Skips the season's column and the panel values. With 20 panel values the year row has 21
    // cells before the first use, exactly where the season rows have their empty ones begin.
    year.resize(1 + panelValues);
    for (float value : results.consumption)
        year.push_back(csvFloat(value));
    table.addRow(std::move(year));
    // Comes last, since it measures the width of the finished table and then widens every row.
    appendEnergyRows(table, results.energy);
    return table;
}

// A row per column of the projection, degrees of azimuth from north: the two sun paths it
// plots where the sun is up, and the heights of the three kinds of surroundings.
CsvTable projectionTable(const ProjectRecord& record) {
    CsvTable table;
    table.columns = {"azimuth_deg",      "summer_sun_altitude_deg", "winter_sun_altitude_deg",
                     "solid_height_deg", "evergreen_height_deg",    "deciduous_height_deg"};
    // An empty cell means no sun, which a 0 would confuse with the sun on the horizon. The first
    // step counts as day and the last does not: with steps 60 and 300, rows 60 to 299 can have an
    // altitude and row 300 is empty. A negative altitude within the day is left empty too.
    auto sun = [&record](int season, int j) -> std::string {
        const float altitude = record.solarAltitude[season][j];
        const bool day = j >= record.firstDayStep[season] && j < record.lastDayStep[season];
        return day && altitude >= 0.0f ? csvFloat(altitude) : std::string();
    };
    for (int j = 0; j < 360; ++j)
        table.addRow({std::to_string(j), sun(summer, j), sun(winter, j),
                      csvFloat(record.horizonSolid[j]), csvFloat(record.horizonEvergreen[j]),
                      csvFloat(record.horizonDeciduous[j])});
    return table;
}

// A row per painted cell of the surroundings grid.
CsvTable surroundingsTable(const ProjectRecord& record) {
    static constexpr const char* materials[4] = {"solid", "evergreen", "deciduous", "water"};
    CsvTable table;
    table.columns = {"column", "row", "distance_m", "material", "height_m", "ground_m"};
    for (int x = 0; x < surroundingsColumns; ++x)
        for (int y = 0; y < surroundingsRows; ++y) {
            const int type = record.surroundingsType[x][y];
            // Types 0 to 3 index the materials above; any other value marks a cell without a row
            // in the table.
            if (type < 0 || type > 3) continue;
            // The distance is measured from the centre of the painting: a cell three columns to
            // its right in the same row gives mapDistance(6, 0).
            table.addRow({std::to_string(x), std::to_string(y),
                          // Two map pixels to a cell.
                          csvFloat(mapDistance(2 * (x - paintCentreX), 2 * (y - paintCentreY))),
                          materials[type], csvFloat(record.surroundingsHeight[x][y]),
                          csvFloat(record.surroundingsGround[x][y])});
        }
    return table;
}

// Names and values come in pairs, so a view with one set of figures cannot get a header and a row
// of different lengths.
CsvTable oneRow(std::vector<std::pair<const char*, double>> values) {
    CsvTable table;
    std::vector<std::string> row;
    for (const auto& [column, value] : values) {
        table.columns.push_back(column);
        row.push_back(csvFloat(value));
    }
    table.addRow(std::move(row));
    return table;
}

}  // namespace

// The table carries the figures behind a picture. Only the season graph also depends on the
// settings in the view; the others take nothing from it but its kind.
CsvTable exportTable(const ViewExport& view, const ProjectRecord& record) {
    switch (view.view) {
        case ExportView::summary:
            return summaryTable(record);
        case ExportView::detailedData:
            return detailedDataTable(record);
        case ExportView::seasonGraph:
            return seasonGraphTable(record, view.seasonGraph);
        case ExportView::projection:
            return projectionTable(record);
        case ExportView::surroundings:
            return surroundingsTable(record);
        case ExportView::shape: {
            const ShapePictureInputs in = shapePictureInputs(record);
            return oneRow({{"compactness", in.compactness},
                           {"porosity", in.porosity},
                           {"lengthening", in.lengthening},
                           {"orientation_deg", in.orientation},
                           {"slenderness", in.slenderness}});
        }
        case ExportView::skin: {
            const SkinPictureInputs in = skinPictureInputs(record);
            // The last two columns are worked out from the others: the rings from the weight, the
            // level from the day and night values.
            return oneRow({{"weight_kg_m2", in.weight},
                           {"k_day_W_m2K", in.kDay},
                           {"k_night_W_m2K", in.kNight},
                           {"transparent_pct", in.transparentPct},
                           {"slenderness", in.slenderness},
                           {"weight_rings", skinWeightRings(in.weight)},
                           {"u_value_level", skinUValueLevel(in.kDay, in.kNight)}});
        }
        case ExportView::interior: {
            const InteriorPictureInputs in = interiorPictureInputs(record);
            return oneRow({{"reflectance", in.reflectance},
                           {"weight_kg_m2", in.weight},
                           {"skin_weight_kg_m2", in.skinWeight},
                           {"horizontal_divisions", in.hDivisions},
                           {"horizontal_connections", in.hConnections},
                           {"vertical_divisions", in.vDivisions},
                           {"vertical_connections", in.vConnections},
                           {"slenderness", in.slenderness}});
        }
    }
    return {};
}

ExportFormat exportFormatOf(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    // A slash after the last dot means that the dot belongs to a folder: "out.d/plan" has no
    // ending and is unknown, while "out.d/plan.svg" is SVG.
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos)
        return ExportFormat::unknown;
    std::string extension = path.substr(dot + 1);
    // Makes "PLAN.PNG" the same as "plan.png". The cast to unsigned char is needed because tolower
    // is undefined for negative values, which bytes of UTF-8 can be where char is signed.
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == "png") return ExportFormat::png;
    if (extension == "svg") return ExportFormat::svg;
    if (extension == "csv") return ExportFormat::csv;
    return ExportFormat::unknown;
}

bool writeViewExport(const std::string& path, const ViewExport& view, const ProjectRecord& record,
                     std::string* error) {
    switch (exportFormatOf(path)) {
        case ExportFormat::csv:
            return writeCsvFile(path, exportTable(view, record), error);
        case ExportFormat::svg: {
            // The whole file is made in memory before replaceFile is called, so drawing is
            // finished by the time the path is touched.
            const QByteArray svg = exportSvg(view, record);
            return replaceFile(path, std::string_view(svg.constData(), svg.size()), error);
        }
        case ExportFormat::png: {
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            // A failed encoding returns here, before replaceFile, and leaves a file already at the
            // path as it was.
            if (!exportPicture(view, record).save(&buffer, "PNG")) {
                if (error) *error = "the picture could not be made into a PNG file";
                return false;
            }
            // The length is passed along because PNG data contains zero bytes, at which a plain C
            // string would end.
            return replaceFile(path, std::string_view(png.constData(), png.size()), error);
        }
        case ExportFormat::unknown:
            break;
    }
    // Only an unknown ending gets here; nothing has been drawn or written by then.
    if (error) *error = "the file " + path + " ends neither in .png, .svg nor .csv";
    return false;
}
