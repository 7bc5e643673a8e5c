// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/season_graph_window.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QMouseEvent>
#include <QScrollBar>

#include "calc/time_base.h"
#include "project/project_record.h"
#include "report/view_export.h"
#include "shell/graphics.h"
#include "shell/modeless_slots.h"
#include "shell/ui_text.h"
#include "views/season_graph_picture.h"

namespace {

// Builds the season graph dialog and ties its controls to the shared state. A control's signal
// first changes that state, then calls redrawView, which sets the check boxes and the band list
// from it and paints legend and graph from one snapshot. The scroll bars follow the state too:
// they show what a command stored after clamping. The constructor sets the controls before it
// connects their signals, so filling them runs no command.
enum : int {
    firstCurveCheck = 100,
    adaptiveBandList = 111,
    zoomList = 399,
    timeBar = 400,
    lowerValueBar = 401,
    upperValueBar = 402,
};

constexpr int checkFontPixels = 11;

// The curve of each check box 100..110.
constexpr int checkCurves[curveCount] = {0, 1, 2, 3, 9, 6, 8, 7, 4, 5, 10};

// Actions without a case, such as SliderToMinimum, become other, for which the scroll functions
// keep the value.
ScrollStep scrollStep(int action) {
    switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            return ScrollStep::lineBack;
        case QAbstractSlider::SliderSingleStepAdd:
            return ScrollStep::lineForward;
        case QAbstractSlider::SliderPageStepSub:
            return ScrollStep::pageBack;
        case QAbstractSlider::SliderPageStepAdd:
            return ScrollStep::pageForward;
        case QAbstractSlider::SliderToMaximum:
            return ScrollStep::toEnd;
        case QAbstractSlider::SliderMove:
            return ScrollStep::thumb;
        default:
            return ScrollStep::other;
    }
}

}  // namespace

SeasonGraphWindow::SeasonGraphWindow(QWidget* parent, const QString& resource)
    : TemplateDialog(parent, resource) {
    centreLeftOfSummaryPanel(this, parentWidget());
    surface().offerExport(QRect(seasonGraphX, seasonGraphY, seasonGraphWidth, seasonGraphHeight),
                          project, [] {
                              // Reads the shared state at each call, so the view carries the
                              // curves, season and zoom in force then, not those at the window's
                              // opening.
                              ViewExport view;
                              view.view = ExportView::seasonGraph;
                              view.seasonGraph = shownSeasonGraph();
                              return view;
                          });
    // The check box texts fit between the legend squares in the face of the graph's labels.
    QFont small = uiFont(2);
    small.setPixelSize(checkFontPixels);
    setFont(small);
    const int s = selectedSeason >= 0 && selectedSeason < 4 ? selectedSeason : winter;
    // The season titles start with winter at text 46: winter, 3, gives 46 + 4 % 4 = 46 and spring,
    // 0, gives 47.
    setWindowTitle(QString::fromUtf8(uiText(46 + (s + 1) % 4, currentLanguage())));

    if (!curveTableFilled) resetCurveTable();
    for (int i = 0; i < curveCount; ++i)
        if (QAbstractButton* check = button(firstCurveCheck + i)) {
            // Box and curve numbers differ: box 104 switches curve 9, the comfort band, and box
            // 105 curve 6.
            const int curve = checkCurves[i];
            check->setChecked(curveTable[curve].on);
            connect(check, &QAbstractButton::toggled, this, [this, curve](bool on) {
                curveTable[curve].on = on;
                redrawView();
            });
        }

    if (QComboBox* band = combo(adaptiveBandList)) {
        // Items are added in enum order, since the list index is cast to AdaptiveBand and back.
        for (int b = 0; b < adaptiveBandCount; ++b)
            band->addItem(QString::fromUtf8(adaptiveBandName(static_cast<AdaptiveBand>(b))));
        band->setCurrentIndex(static_cast<int>(adaptiveBandChoice()));
        connect(band, &QComboBox::currentIndexChanged, this, [this](int index) {
            if (index < 0 || index >= adaptiveBandCount) return;
            chooseAdaptiveBand(static_cast<AdaptiveBand>(index));
            redrawView();
        });
    }

    resetSeasonGraphView();
    if (QComboBox* zoom = combo(zoomList)) {
        for (int z = 1; z <= zoomCount; ++z)
            zoom->addItem(QStringLiteral("%1:1").arg(z));
        zoom->setCurrentIndex(0);
        connect(zoom, &QComboBox::currentIndexChanged, this, [this](int index) {
            if (index < 0) return;
            chooseZoom(index + 1);
            // The new zoom can change the time limit and move the offset and value positions, so
            // the bars are set again before drawing.
            showViewState();
            redrawView();
        });
    }
    if (QScrollBar* time = scrollBar(timeBar)) {
        time->setSingleStep(1);
        time->setPageStep(24);
    }
    for (int id : {lowerValueBar, upperValueBar})
        if (QScrollBar* bar = scrollBar(id)) {
            bar->setSingleStep(1);
            // The page step sets the thumb's length; a page still moves the value by 1, as
            // valueStep decides.
            bar->setPageStep(10);
        }
    // The ranges come before showViewState because a scroll bar cuts a value to its range: under
    // Qt's default maximum of 99 the opening lower value of 240 would become 99.
    if (QScrollBar* bar = scrollBar(upperValueBar)) bar->setRange(0, upperValueLimit);
    if (QScrollBar* bar = scrollBar(lowerValueBar)) bar->setRange(0, lowerValueLimit);
    showViewState();
    connectScrollBar(scrollBar(timeBar), scrollTime);
    connectScrollBar(scrollBar(upperValueBar), scrollUpperValue);
    connectScrollBar(scrollBar(lowerValueBar), scrollLowerValue);
    redrawView();
}

