// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/detailed_data_picture.h"

#include <QPoint>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "calc/adaptive_comfort.h"
#include "calc/comfort.h"
#include "calc/energy_table.h"
#include "project/project_record.h"
#include "project/text_encoding.h"
#include "shell/graphics.h"
#include "shell/ui_text.h"
#include "views/season_values.h"

namespace {

// Each of these heading tables holds one text per language in the order English, Catalan, Spanish;
// localized() picks the entry, so a new table must keep that order.
constexpr const char* buildingHeadings[3] = {"Building conditions", "Condicions de l'edifici",
                                             "Condiciones del edificio"};
constexpr const char* environmentHeadings[3] = {"Outdoor conditions", "Condicions exteriors",
                                                "Condiciones exteriores"};
constexpr const char* resultsHeadings[3] = {"Results", "Resultats", "Resultados"};
constexpr const char* graphCaptions[3] = {"interior temperatures in natural state",
                                          "temperatures interiors en règim natural",
                                          "temperaturas interiores en régimen natural"};

// Labels are black and values green, so the two can be told apart where a pushed value comes close
// to the next label; red is kept for the condensation warning.
constexpr QColor labelColour{0, 0, 0};
constexpr QColor valueColour{0, 100, 0};
constexpr QColor warningColour{200, 0, 0};
constexpr int panelGrey = 200;

// What a label of a season panel shows.
enum class Source {
    climateMean,         // day-type mean of a climate value
    climatePredominant,  // predominant value of a climate value
    sequence,            // the season's sequence as stored
    // Worked out from the season's outer and inner skin conductances each time it is shown; the
    // day and night values below are read from the record as stored.
    gtit,
    gtdDay,
    gtdNight,
    gv,
    gainLevel,
    fsd,
    fsi,
    fln,
    mi,
    mp,
    interiorMean,
    dTi,
    eln,
    interiorNoise,
    // Under ASHRAE 55 this same source yields the 80 % acceptability share instead, and
    // placePanelLabels changes the label text to match.
    categoryII,  // share of the season's half hours within EN 16798-1 category II, %
};

// A label with its value; the row resultsRow lies under the results line, at y0 - 70, and
// the row comfortRow under it, at y0 - 52, above the graph's curves.
struct PanelLabel {
    const char* text;
    // Wanted position in the panel. x is a minimum, since placePanelLabels may push the label to
    // the right, and y is either a pixel row or one of the two negative row codes.
    int x, y;
    // Name handed back in HelpLabel and PanelValue. It stays the same when the displayed text
    // changes, as it does for the comfort share.
    const char* anchor;
    // Leftmost start of the value; a label too wide for the gap moves it to the right.
    int valueX;
    Source source;
    // Read only for climateMean and climatePredominant; the other rows put 0 here.
    int climateValue;
    // Null for the sequence, which is text; labelText must therefore deal with that source before
    // it formats a number.
    const char* format;
};

// Negative codes cannot be mistaken for a real pixel row. They are needed because these two rows
// hang from the graph's base line, which moves with the panel's height, while the other rows have
// fixed positions.
constexpr int resultsRow = -1;
constexpr int comfortRow = -2;

// Within a row the entries must run from left to right, because placePanelLabels pushes each one
// past the end of the entry before it. Fixed rows start at y 66 and lie 16 pixels apart, which the
// row index there depends on. seasonPanelValues returns its values in this same order.
constexpr PanelLabel panelLabels[] = {
    {"T:", 10, 66, "T", 50, Source::climateMean, valueT, "%.1f"},
    {"R:", 10, 82, "R", 50, Source::climateMean, valueR, "%.0f"},
    {"V sp.:", 10, 98, "W_speed", 50, Source::climateMean, valueVspeed, "%.1f"},
    {"E:", 10, 114, "E", 50, Source::climateMean, valueE, "%.0f"},
    {"sec:", 10, 130, "sequence", 50, Source::sequence, 0, nullptr},
    {"dT:", 90, 66, "dT", 130, Source::climateMean, valueDT, "%.1f"},
    {"Hrel:", 90, 82, "Hrel", 130, Source::climateMean, valueHrel, "%.0f"},
    {"dV:", 90, 98, "dV", 130, Source::climatePredominant, valueDV, "%.0f"},
    {"L:", 90, 114, "L", 130, Source::climateMean, valueL, "%.0f"},
    {"Gtit:", 210, 66, "Gtit", 250, Source::gtit, 0, "%.2f"},
    {"Gtd d:", 210, 82, "Gtd_d", 250, Source::gtdDay, 0, "%.2f"},
    {"Gtd n:", 210, 98, "Gtd_n", 250, Source::gtdNight, 0, "%.2f"},
    {"Gv:", 210, 114, "Gv", 250, Source::gv, 0, "%.2f"},
    {"D:", 210, 130, "D", 250, Source::gainLevel, 0, "%.2f"},
    {"fsd:", 290, 66, "fsd", 330, Source::fsd, 0, "%.3f"},
    {"fsi:", 290, 82, "fsi", 330, Source::fsi, 0, "%.3f"},
    {"fln:", 290, 98, "fln", 330, Source::fln, 0, "%.2f"},
    {"Mi:", 290, 114, "Mi", 330, Source::mi, 0, "%.0f"},
    {"Mp:", 290, 130, "Mp", 330, Source::mp, 0, "%.0f"},
    {"Ti:", 110, resultsRow, "Ti", 130, Source::interiorMean, 0, "%.1f"},
    {"dTi:", 170, resultsRow, "dTi", 190, Source::dTi, 0, "%.1f"},
    {"Eln:", 230, resultsRow, "Eln", 250, Source::eln, 0, "%.0f"},
    {"Li:", 290, resultsRow, "Li", 310, Source::interiorNoise, 0, "%.0f"},
    {"cat. II:", 110, comfortRow, "Adaptive_comfort", 130, Source::categoryII, 0, "%.0f %%"},
};

// Gives the unformatted number behind a label. Both the drawn panel and seasonPanelValues take it
// from here, so picture and exported values cannot drift apart.
double labelValue(const PanelLabel& label, const ProjectRecord& p,
                  const DetailedDataResults& results, int s) {
    switch (label.source) {
        case Source::climateMean:
            return seasonDayTypeMean(p.climate, s, label.climateValue);
        case Source::climatePredominant:
            return seasonPredominant(p.climate, s, label.climateValue);
        case Source::gtit:
            return seriesConductance(p.skinOuterConductance[s], p.skinInnerConductance[s]);
        case Source::gtdDay:
            return p.gtdDay[s];
        case Source::gtdNight:
            return p.gtdNight[s];
        case Source::gv:
            return p.seasonVentilation[s].gv;
        case Source::gainLevel:
            return p.gainLevel1;
        case Source::fsd:
            return p.fsd[s];
        case Source::fsi:
            return p.fsi[s];
        case Source::fln:
            return p.fln[s];
        case Source::mi:
            // Scaled down by a thousand for display, as is mp below; the record keeps the full
            // figure.
            return p.mi * 0.001;
        case Source::mp:
            return p.mp * 0.001;
        case Source::interiorMean:
            // The real part of harmonic 0 is the constant term of the Fourier series, which is the
            // mean about which the other harmonics swing.
            return p.interiorTempHarmonics[s][0].re;
        case Source::dTi:
            return p.dTi[s];
        case Source::eln:
            return seasonNightIlluminance(p, s);
        case Source::interiorNoise:
            return results.interiorNoise[s];
        case Source::categoryII: {
            // Both standards' shares are computed from the season's outdoor and sensation
            // temperatures, not from the interior air temperature that the graph draws. The
            // project's standard then selects which one is returned.
            const AdaptiveComfortShares shares =
                seasonAdaptiveComfort(p.exteriorTempSeries[s], p.sensationTempSeries[s]).shares;
            return results.comfortStandard == comfortStandardAshrae55 ? shares.acceptable80
                                                                      : shares.categoryII;
        }
        // The sequence has no number; labelText and seasonPanelValues read its text before they
        // would come here, and 0 is only a filler.
        case Source::sequence:
            break;
    }
    return 0.0;
}

QString labelText(const PanelLabel& label, const ProjectRecord& record,
                  const DetailedDataResults& results, int s) {
    if (label.source == Source::sequence) {
        const char* sequence = record.climate.seasons[s].sequence;
        // The field is read as at most 14 characters of fixed-width text; seasonPanelValues uses
        // the same limit, so both give the same string.
        return QString::fromStdString(readFixedText(sequence, 14));
    }
    return QString::fromStdString(
        formatResult(label.format, labelValue(label, record, results, s)));
}

// Writes a label (in black unless told) and notes where it lies with its anchor.
int drawHelpLabel(Device& device, int x, int y, const QString& text, const char* anchor,
                  std::vector<HelpLabel>& labels, QColor colour = labelColour) {
    // The font has to be selected before measuring, since the stored rectangle and the returned
    // width both depend on it.
    selectFont(device, 2, true, 0, 0, 0, colour.red(), colour.green(), colour.blue());
    drawText(device, x, y, text);
    QSize extent = measureText(device, text);
    // The rectangle is in the coordinates of the target being drawn, not of the window, so a
    // caller that places the panel elsewhere has to add the panel's offset.
    labels.push_back({x, y, x + extent.width(), y + extent.height(), anchor});
    // Only the text's own width is returned, with no gap, so that a caller can advance its x by
    // it.
    return extent.width();
}

// Draws in the value colour and returns the width, which lets drawConsumptionStrip chain labels
// and values along one line.
int drawValue(Device& device, int x, int y, const QString& text) {
    selectFont(device, 2, true, 0, 0, 0, valueColour.red(), valueColour.green(),
               valueColour.blue());
    drawText(device, x, y, text);
    return measureText(device, text).width();
}

// Narrows the selected font until the text fits the width: a caption longer than a small
// panel stays whole.
void fitFont(Device& device, const QString& text, int width) {
    const int textWidth = measureText(device, text).width();
    // The second test matters when the width is negative, as in a very small panel: an empty text
    // would otherwise lead to a division by zero.
    if (textWidth <= width || textWidth <= 0) return;
    QFont narrower = device.painter.font();
    // The size shrinks in proportion and is rounded down: a 16-pixel font whose text measures 200
    // in a room of 150 becomes 12. Below 8 pixels it is not reduced further, so in a very narrow
    // room the text can still run over.
    narrower.setPixelSize(std::max(8, narrower.pixelSize() * width / textWidth));
    device.painter.setFont(narrower);
}

QString uiString(int index) {
    return QString::fromUtf8(uiText(index, currentLanguage()));
}

}  // namespace

