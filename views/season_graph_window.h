// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The season graph (slot 11): the curves of one season in two stacked graphs, with a
// check box per curve, a zoom list and three scroll bars that move the view in time and in
// value. Opened from a panel of the detailed-data view, redrawn after every calculation.

#include "shell/dialog_template.h"
#include "shell/modeless_slots.h"
#include "views/season_graph_state.h"

class QScrollBar;

class SeasonGraphWindow : public TemplateDialog, public RedrawnView {
    Q_OBJECT
  public:
    SeasonGraphWindow(QWidget* parent, const QString& resource);

    // The legend and the curves; the check boxes follow the curve table.
    void redrawView() override;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    // Sets the scroll bars' ranges and positions from the view state.
    void showViewState();
    // The bar's user actions become commands of the view state (scroll), then a redraw.
    void connectScrollBar(QScrollBar* bar, void (*scroll)(ScrollStep, int));
};

// The picture's place in the window.
inline constexpr int seasonGraphX = 2, seasonGraphY = 34;

// The procedure of slot 11.
QWidget* openSeasonGraph(QWidget* parent, const QString& resource);
