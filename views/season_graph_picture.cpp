// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/season_graph_picture.h"

#include <QBrush>
#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cmath>

#include "calc/adaptive_comfort.h"
#include "calc/comfort.h"
#include "project/project_record.h"
#include "shell/graphics.h"
#include "shell/ui_text.h"
#include "views/season_graph_state.h"

namespace {

constexpr const char* dayLabels[3] = {"day %d", "dia %d", "día %d"};
constexpr int gridGrey = 160;
constexpr int background = 200;

// The squares of the legend: the curve whose colour each shows, and its place.
constexpr struct {
    int curve, x, y;
} legendSquares[curveCount] = {
    {0, 5, 14},    {1, 135, 14},  {2, 265, 14},  {3, 395, 14},  {9, 525, 14}, {6, 5, 555},
    {8, 135, 555}, {5, 265, 555}, {4, 395, 555}, {7, 525, 555}, {10, 5, 579},
};

const float* curveSeries(const ProjectRecord& p, int curve, int s) {
    switch (curve) {
        case 0:
            return p.exteriorTempSeries[s];
        case 1:
            return p.skinTempSeries[s];
        case 2:
            return p.interiorTempSeries[s];
        case 3:
            return p.sensationTempSeries[s];
        case 4:
            return p.indirectGainSeries[s];
        case 5:
            return p.directGainSeries[s];
        case 6:
            return p.internalGainSeries[s];
        case 7:
            return p.transmissionSeries[s];
        case 8:
            return p.seasonVentilation[s].ventilationSeries;
        default:
            return nullptr;
    }
}

QColor curveColour(const SeasonGraphState& state, int curve) {
    const SeasonCurve& c = state.curves[curve];
    return QColor(c.red, c.green, c.blue);
}

// Tick length of a sample: 15 at midnight, 5 at a full hour, 1 at a half hour.
int timeTick(int f) {
    if (f % samplesPerDay == 0) return 15;
    return f % 2 == 0 ? 5 : 1;
}

// Tick length of a value: 15 at a multiple of 10, 10 at another multiple of 5, else 5.
int valueTick(int v) {
    if (v % 10 == 0) return 15;
    return v % 5 == 0 ? 10 : 5;
}

// A scale's number, right-aligned to the end of the longest value tick and centred on
// its row.
void drawScaleNumber(Device& device, int y, int value) {
    const QString text = QString::number(value);
    const QFontMetrics metrics(device.painter.font());
    drawText(device, graphLeft - 16 - metrics.horizontalAdvance(text), y - metrics.height() / 2,
             text);
}

// The name and unit of a scale, written upwards along the picture's left edge and centred
// on the graph it belongs to.
void drawScaleTitle(Device& device, int top, int height, const QString& title) {
    selectFont(device, 3, true, 0, 0, 0, 0, 0, 0);
    QPainter& painter = device.painter;
    const QFontMetrics metrics(painter.font());
    painter.save();
    painter.setPen(QColor(0, 0, 0));
    painter.translate(1 + metrics.ascent(), top + (height + metrics.horizontalAdvance(title)) / 2);
    painter.rotate(-90);
    painter.drawText(0, 0, title);
    painter.restore();
}

// A bar one unit of a coefficient curve high, in the curve's colour, standing on the lower
// graph's zero line (on its bottom edge when the zero line is scrolled out), with the unit
// beside it: the coefficients have scales of their own.
void drawCoefficientScale(Device& device, QColor colour, int x, int pixels, int zeroRow) {
    const int bottom = lowerTop + lowerHeight - 1;
    const int foot = std::clamp(zeroRow, lowerTop + 1, bottom);
    const int head = std::max(foot - pixels, lowerTop + 1);
    selectPen(device, 1, colour.red(), colour.green(), colour.blue());
    for (int dx = 0; dx < 3; ++dx)
        drawLine(device, x + dx, foot, x + dx, head);
    selectFont(device, 3, true, 0, 0, 0, colour.red(), colour.green(), colour.blue());
    const QString unit = QStringLiteral("1 W/(K·m³)");
    const QFontMetrics metrics(device.painter.font());
    drawText(device, x - 3 - metrics.horizontalAdvance(unit), std::max(head, lowerTop + 2), unit);
}

// The upper graph's whole degrees that can be visible at any zoom and position.
constexpr int lowestDegree = -60, highestDegree = 120;

// The pixel offset of degree t above the upper graph's bottom edge.
int upperOffset(int t, int ku, int upperValue) {
    return static_cast<int>(std::trunc(static_cast<double>(t + 20 + upperValue - 60) * ku));
}

void drawTimeTicks(Device& device, int h, int z, int edge, int direction) {
    selectPen(device, 1, 0, 0, 0);
    for (int f = h; f < h + seriesLength * z; ++f) {
        int x = (f - h) * z;
        if (x < 0 || x >= graphWidth) continue;
        drawLine(device, graphLeft + x, edge, graphLeft + x, edge + direction * timeTick(f));
    }
}

// The adaptive band of each day inside the frame, from the top limit's row to the bottom
// limit's (both included): hatched, so that the fixed band and the grid show through, and
// edged with its limits. A day that is scrolled out, or whose band is no number, is left
// out.
void drawAdaptiveBand(Device& device, const ProjectRecord& record, int s,
                      const SeasonGraphState& state) {
    const SeasonGraphView& view = state.view;
    const SeasonAdaptiveComfort comfort =
        seasonAdaptiveComfort(record.exteriorTempSeries[s], record.sensationTempSeries[s]);
    const double ku = upperScale(view.zoom);
    const double zero = upperTop + upperZeroLine(view.zoom, view.upperValue);
    const SeasonCurve& c = state.curves[adaptiveBandCurve];
    const QBrush shading(QColor(c.red, c.green, c.blue), Qt::BDiagPattern);
    // Within the frame's one-pixel outline.
    const int innerTop = upperTop + 1, innerBottom = upperTop + upperHeight - 1;
    const int innerLeft = graphLeft + 1, innerRight = graphLeft + graphWidth - 1;
    for (int d = 0; d < sequenceDays; ++d) {
        const ComfortBand band = state.adaptiveBand == AdaptiveBand::ashrae55Acceptable80
                                     ? ashrae55Band(comfort.prevailingMean[d], 80)
                                     : en16798Band(comfort.runningMean[d], 2);
        const double upperRow = zero - ku * band.upper, lowerRow = zero - ku * band.lower;
        if (!std::isfinite(upperRow) || !std::isfinite(lowerRow)) continue;
        const int top = static_cast<int>(
            std::clamp(std::ceil(upperRow), double{innerTop}, double{innerBottom}));
        const int end = static_cast<int>(
            std::clamp(std::floor(lowerRow) + 1, double{innerTop}, double{innerBottom}));
        const int left = std::clamp(graphLeft + (d * samplesPerDay - view.offset) * view.zoom,
                                    innerLeft, innerRight);
        const int right = std::clamp(
            graphLeft + ((d + 1) * samplesPerDay - view.offset) * view.zoom, innerLeft, innerRight);
        if (top >= end || left >= right) continue;
        device.painter.fillRect(QRect(left, top, right - left, end - top), shading);
        // Its limits as lines, where they lie within the frame.
        if (top == static_cast<int>(std::ceil(upperRow)))
            device.painter.fillRect(QRect(left, top, right - left, 1), shading.color());
        if (end == static_cast<int>(std::floor(lowerRow)) + 1)
            device.painter.fillRect(QRect(left, end - 1, right - left, 1), shading.color());
    }
}

void drawUpperFrame(Device& device, const ProjectRecord& record, int s,
                    const SeasonGraphState& state) {
    const SeasonGraphView& view = state.view;
    const int h = view.offset, z = view.zoom, ku = upperScale(z);
    const int bottom = upperTop + upperHeight;
    drawTimeTicks(device, h, z, bottom, 1);
    selectFont(device, 2, true, 0, 0, 0, 0, 0, 0);
    const char* dayLabel = localized(dayLabels);
    for (int f = h; f < h + seriesLength * z; ++f) {
        int x = (f - h) * z;
        if (x < 0 || x >= graphWidth || f % samplesPerDay != 0) continue;
        drawText(device, graphLeft + x, 325, QString::asprintf(dayLabel, f / samplesPerDay + 1));
        selectPen(device, 1, gridGrey, gridGrey, gridGrey);
        drawLine(device, graphLeft + x, bottom, graphLeft + x, upperTop);
    }
    for (int t = lowestDegree; t <= highestDegree; ++t) {
        int d = upperOffset(t, ku, view.upperValue);
        if (d < 0 || d >= upperHeight) continue;
        int y = bottom - d;
        if (t % 5 == 0) {
            selectPen(device, 1, gridGrey, gridGrey, gridGrey);
            drawLine(device, graphLeft, y, graphLeft + graphWidth, y);
        }
        selectPen(device, 1, 0, 0, 0);
        drawLine(device, graphLeft, y, graphLeft - valueTick(t), y);
        if (t % 10 == 0) drawScaleNumber(device, y, t);
    }
    drawScaleTitle(device, upperTop, upperHeight, QStringLiteral("T (°C)"));
    int bandTop, bandBottom;
    // The fixed band below, the adaptive one over it: its hatching lets the other show.
    if (state.curves[comfortBandCurve].on &&
        comfortBandRows(s, z, view.upperValue, &bandTop, &bandBottom)) {
        QColor band = curveColour(state, comfortBandCurve);
        selectPen(device, 1, band.red(), band.green(), band.blue());
        for (int y = bandTop; y < bandBottom; ++y)
            drawLine(device, 51, y, 721, y);
    }
    if (state.curves[adaptiveBandCurve].on) drawAdaptiveBand(device, record, s, state);
    selectPen(device, 1, 0, 0, 0);
    drawFrame(device, graphLeft, upperTop, graphLeft + graphWidth, bottom);
}

void drawLowerFrame(Device& device, const SeasonGraphView& view) {
    const int h = view.offset, z = view.zoom, kl = lowerScale(z, 4);
    const int bottom = lowerTop + lowerHeight;
    drawTimeTicks(device, h, z, lowerTop, -1);
    selectPen(device, 1, 0, 0, 0);
    // Every whole value whose offset can fall within the graph at any position.
    for (int v = -lowerHeight; v <= lowerValueLimit + lowerHeight; ++v) {
        int d = static_cast<int>(
            std::trunc(static_cast<double>(v + view.lowerValue - lowerValueLimit) * kl));
        if (d < 0 || d >= lowerHeight) continue;
        drawLine(device, graphLeft, bottom - d, graphLeft - valueTick(v), bottom - d);
    }
    // The gains' and radiations' scale, W/m3, numbered where its zero and tens lie.
    selectFont(device, 2, true, 0, 0, 0, 0, 0, 0);
    for (int v = -lowerHeight; v <= lowerValueLimit + lowerHeight; ++v) {
        int d = static_cast<int>(
            std::trunc(static_cast<double>(v + view.lowerValue - lowerValueLimit) * kl));
        if (d < 0 || d >= lowerHeight || v % 10 != 0) continue;
        drawScaleNumber(device, bottom - d, v);
    }
    drawScaleTitle(device, lowerTop, lowerHeight, QStringLiteral("W/m³"));
    selectPen(device, 1, 0, 0, 0);
    drawFrame(device, graphLeft, lowerTop, graphLeft + graphWidth, bottom);
}

}  // namespace