// Derives all positions from the client size: two by two panels, the consumption strip below them
// and the energy table below that. A client 800 wide gives panels of 400, a strip of 799 and a
// sample step of about 0.476.
DetailedDataLayout detailedDataLayout(int clientWidth, int clientHeight) {
    DetailedDataLayout layout;
    // guard: panels and strip are drawn in buffer 0, which no window may outgrow; a client
    // area too small for the graph keeps it at its origin.
    layout.panelWidth = std::clamp(clientWidth / 2, 0, (bufferWidth + 1) / 2);
    // The table's height and 28 pixels are taken off first, and the rest is shared by the two rows
    // of panels.
    layout.panelHeight = std::clamp((clientHeight - 28 - energyTableHeight) / 2, 0, bufferHeight);
    layout.graphLeft = 40;
    // The 30 pixels below the base line leave room for the caption, which drawPanelHeadings writes
    // 20 pixels above the bottom edge.
    layout.graphBase = layout.panelHeight - 30;
    // The factor is 1/672, so 672 steps span the panel less 40 pixels at either side. The maximum
    // with 0 keeps the curve from running backwards in a panel narrower than 80.
    layout.sampleStep = static_cast<float>(std::max(layout.panelWidth - 80, 0)) * 0.0014880953f;
    layout.stripTop = 2 * layout.panelHeight + 2;
    // One less than two panels, because neighbouring panels share a border column; the strip then
    // ends flush with the right-hand panels.
    layout.stripWidth = 2 * layout.panelWidth - 1;
    layout.tableTop = layout.stripTop + stripHeight + 2;
    return layout;
}