void SeasonGraphWindow::showViewState() {
    const SeasonGraphView& view = seasonGraphView;
    if (QScrollBar* time = scrollBar(timeBar)) {
        // The range goes first, or setValue would cut the offset to the old zoom's limit. setValue
        // emits no actionTriggered, so no scroll command runs from here.
        time->setRange(0, timeOffsetLimit(view.zoom));
        time->setValue(view.offset);
    }
    if (QScrollBar* bar = scrollBar(upperValueBar)) bar->setValue(view.upperValue);
    if (QScrollBar* bar = scrollBar(lowerValueBar)) bar->setValue(view.lowerValue);
}

void SeasonGraphWindow::connectScrollBar(QScrollBar* bar, void (*scroll)(ScrollStep, int)) {
    if (!bar) return;
    connect(bar, &QAbstractSlider::actionTriggered, this, [this, bar, scroll](int action) {
        // Qt has already moved the slider position by its own step here, but not yet the value.
        // Only a thumb move uses that position: a page forward at upper value 40 proposes 50, yet
        // the command stores 41 and the bar is put there.
        scroll(scrollStep(action), bar->sliderPosition());
        const SeasonGraphView& view = seasonGraphView;
        const int position = bar == scrollBar(timeBar)         ? view.offset
                             : bar == scrollBar(upperValueBar) ? view.upperValue
                                                               : view.lowerValue;
        // Qt takes the value from here once this signal returns.
        bar->setSliderPosition(position);
        redrawView();
    });
}

// The controls are set from the state as well, because the curve table and the project's comfort
// standard can change outside this window.
void SeasonGraphWindow::redrawView() {
    for (int i = 0; i < curveCount; ++i)
        if (QAbstractButton* check = button(firstCurveCheck + i)) {
            // Unblocked, setChecked would emit toggled, whose handler calls redrawView again.
            const QSignalBlocker quiet(check);
            check->setChecked(curveTable[checkCurves[i]].on);
        }
    if (QComboBox* band = combo(adaptiveBandList)) {
        const QSignalBlocker quiet(band);
        band->setCurrentIndex(static_cast<int>(adaptiveBandChoice()));
    }
    const SeasonGraphState state = shownSeasonGraph();
    PictureSurface& picture = surface();
    QRegion legend;
    {
        // The block ends the Device, and its painting with it, before the surface is used again.
        Device device(&picture.image(width(), height()));
        legend = drawLegend(device, state);
    }
    picture.changed(legend);
    // The graph is drawn at the buffer's origin and copied into place afterwards, so the surface
    // receives it only when complete.
    drawSeasonGraph(offscreenBuffer(0), project, state);
    picture.copyFromBuffer(seasonGraphX, seasonGraphY, seasonGraphWidth, seasonGraphHeight, 0, 0);
}

void SeasonGraphWindow::mousePressEvent(QMouseEvent* event) {
    // While a button is held the pointer shows the map tool last chosen.
    setCursor(cursorTable[toolCursor >= 0 && toolCursor < cursorCount ? toolCursor : 0]);
    TemplateDialog::mousePressEvent(event);
}

void SeasonGraphWindow::mouseReleaseEvent(QMouseEvent* event) {
    // For a release, buttons() leaves out the button just let go, so the cursor returns to entry 0
    // only with the last one.
    if (event->buttons() == Qt::NoButton) setCursor(cursorTable[0]);
    TemplateDialog::mouseReleaseEvent(event);
}

// Each call makes a new window, whose constructor resets zoom and scroll positions; curve choices
// and the season carry over.
QWidget* openSeasonGraph(QWidget* parent, const QString& resource) {
    return new SeasonGraphWindow(parent, resource);
}