int upperScale(int zoom) {
    return 6 + zoom;
}

int upperZeroLine(int zoom, int upperValue) {
    const int ku = upperScale(zoom);
    return (upperHeight - 20 * ku) + (upperValueLimit - upperValue) * ku;
}

int lowerScale(int zoom, int curve) {
    if (curve == 7) return 80 + zoom;
    if (curve == 8) return 40 + zoom;
    return 4 + zoom;
}

int lowerZeroLine(int zoom, int lowerValue) {
    return lowerScale(zoom, 4) * (lowerValueLimit - lowerValue) + lowerHeight;
}

bool comfortBandRows(int season, int zoom, int upperValue, int* top, int* bottom) {
    const float reference = comfortReferenceTemperature(season);
    const int ku = upperScale(zoom);
    bool haveTop = false, haveBottom = false;
    for (int t = lowestDegree; t <= highestDegree; ++t) {
        int d = upperOffset(t, ku, upperValue);
        if (d < 0 || d >= upperHeight) continue;
        int y = upperTop + upperHeight - d;
        // The degrees rise as t does, so the last one found is the highest.
        if (t <= reference + 2.0f) *top = y, haveTop = true;
        if (t <= reference - 2.0f) *bottom = y, haveBottom = true;
    }
    return haveTop && haveBottom;
}

