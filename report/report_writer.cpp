// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/report_writer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QPainter>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>

#include "building/interior_picture.h"
#include "building/shape_elevation.h"
#include "building/shape_picture.h"
#include "building/skin_picture.h"
#include "climate/map_view.h"
#include "climate/map_view_picture.h"
#include "project/file_replacement.h"
#include "project/project_record.h"
#include "report/html_report.h"
#include "report/view_capture.h"
#include "shell/graphics.h"
#include "shell/ui_text.h"
#include "surroundings/cylindrical_projection_picture.h"
#include "surroundings/surroundings_map_picture.h"
#include "surroundings/surroundings_painting.h"
#include "views/season_graph_picture.h"
#include "views/season_graph_state.h"

namespace {

// The season pictures are as wide as the legend table under them; the graph itself is
// narrower, and the rest of its width shows the page's white.
constexpr int seasonPictureWidth = 747;

// A season graph with every curve on in the curve table's first colours, at the zoom and
// offsets the season graph's view holds, whatever curves the season graph window shows.
void drawSeasonPicture(QImage& target, const ProjectRecord& record, int season) {
    SeasonGraphState state;
    std::copy(defaultCurveTable(), defaultCurveTable() + curveCount, state.curves);
    for (SeasonCurve& curve : state.curves)
        curve.on = true;
    state.season = season;
    state.view = seasonGraphView;
    drawSeasonGraph(target, record, state);
    QPainter painter(&target);
    painter.fillRect(seasonGraphWidth, 0, seasonPictureWidth - seasonGraphWidth, seasonGraphHeight,
                     Qt::white);
}

struct ReportPicture {
    const char* fileName;
    int width, height;
    void (*draw)(QImage& target, ProjectRecord& record);
};

// The thirteen pictures in the order the report writes them, each drawn with the report's
// own view: the whole location map, the projection whether or not the surroundings window
// shows it. The shape elevation first pulls a stored slenderness into the range it is
// drawn in, as the shape window does.
constexpr ReportPicture pictures[] = {
    {"location.jpg", mapPanelSize, mapPanelSize,
     [](QImage& target, ProjectRecord& record) { drawMapView(target, wholeMapView(), record); }},
    {"environment.jpg", surroundingsMapWidth, surroundingsMapHeight,
     [](QImage& target, ProjectRecord& record) { drawSurroundingsMap(target, record); }},
    {"projection.jpg", projectionWidth, projectionHeight,
     [](QImage& target, ProjectRecord& record) { drawCylindricalProjection(target, record); }},
    {"shapeshape.jpg", shapePlanSize, shapePlanSize,
     [](QImage& target, ProjectRecord& record) {
         drawShapePlan(target, shapePictureInputs(record));
     }},
    {"shapeslenderness.jpg", shapeElevationWidth, shapeElevationHeight,
     [](QImage& target, ProjectRecord& record) {
         clampStoredSlenderness(record);
         drawShapeElevation(target, shapePictureInputs(record));
     }},
    {"skincircle.jpg", skinCircleSize, skinCircleSize,
     [](QImage& target, ProjectRecord& record) {
         drawSkinCircle(target, skinPictureInputs(record));
     }},
    {"skinbox.jpg", skinElevationWidth, skinElevationHeight,
     [](QImage& target, ProjectRecord& record) {
         drawSkinElevation(target, skinPictureInputs(record));
     }},
    {"interiorh.jpg", interiorPlanSize, interiorPlanSize,
     [](QImage& target, ProjectRecord& record) {
         drawInteriorPlan(target, interiorPictureInputs(record));
     }},
    {"interiorv.jpg", interiorElevationWidth, interiorElevationHeight,
     [](QImage& target, ProjectRecord& record) {
         drawInteriorElevation(target, interiorPictureInputs(record));
     }},
    {"winter.jpg", seasonPictureWidth, seasonGraphHeight,
     [](QImage& target, ProjectRecord& record) { drawSeasonPicture(target, record, winter); }},
    {"spring.jpg", seasonPictureWidth, seasonGraphHeight,
     [](QImage& target, ProjectRecord& record) { drawSeasonPicture(target, record, spring); }},
    {"summer.jpg", seasonPictureWidth, seasonGraphHeight,
     [](QImage& target, ProjectRecord& record) { drawSeasonPicture(target, record, summer); }},
    {"autumn.jpg", seasonPictureWidth, seasonGraphHeight,
     [](QImage& target, ProjectRecord& record) { drawSeasonPicture(target, record, autumn); }},
};

}  // namespace

int reportPictureCount() {
    return static_cast<int>(std::size(pictures));
}

const char* reportPictureName(int index) {
    return index >= 0 && index < reportPictureCount() ? pictures[index].fileName : nullptr;
}

void reportPictureSize(int index, int* width, int* height) {
    const bool valid = index >= 0 && index < reportPictureCount();
    *width = valid ? pictures[index].width : 0;
    *height = valid ? pictures[index].height : 0;
}

void drawReportPicture(int index, QImage& target, ProjectRecord& record) {
    if (index >= 0 && index < reportPictureCount() && !target.isNull())
        pictures[index].draw(target, record);
}

namespace {

// The picture folder, made when it is not there. One that is there is used only when it
// is a folder itself: a link there would send the pictures to wherever it leads.
bool preparePictureFolder(const std::string& pictureFolder, bool* created, std::string* error) {
    *created = false;
    struct stat status;
    if (lstat(pictureFolder.c_str(), &status) == 0) {
        if (S_ISLNK(status.st_mode)) {
            if (error)
                *error = "the picture folder " + pictureFolder +
                         " is a symbolic link; the report is not written through it";
            return false;
        }
        if (!S_ISDIR(status.st_mode)) {
            if (error) *error = "the picture folder " + pictureFolder + " is not a folder";
            return false;
        }
        // Pictures of a report killed half-way into this folder.
        removeAbandonedTemporaries(pictureFolder);
        return true;
    }
    if (mkdir(pictureFolder.c_str(), 0777) != 0) {
        if (error)
            *error =
                "cannot create the picture folder " + pictureFolder + ": " + std::strerror(errno);
        return false;
    }
    *created = true;
    return true;
}

}  // namespace

bool writeReport(const std::string& path, const std::string& folder, const std::string& fileName,
                 std::string* error) {
    if (offscreenBuffer(0).isNull()) {
        if (error) *error = "there is no picture buffer to draw the report's pictures in";
        return false;
    }
    const std::string pictureFolder = folder + fileName + ".graphs";
    bool created = false;
    if (!preparePictureFolder(pictureFolder, &created, error)) return false;

    bool written = true;
    // Each picture passes through buffer 0 in turn.
    QImage& buffer = offscreenBuffer(0);
    for (const ReportPicture& picture : pictures) {
        picture.draw(buffer, project);
        if (!saveViewAsJpeg(buffer, picture.width, picture.height,
                            pictureFolder + "/" + picture.fileName, error)) {
            written = false;
            break;
        }
    }
    // After a report the season graph's curves are back at their first state, as they
    // have always been; an open season graph shows them at its next redraw.
    resetCurveTable();
    if (written) {
        removeAbandonedTemporaries(folderOfPath(path));
        written = writeReportHtml(path, reportPictureLink(fileName), currentLanguage(), error);
    }
    if (!written && created) {
        // A report that failed leaves no folder of its own behind.
        for (const ReportPicture& picture : pictures)
            unlink((pictureFolder + "/" + picture.fileName).c_str());
        rmdir(pictureFolder.c_str());
    }
    return written;
}