// Panels are numbered 0 and 1 in the upper row, 2 and 3 in the lower. The right-hand ones start
// one pixel early so that two frames overlap in a single line instead of doubling it.
int panelLeft(const DetailedDataLayout& layout, int panel) {
    return panel % 2 == 1 ? layout.panelWidth - 1 : 0;
}

int panelTop(const DetailedDataLayout& layout, int panel) {
    return panel >= 2 ? layout.panelHeight - 1 : 0;
}

// Returns the panel under a point, or -1. The comparisons are strict, so a point on a dividing
// line belongs to no panel: with panels 400 wide, x = 399 is in the left one, 400 in none and 401
// in the right one.
int panelAt(const DetailedDataLayout& layout, int x, int y) {
    for (int panel = 0; panel < 4; ++panel) {
        int px = panel % 2 == 1 ? layout.panelWidth : 0;
        int py = panel >= 2 ? layout.panelHeight : 0;
        if (px < x && x < px + layout.panelWidth && py < y && y < py + layout.panelHeight)
            return panel;
    }
    return -1;
}

namespace {

// The polyline of a season's samples, as drawTemperatureCurve draws it.
void curvePoints(const float* series, int x0, int y0, float dx, float scale, QPoint* points) {
    // The position is summed as a float and truncated only for each point; adding up whole pixels
    // would lose the fraction of every step, and with a step of 0.476 the curve would never leave
    // x0.
    float x = 0.0f;
    for (int k = 0; k < seriesLength; ++k) {
        float y = scale * series[k];
        // guard: a sample that is no number or beyond any pixel stays on the axis.
        int pixelY =
            std::isfinite(y) && std::fabs(y) < 1.0e6f ? static_cast<int>(std::trunc(y)) : 0;
        // Pixel rows grow downwards, so a positive temperature is subtracted from the base line
        // and a negative one falls below it.
        points[k] = QPoint(x0 + static_cast<int>(std::trunc(x)), y0 - pixelY);
        x += dx;
    }
}

// Takes points already computed by curvePoints and expects seriesLength of them. Keeping the two
// apart lets drawSeasonPanel learn where the curves lie before it draws anything.
void drawCurvePoints(Device& device, const QPoint* points, int x0, int y0, QColor colour, float dx,
                     bool withAxis) {
    // The axis goes first so that the curve stays on top where they meet.
    if (withAxis) {
        selectPen(device, 1, 0, 0, 0);
        drawLine(device, x0, y0, x0 + static_cast<int>(std::trunc(672.0f * dx)), y0);
    }
    selectPen(device, 1, colour.red(), colour.green(), colour.blue());
    drawPolyline(device, points, seriesLength);
}

}  // namespace

