// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/view_export.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QXmlStreamReader>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "calc/energy_indicators.h"
#include "calc/energy_needs.h"
#include "calc/energy_table.h"
#include "project/extra_values.h"
#include "project/project_file.h"
#include "project/project_record.h"
#include "shell/graphics.h"
#include "shell/ui_text.h"
#include "views/season_graph_picture.h"
#include "views/season_series_table.h"

namespace {

// Compares what a view exports as a table, a picture, SVG text or a file with the same data
// obtained directly from the calculation and drawing code. The fixture loads the project DEFAULT
// in English; the tests then build a view with standardViewExport and hand it, with the global
// project, to the export functions. Expected numbers come from the series table or the energy
// indicators and expected pixels from drawing into offscreen buffer 0, so a test fails when the
// two routes part. The project, its extra values, the language and that buffer are globals, so a
// test must set them before it exports.
class ViewExportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The texts expected further down, such as "day 14" and "Heating", and the carrier names
        // taken at index 0 are the English ones.
        Language = languageEnglish;
        std::string error;
        // A fatal failure in SetUp makes GoogleTest skip the test's body, so no test goes on to
        // export a project that did not load.
        ASSERT_TRUE(loadProject(ZENTHARA_SOURCE_DIR "/data/DEFAULT", "DEFAULT", &error)) << error;
    }
};

// Column name -> the column's fields, row by row.
std::map<std::string, std::vector<std::string>> columnsOf(const CsvTable& table) {
    // A name enters the map with its first field, so a table without rows gives an empty map and
    // count(name) is 0 even for a column it declares.
    std::map<std::string, std::vector<std::string>> columns;
    for (const std::vector<std::string>& row : table.rows) {
        // A row of the wrong length is reported but does not stop the conversion; the loop below
        // is bounded by both lengths. With 5 columns and a row of 3 fields, the first three
        // columns get a field and the last two stay one shorter.
        EXPECT_EQ(row.size(), table.columns.size());
        for (std::size_t i = 0; i < row.size() && i < table.columns.size(); ++i)
            columns[table.columns[i]].push_back(row[i]);
    }
    return columns;
}

// The season graph's table holds, for each curve it draws, the very numbers the series
// table (the command line's series command) writes, each read back as the same float; a
// curve switched off has no column.
TEST_F(ViewExportTest, SeasonGraphTableHoldsTheSeriesItPlots) {
    for (int season : {spring, winter}) {
        // The view is built anew for each season, since the end of the loop body switches curves
        // off in it.
        ViewExport view = standardViewExport(ExportView::seasonGraph, season);
        const auto graph = columnsOf(exportTable(view, project));
        const auto series = columnsOf(seasonSeriesTable(project, season));
        for (const char* name :
             {"sample", "hour", "exterior_temp_degC", "skin_temp_degC", "interior_temp_degC",
              "sensation_temp_degC", "indirect_gain_W_m3", "direct_gain_W_m3", "internal_gain_W_m3",
              "transmission_W_K_m3", "ventilation_W_K_m3"}) {
            // This stops the test before at() would throw for a missing column; the length check
            // after it guards the indexing by sample.
            ASSERT_TRUE(graph.count(name)) << name;
            ASSERT_EQ(graph.at(name).size(), std::size_t(seriesLength)) << name;
            // The fields are compared as floats and not as text, so the two tables may write a
            // different number of digits: "18.5" and "18.50" agree, while a digit lost that
            // changes the float does not pass.
            for (int i = 0; i < seriesLength; ++i)
                ASSERT_EQ(std::stof(graph.at(name)[i]), std::stof(series.at(name)[i]))
                    << name << " season " << season << " sample " << i << ": " << graph.at(name)[i]
                    << " against " << series.at(name)[i];
        }
        EXPECT_FALSE(graph.count("radiation_W_m2")) << "the graph draws no radiation curve";
        // The fixed band of the season: its reference temperature (20 degC) +- 2.
        EXPECT_EQ(graph.at("comfort_low_degC").front(), "18");
        EXPECT_EQ(graph.at("comfort_high_degC").back(), "22");

        // Curve 1 is the skin temperature, as the check below shows. The interior temperature
        // stays on as a control: a table that lost all its columns would pass the two negative
        // checks but not that one.
        view.seasonGraph.curves[1].on = false;
        view.seasonGraph.curves[adaptiveBandCurve].on = false;
        const auto fewer = columnsOf(exportTable(view, project));
        EXPECT_FALSE(fewer.count("skin_temp_degC"));
        EXPECT_FALSE(fewer.count("adaptive_low_degC"));
        EXPECT_TRUE(fewer.count("interior_temp_degC"));
    }
}