void drawClippedCurve(Device& device, const float* series, QColor colour, int h, int z, int left,
                      int top, int width, int height, float k, int zeroLine) {
    selectPen(device, 1, colour.red(), colour.green(), colour.blue());
    const float base = static_cast<float>(top + zeroLine);
    // Segments that follow each other join into one polyline, drawn as they would be one
    // by one.
    QPoint run[seriesLength];
    int length = 0;
    for (int i = h; i < h + seriesLength * z && i <= seriesLength - 2; ++i) {
        const int j = i - h;
        float y1 = base - k * series[i];
        float y2 = base - k * series[i + 1];
        float x1 = static_cast<float>(left + j * z);
        float x2 = static_cast<float>(left + (j + 1) * z);
        // A comparison with a sample that is no number is false: the segment is dropped.
        if (!(top <= y1 && y1 <= top + height && top <= y2 && y2 <= top + height) ||
            !(left <= x1 && x1 <= left + width && left <= x2 && x2 <= left + width)) {
            drawPolyline(device, run, length);
            length = 0;
            continue;
        }
        const QPoint from(static_cast<int>(std::trunc(x1)), static_cast<int>(std::trunc(y1)));
        if (length == 0) run[length++] = from;
        run[length++] = QPoint(static_cast<int>(std::trunc(x2)), static_cast<int>(std::trunc(y2)));
    }
    drawPolyline(device, run, length);
}