void drawTemperatureCurve(Device& device, const float* series, int x0, int y0, QColor colour,
                          float dx, float scale, bool withAxis) {
    QPoint points[seriesLength];
    curvePoints(series, x0, y0, dx, scale, points);
    drawCurvePoints(device, points, x0, y0, colour, dx, withAxis);
}

namespace {

// A label of a panel where this drawing puts it, with its value.
struct PlacedLabel {
    // Points to a string literal, either from panelLabels or the ASHRAE text, so PanelBackdrop can
    // keep the pointer after the placement is gone.
    const char* text;
    int x, y;
    int labelWidth, labelHeight;
    int valueX;
    QString value;
};

struct PanelLayout {
    PlacedLabel placed[std::size(panelLabels)];
    int comfortRowEnd = 0;  // where the comfort row's last value ends
};

// Where the last value of each row ended: a label or value wider than the room the layout
// gives it pushes what follows on, rather than over it.
PanelLayout placePanelLabels(Device& device, const ProjectRecord& record,
                             const DetailedDataResults& results, const DetailedDataLayout& layout,
                             int s) {
    PanelLayout placement;
    const int y0 = layout.graphBase;
    // Measuring needs the same font that drawPanelLabel and drawValue select later; with another
    // one the pushed positions would not fit the drawn texts.
    selectFont(device, 2, true, 0, 0, 0, 0, 0, 0);
    // Rows 0 to 4 are the fixed rows, 5 is the results row and 6 the comfort row. For example, y
    // 98 gives (98 - 66) / 16 = 2. A further fixed row at y 146 would give 5 and collide with the
    // results row, so the codes and this array would have to grow with it.
    int rowEnd[7] = {0, 0, 0, 0, 0, 0, 0};
    for (std::size_t i = 0; i < std::size(panelLabels); ++i) {
        const PanelLabel& label = panelLabels[i];
        PlacedLabel& place = placement.placed[i];
        const int row = label.y == resultsRow   ? 5
                        : label.y == comfortRow ? 6
                                                : (label.y - panelLabels[0].y) / 16;
        place.y = label.y == resultsRow ? y0 - 70 : label.y == comfortRow ? y0 - 52 : label.y;
        // Leaves at least 4 pixels after the previous value: the label dT stays at its wanted 90
        // while T's value ends by 86, but if that value ended at 100 it would move to 104.
        place.x = std::max(label.x, rowEnd[row] + 4);
        // The comfort share is the project's standard's: category II or ASHRAE 55's 80 %.
        const bool ashrae = label.source == Source::categoryII &&
                            results.comfortStandard == comfortStandardAshrae55;
        place.text = ashrae ? "80 %:" : label.text;
        const QSize extent = measureText(device, QString::fromLatin1(place.text));
        place.labelWidth = extent.width();
        place.labelHeight = extent.height();
        // Keeps 3 pixels between a label and its value when the label is wider than its column
        // allows.
        place.valueX = std::max(label.valueX, place.x + place.labelWidth + 3);
        place.value = labelText(label, record, results, s);
        rowEnd[row] = place.valueX + measureText(device, place.value).width();
    }
    placement.comfortRowEnd = rowEnd[6];
    return placement;
}

// What a panel shows whatever the results: its frame, headings, caption and the labels
// where placement puts them.
void drawPanelFrame(Device& device, const DetailedDataLayout& layout) {
    selectPen(device, 2, 0, 0, 0);
    selectBrush(device, panelGrey, panelGrey, panelGrey);
    drawFilledFrame(device, 0, 0, layout.panelWidth, layout.panelHeight);
}

// The headings and the caption; with rooms, where each of their texts lies.
void drawPanelHeadings(Device& device, const DetailedDataLayout& layout, int s,
                       std::vector<QRect>* rooms = nullptr) {
    // The texts here are placed from the panel's own corner, so the target or backdrop image must
    // hold just this one panel.
    const int width = layout.panelWidth, height = layout.panelHeight;
    const int y0 = layout.graphBase;
    // Measures with whatever font is selected at the time, so each selectFont must come before the
    // texts it applies to.
    const auto write = [&device, rooms](int x, int y, const QString& text) {
        drawText(device, x, y, text);
        if (rooms) rooms->push_back(QRect(QPoint(x, y), measureText(device, text)));
    };
    selectFont(device, 1, true, 0, 0, 0, 0, 0, 0);
    write(10, 10, uiString(s + 1));
    selectFont(device, 4, true, 0, 0, 0, 0, 0, 0);
    write(210, 40, QString::fromUtf8(localized(buildingHeadings)));
    write(10, 40, QString::fromUtf8(localized(environmentHeadings)));
    selectPen(device, 1, 0, 0, 0);
    drawLine(device, 10, y0 - 75, width - 10, y0 - 75);
    // The line counts as a room too: a curve that reaches up to it must be drawn before it, as the
    // texts require.
    if (rooms) rooms->push_back(QRect(10, y0 - 75, width - 20, 1));
    write(10, y0 - 70, QString::fromUtf8(localized(resultsHeadings)));

    selectFont(device, 2, true, 0, 0, 0, 0, 0, 0);
    QString caption = QString::fromUtf8(localized(graphCaptions));
    fitFont(device, caption, width - 20);
    // Centred with the width measured after fitFont, since the narrowed font gives a different
    // one.
    write((width - measureText(device, caption).width()) / 2, height - 20, caption);
}

void drawPanelLabel(Device& device, const PlacedLabel& place) {
    selectFont(device, 2, true, 0, 0, 0, labelColour.red(), labelColour.green(),
               labelColour.blue());
    drawText(device, place.x, place.y, QString::fromLatin1(place.text));
}

// The frame, headings and labels of a panel drawn once and kept for each season, while
// the panel's size, language, fonts and the labels' places stay the same: after an edit
// only the curves and the values are drawn again over a copy of it.
struct PanelBackdrop {
    QImage image;
    // No language has the number -1, and the empty image alone already makes a new backdrop fail
    // to match.
    int width = 0, height = 0, language = -1;
    QFont fonts[3];
    int labelX[std::size(panelLabels)] = {};
    const char* labelTexts[std::size(panelLabels)] = {};
    std::vector<QRect> rooms;  // where its texts lie, which the curves must keep clear of