// The detailed data's table "energy and emissions" is exported too: a row per use with its
// carrier and the indicators the calculation gives, and a row of totals.
TEST_F(ViewExportTest, DetailedDataTableHoldsTheEnergyAndEmissions) {
    const CsvTable table =
        exportTable(standardViewExport(ExportView::detailedData, winter), project);
    // The expected figures are worked out from the same globals that the export reads, so nothing
    // may change the project or its extra values between the two calls.
    const EnergyIndicators energy = energyIndicators(project, projectExtras, consumptionByUse);
    // Finds a column's index by its name, so columns may be added or reordered without touching
    // the checks below.
    const auto column = [&table](const char* name) {
        const auto at = std::find(table.columns.begin(), table.columns.end(), name);
        EXPECT_NE(at, table.columns.end()) << name;
        return static_cast<std::size_t>(at - table.columns.begin());
    };
    // The view's table mixes several kinds of row, told apart by their first field. The pointers
    // stay valid because the table is const and lives to the end of the test.
    std::vector<const std::vector<std::string>*> rows;
    for (const std::vector<std::string>& row : table.rows)
        if (row[0] == "energy") rows.push_back(&row);
    // One row per use plus the totals. This is fatal because the loop below indexes the rows by
    // use.
    ASSERT_EQ(rows.size(), std::size_t(consumptionUseCount + 1));
    // The loop runs one step past the last use to reach the row of totals. The conditional
    // expressions evaluate just the branch they choose, so the arrays per use are not read at that
    // extra index.
    for (int use = 0; use <= consumptionUseCount; ++use) {
        const bool total = use == consumptionUseCount;
        const std::vector<std::string>& row = *rows[use];
        // The totals add up several carriers, so their carrier field is empty.
        EXPECT_EQ(row[column("carrier")], total ? "" : carrierNames[energy.carrierOfUse[use]][0]);
        // The expected number goes through csvNumber and back, which gives it the same rounding as
        // the exported field; the unrounded double could differ from the text in its last digits.
        EXPECT_DOUBLE_EQ(
            std::stod(row[column("delivered_kWh_year")]),
            std::stod(csvNumber(total ? energy.delivered : energy.deliveredByUse[use])))
            << row[column("use")];
        EXPECT_DOUBLE_EQ(std::stod(row[column("co2_kg_year")]),
                         std::stod(csvNumber(total ? energy.co2 : energy.co2ByUse[use])))
            << row[column("use")];
    }
    EXPECT_EQ((*rows.back())[column("use")], "total");
    EXPECT_DOUBLE_EQ(std::stod((*rows.back())[column("delivered_kWh_m2_year")]),
                     std::stod(csvNumber(energy.perFloorArea.delivered)));
}

// The PNG is the window's picture pixel for pixel: the season graph as drawSeasonGraph
// draws it into buffer 0.
TEST_F(ViewExportTest, PictureIsWhatTheWindowDraws) {
    const ViewExport view = standardViewExport(ExportView::seasonGraph, summer);
    const QImage picture = exportPicture(view, project);
    // Comparing the sizes first keeps a picture of the wrong size from showing up as a puzzling
    // pixel difference.
    ASSERT_EQ(picture.size(), exportPictureSize(view));
    QImage& buffer = offscreenBuffer(0);
    // Buffer 0 is shared with other drawing code, so it is cleared first: pixels the graph leaves
    // untouched are then white and not the remains of an earlier picture.
    buffer.fill(Qt::white);
    drawSeasonGraph(buffer, project, view.seasonGraph);
    // QImage compares sizes as well as pixels, so both images are cut to the graph's rectangle
    // before they are compared.
    EXPECT_EQ(picture.copy(0, 0, seasonGraphWidth, seasonGraphHeight),
              buffer.copy(0, 0, seasonGraphWidth, seasonGraphHeight));
}

