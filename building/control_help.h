// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Help hot spots on a window's own controls.

class TemplateDialog;

// A glossary anchor of a control's rectangle.
struct ControlHelp {
    int id;
    const char* anchor;
};

// Clears the help table and registers the controls' rectangles with their anchors; a
// click on a rectangle's own surface (a frame's caption and empty area, a label) opens
// the glossary there, while the input controls inside a frame keep their clicks.
void registerControlHelp(TemplateDialog& window, int table, const ControlHelp* spots, int count);