    // The empty-image test has to come first: until a backdrop has been drawn, labelTexts holds
    // null pointers, which strcmp must not receive. Label rows need no comparison, as they follow
    // from the panel's height, and label sizes follow from text and font.
    bool matches(const DetailedDataLayout& layout, const PanelLayout& placement) const {
        if (image.isNull() || width != layout.panelWidth || height != layout.panelHeight ||
            language != currentLanguage() || fonts[0] != uiFont(1) || fonts[1] != uiFont(2) ||
            fonts[2] != uiFont(4))
            return false;
        for (std::size_t i = 0; i < std::size(panelLabels); ++i)
            if (labelX[i] != placement.placed[i].x ||
                std::strcmp(labelTexts[i], placement.placed[i].text) != 0)
                return false;
        return true;
    }

    void draw(const DetailedDataLayout& layout, const PanelLayout& placement, int s) {
        width = layout.panelWidth;
        height = layout.panelHeight;
        language = currentLanguage();
        fonts[0] = uiFont(1);
        fonts[1] = uiFont(2);
        fonts[2] = uiFont(4);
        // Four bytes a pixel, which copyBackdrop counts on when it copies rows of QRgb.
        image = QImage(width, height, QImage::Format_RGB32);
        // Emptied before the failure test, so a backdrop whose image could not be allocated keeps
        // no stale rooms; its null image makes matches fail and the next call tries again.
        rooms.clear();
        if (image.isNull()) return;
        Device device(&image);
        drawPanelFrame(device, layout);
        drawPanelHeadings(device, layout, s, &rooms);
        for (std::size_t i = 0; i < std::size(panelLabels); ++i) {
            const PlacedLabel& place = placement.placed[i];
            drawPanelLabel(device, place);
            labelX[i] = place.x;
            labelTexts[i] = place.text;
            rooms.push_back(QRect(place.x, place.y, place.labelWidth, place.labelHeight));
        }
    }