// Every view gives an SVG document that is well-formed XML, of the picture's size, with
// its texts as text.
TEST_F(ViewExportTest, SvgIsValidXmlAndHoldsThePicturesText) {
    // A view may appear more than once to look for several texts, as the season graph does; its
    // SVG is then produced again for each row.
    const struct {
        ExportView view;
        const char* text;  // a text the picture writes; none for pictures without one
    } cases[] = {
        {ExportView::seasonGraph, "day 14"},
        {ExportView::seasonGraph, "external temp."},
        {ExportView::summary, "Heating"},
        {ExportView::detailedData, "Gtit:"},
        {ExportView::shape, "N"},
        {ExportView::projection, "90° E"},
        {ExportView::surroundings, "100 m"},
        {ExportView::skin, nullptr},
        {ExportView::interior, nullptr},
    };
    for (const auto& c : cases) {
        const QByteArray svg = exportSvg(standardViewExport(c.view, winter), project);
        QXmlStreamReader xml(svg);
        QStringList texts;
        QString width;
        // The reader also reports its end after an error, so malformed XML ends this loop instead
        // of hanging it, and hasError() then tells the two endings apart.
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("svg"))
                width = xml.attributes().value(QLatin1String("viewBox")).toString();
            // readElementText takes everything up to the closing tag and raises an error if it
            // meets a child element, so a text split into nested elements fails the test. Trimming
            // makes blanks around the text irrelevant.
            if (xml.isStartElement() && xml.name() == QLatin1String("text"))
                texts << xml.readElementText().trimmed();
        }
        const char* name = exportViewName(c.view);
        EXPECT_FALSE(xml.hasError()) << name << ": " << xml.errorString().toStdString();
        // Despite its name, width holds the whole viewBox: a picture of 640 by 480 would need "0 0
        // 640 480".
        const QSize size = exportPictureSize(standardViewExport(c.view, winter));
        EXPECT_EQ(width, QStringLiteral("0 0 %1 %2").arg(size.width()).arg(size.height())) << name;
        if (c.text) {
            // The list is searched for a whole entry, so "N" must be a text of its own and not a
            // letter inside another one. The UTF-8 conversion matters for the degree sign in "90°
            // E".
            EXPECT_TRUE(texts.contains(QString::fromUtf8(c.text))) << name << " " << c.text;
        }
    }
}

// Each view's table has a named column for every field, and the files are what the
// extension says; a path with another extension writes nothing.
TEST_F(ViewExportTest, FilesFollowTheirExtension) {
    // The process number keeps test programs running at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zenthara-export-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    for (const ExportViewName& entry : exportViewNames) {
        const ViewExport view = standardViewExport(entry.view, winter);
        const CsvTable table = exportTable(view, project);
        EXPECT_FALSE(table.columns.empty()) << entry.name;
        for (const std::vector<std::string>& row : table.rows)
            EXPECT_EQ(row.size(), table.columns.size()) << entry.name;
        // The capitals in ".SVG" check that the extension is recognised whatever its case.
        for (const char* extension : {".png", ".SVG", ".csv"}) {
            const std::filesystem::path file = folder / (std::string(entry.name) + extension);
            std::string error;
            ASSERT_TRUE(writeViewExport(file.string(), view, project, &error)) << error;
            std::ifstream in(file, std::ios::binary);
            // The empty braces make the end-of-stream iterator, so the whole file is read; binary
            // mode keeps its bytes unchanged for the comparison with the CSV text.
            const std::string bytes((std::istreambuf_iterator<char>(in)), {});
            // The first letter after the dot tells the three extensions apart: 'p', 'S', and
            // otherwise the table.
            if (extension[1] == 'p') {
                // A PNG file starts with one non-text byte followed by these three letters.
                EXPECT_EQ(bytes.substr(1, 3), "PNG") << file;
            } else if (extension[1] == 'S') {
                EXPECT_NE(bytes.find("<svg"), std::string::npos) << file;
            } else {
                EXPECT_EQ(bytes, csvText(table)) << file;
            }
        }
    }
    std::string error;
    EXPECT_FALSE(writeViewExport((folder / "summary.jpg").string(),
                                 standardViewExport(ExportView::summary, winter), project, &error));
    // The message has to name an extension that would have worked, and the refusal must not leave
    // an empty file behind.
    EXPECT_NE(error.find(".csv"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(folder / "summary.jpg"));
    std::filesystem::remove_all(folder);
}

}  // namespace