void drawSeasonGraph(QPaintDevice& target, const ProjectRecord& record,
                     const SeasonGraphState& state) {
    if (!drawable(target)) return;
    const int s = state.season >= 0 && state.season < seasonCount ? state.season : winter;
    const SeasonGraphView& view = state.view;
    Device device(&target);
    selectPen(device, 1, 0, 0, 0);
    selectBrush(device, background, background, background);
    drawFilledFrame(device, 0, 0, seasonGraphWidth, seasonGraphHeight);

    drawUpperFrame(device, record, s, state);
    const int ku = upperScale(view.zoom), bu = upperZeroLine(view.zoom, view.upperValue);
    for (int curve = 0; curve <= 3; ++curve)
        if (state.curves[curve].on)
            drawClippedCurve(device, curveSeries(record, curve, s), curveColour(state, curve),
                             view.offset, view.zoom, graphLeft, upperTop, graphWidth, upperHeight,
                             static_cast<float>(ku), bu);

    drawLowerFrame(device, view);
    const int bl = lowerZeroLine(view.zoom, view.lowerValue);
    for (int curve = 4; curve <= 8; ++curve)
        if (state.curves[curve].on)
            drawClippedCurve(device, curveSeries(record, curve, s), curveColour(state, curve),
                             view.offset, view.zoom, graphLeft, lowerTop, graphWidth, lowerHeight,
                             static_cast<float>(lowerScale(view.zoom, curve)), bl);
    // Where a coefficient curve is shown, its own scale at the graph's right end.
    constexpr struct {
        int curve, x;
    } coefficientScales[] = {{7, graphLeft + graphWidth - 8}, {8, graphLeft + graphWidth - 88}};
    for (const auto& scale : coefficientScales)
        if (state.curves[scale.curve].on)
            drawCoefficientScale(device, curveColour(state, scale.curve), scale.x,
                                 lowerScale(view.zoom, scale.curve), lowerTop + bl);
}

QRegion drawLegend(Device& device, const SeasonGraphState& state) {
    selectPen(device, 1, 0, 0, 0);
    QRegion drawn;
    for (const auto& square : legendSquares) {
        const SeasonCurve& c = state.curves[square.curve];
        selectBrush(device, c.red, c.green, c.blue);
        drawFilledFrame(device, square.x, square.y, square.x + 14, square.y + 14);
        drawn += QRect(square.x, square.y, 14, 14);
    }
    return drawn;
}