    // Whether the pixels of the curves lie clear of every text, so that drawing them after
    // the texts rather than before gives the same picture. A glyph may reach a little past
    // its advance, hence the margin.
    bool clearOf(const QRect& curves) const {
        constexpr int margin = 3;
        for (const QRect& room : rooms)
            if (room.adjusted(-margin, -margin, margin, margin).intersects(curves)) return false;
        return true;
    }
};

// The backdrop's rows written into the target as they are; QPainter's copy of an image
// cost more than all the values drawn over it.
void copyBackdrop(QImage& target, const QImage& backdrop, Device& device) {
    // scanLine detaches an image that shares its pixels, which would move the target to a new
    // buffer while a painter is open on it. Raw rows are therefore written only into an unshared
    // image of the same format, and otherwise the painter copies.
    if (target.format() != backdrop.format() || !target.isDetached()) {
        // Source mode replaces the target's pixels instead of blending with them; SourceOver is
        // restored because the curves and texts that follow are drawn with it.
        device.painter.setCompositionMode(QPainter::CompositionMode_Source);
        device.painter.drawImage(0, 0, backdrop);
        device.painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        return;
    }
    // The smaller of both sizes bounds the copy, so neither image is read or written past its end.
    const int rows = std::min(target.height(), backdrop.height());
    const std::size_t bytes =
        static_cast<std::size_t>(std::min(target.width(), backdrop.width())) * sizeof(QRgb);
    for (int y = 0; y < rows; ++y)
        std::memcpy(target.scanLine(y), backdrop.constScanLine(y), bytes);
}

// Needs at least one point, as the first one starts all four limits. The rectangle includes its
// corner pixels, so a flat curve still has a height of 1 and can intersect a text's room.
QRect boundsOf(const QPoint* points, int count) {
    int left = points[0].x(), right = left, top = points[0].y(), bottom = top;
    for (int k = 1; k < count; ++k) {
        left = std::min(left, points[k].x());
        right = std::max(right, points[k].x());
        top = std::min(top, points[k].y());
        bottom = std::max(bottom, points[k].y());
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

// Gives the panel's figures without drawing, in the order of panelLabels and unrounded. The
// sequence comes as text with the number 0; the other entries have an empty text.
std::vector<PanelValue> seasonPanelValues(const ProjectRecord& record,
                                          const DetailedDataResults& results, int season) {
    std::vector<PanelValue> values;
    for (const PanelLabel& label : panelLabels) {
        if (label.source == Source::sequence)
            values.push_back(
                {label.anchor, 0.0, readFixedText(record.climate.seasons[season].sequence, 14)});
        else
            values.push_back({label.anchor, labelValue(label, record, results, season), {}});
    }
    return values;
}

// Places the labels, computes the curves, then chooses between copying the kept backdrop and
// drawing everything anew; values come last either way. The returned rectangles lie relative to
// the panel's corner, and an undrawable target gives an empty list. The season must be a valid
// index, as the record's arrays are read with it directly.
std::vector<HelpLabel> drawSeasonPanel(QPaintDevice& target, const ProjectRecord& record,
                                       const DetailedDataResults& results,
                                       const DetailedDataLayout& layout, int s) {
    std::vector<HelpLabel> labels;
    if (!drawable(target)) return labels;
    // One more than the table, for the condensation warning that may follow.
    labels.reserve(std::size(panelLabels) + 1);
    Device device(&target);
    const int x0 = layout.graphLeft, y0 = layout.graphBase;
    const PanelLayout placement = placePanelLabels(device, record, results, layout, s);

    QPoint exterior[seriesLength], interior[seriesLength];
    curvePoints(record.exteriorTempSeries[s], x0, y0, layout.sampleStep, temperatureScale,
                exterior);
    curvePoints(record.interiorTempSeries[s], x0, y0, layout.sampleStep, temperatureScale,
                interior);
    const QRect axis(QPoint(x0, y0),
                     QPoint(x0 + static_cast<int>(std::trunc(672.0f * layout.sampleStep)), y0));
    // The axis is included because it too is drawn over the backdrop, even when both curves stay
    // far above it.
    const QRect curves = boundsOf(exterior, seriesLength) | boundsOf(interior, seriesLength) | axis;

    // Only an image takes the kept pixels: a drawing (SVG) gets every line and text.
    QImage* image = target.devType() == QInternal::Image ? static_cast<QImage*>(&target) : nullptr;
    // Kept between calls and shared by all targets, one per season, because the season's name is
    // part of the picture. There is no lock, so panels must be drawn from one thread.
    static PanelBackdrop backdrops[seasonCount];
    PanelBackdrop& backdrop = backdrops[std::clamp(s, 0, seasonCount - 1)];
    if (image && !backdrop.matches(layout, placement)) backdrop.draw(layout, placement, s);
    // The backdrop already contains the texts, so curves drawn on it would cover any text they
    // touch. In that case the frame, curves and texts are drawn directly in this order, which
    // leaves the texts on top.
    const bool overBackdrop = image && !backdrop.image.isNull() && backdrop.clearOf(curves);
    if (overBackdrop) {
        copyBackdrop(*image, backdrop.image, device);
    } else {
        drawPanelFrame(device, layout);
    }
    drawCurvePoints(device, exterior, x0, y0, QColor(0, 0, 0), layout.sampleStep, true);
    drawCurvePoints(device, interior, x0, y0, QColor(0, 255, 255), layout.sampleStep, true);
    if (!overBackdrop) drawPanelHeadings(device, layout, s);

    for (std::size_t i = 0; i < std::size(panelLabels); ++i) {
        const PanelLabel& label = panelLabels[i];
        const PlacedLabel& place = placement.placed[i];
        if (!overBackdrop) drawPanelLabel(device, place);
        // Covers the label's text only, not its value, and is recorded on both paths, since the
        // backdrop supplies pixels but no rectangles.
        labels.push_back({place.x, place.y, place.x + place.labelWidth, place.y + place.labelHeight,
                          label.anchor});
        drawValue(device, place.valueX, place.y, place.value);
    }
    // A season whose interior air reaches saturation says so after its comfort share.
    if (condensationRisk(record, s))
        drawHelpLabel(device, placement.comfortRowEnd + 12, y0 - 52,
                      QString::fromUtf8(localized(condensationRiskTexts)), "Condensation_risk",
                      labels, warningColour);
    return labels;
}

// Writes the uses one after another on a single line, each starting where the previous value
// ended. Returned rectangles are relative to the strip's corner.
std::vector<HelpLabel> drawConsumptionStrip(QPaintDevice& target,
                                            const DetailedDataResults& results,
                                            const DetailedDataLayout& layout) {
    std::vector<HelpLabel> labels;
    if (!drawable(target)) return labels;
    static constexpr const char* anchors[consumptionUseCount] = {"Heating",   "Cooling", "Lighting",
                                                                 "Hot_water", "Cooking", "Others"};
    Device device(&target);
    selectPen(device, 1, 0, 0, 0);
    selectBrush(device, panelGrey, panelGrey, panelGrey);
    drawFilledFrame(device, 0, 0, layout.stripWidth, stripHeight);
    int x = 10;
    for (int use = 0; use < consumptionUseCount; ++use) {
        // The anchors, the interface texts from 15 on and the consumption array are all indexed by
        // the same use number, so their orders must stay in step.
        x += drawHelpLabel(device, x, 5, uiString(15 + use), anchors[use], labels);
        // The two trailing spaces are measured with the value and form the gap before the next
        // label.
        QString value = QString::fromStdString(formatResult("%.2f", results.consumption[use])) +
                        QLatin1String("  ");
        x += drawValue(device, x, 5, value);
    }
    return labels;
}

// Takes the language as an argument and indexes the text tables with it directly, so it must be
// one of their valid indices; the panels above use the current language instead.
void drawEnergyTable(QImage& target, const DetailedDataResults& results,
                     const DetailedDataLayout& layout, int language) {
    if (target.isNull()) return;
    Device device(&target);
    selectPen(device, 1, 0, 0, 0);
    selectBrush(device, 255, 255, 255);
    drawFilledFrame(device, 0, 0, layout.stripWidth, energyTableHeight);
    const EnergyIndicators& energy = results.energy;
    selectFont(device, 2, true, 0, 0, 0, labelColour.red(), labelColour.green(),
               labelColour.blue());
    // A capital and a descender give the height of a full line, so rows stay evenly spaced
    // whatever their letters.
    const int rowHeight = measureText(device, QStringLiteral("Xg")).height();
    // The use and its carrier at the left; the numbers right-aligned in equal columns.
    int useWidth = 0, carrierWidth = 0;
    for (int use = 0; use < consumptionUseCount; ++use)
        useWidth = std::max(
            useWidth, measureText(device, QString::fromUtf8(uiText(15 + use, language))).width());
    for (const auto& name : carrierNames)
        carrierWidth =
            std::max(carrierWidth, measureText(device, QString::fromUtf8(name[language])).width());
    useWidth += 8;
    carrierWidth += 8;
    // What is left after the two text columns and an 8-pixel margin at each side is split among
    // the columns after the carrier. The minimum of 1 keeps their right edges in ascending order
    // in a narrow strip.
    const int numberWidth =
        std::max((layout.stripWidth - 16 - useWidth - carrierWidth) / (energyTableColumns - 1), 1);
    const auto columnRight = [&](int column) {
        return 8 + useWidth + carrierWidth + column * numberWidth;
    };
    // Column 0, the carrier, starts at the left of its column; the others end 4 pixels before
    // their right edge. The width is measured in the font selected at the time, so narrowed heads
    // line up as well.
    const auto cell = [&](int column, int y, const QString& text) {
        if (column == 0) {
            drawText(device, 8 + useWidth, y, text);
            return;
        }
        drawText(device, columnRight(column) - measureText(device, text).width() - 4, y, text);
    };
    selectFont(device, 2, true, 0, 0, 0, labelColour.red(), labelColour.green(),
               labelColour.blue());
    drawText(device, 8, 3,
             QString::fromUtf8(energyTableTitles[language]) + QStringLiteral(" · ") +
                 QString::fromStdString(floorAreaLine(energy, language)));
    // With a row height of 14 the title is at 3, the two head lines at 19 and 33, the rule at 47
    // and the first row of figures at 49.
    int y = 3 + rowHeight + 2;
    // The heads in two rows, name and unit, each narrowed to its column if need be.
    const QFont bodyFont = device.painter.font();
    for (int line = 0; line < 2; ++line) {
        for (int column = 0; column < energyTableColumns; ++column) {
            const EnergyTableHead& head = energyTableHeads[column];
            const QString text = QString::fromUtf8(line == 0 ? head.name[language] : head.unit);
            // Each head starts again from the full-size font, because fitFont only ever narrows
            // and one long head would otherwise shrink the ones after it.
            device.painter.setFont(bodyFont);
            fitFont(device, text, column == 0 ? carrierWidth - 4 : numberWidth - 6);
            cell(column, y, text);
        }
        if (line == 0) y += rowHeight;
    }
    device.painter.setFont(bodyFont);
    selectPen(device, 1, 128, 128, 128);
    drawLine(device, 4, y + rowHeight, layout.stripWidth - 4, y + rowHeight);
    y += rowHeight + 2;
    for (int row = 0; row < energyTableRows; ++row) {
        // The row after the last use is the total; it gets a rule above it and its own name
        // instead of an interface text.
        const bool total = row == consumptionUseCount;
        if (total) {
            selectPen(device, 1, 128, 128, 128);
            drawLine(device, 4, y, layout.stripWidth - 4, y);
            y += 2;
        }
        // Selected anew for each row, since the row before ended in the value colour.
        selectFont(device, 2, true, 0, 0, 0, labelColour.red(), labelColour.green(),
                   labelColour.blue());
        drawText(device, 8, y,
                 total ? QString::fromUtf8(totalNames[language])
                       : QString::fromUtf8(uiText(15 + row, language)));
        const auto cells = energyTableCells(energy, row, language);
        for (int column = 0; column < energyTableColumns; ++column) {
            // Changes colour after the carrier, so that the use and carrier read as labels and the
            // figures as values.
            if (column == 1)
                selectFont(device, 2, true, 0, 0, 0, valueColour.red(), valueColour.green(),
                           valueColour.blue());
            cell(column, y, QString::fromStdString(cells[column]));
        }
        y += rowHeight;
    }
}
