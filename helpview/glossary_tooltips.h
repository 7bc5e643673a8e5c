// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The short explanations that appear when the pointer rests on an abbreviation. They come
// from the glossary page of the language, the same entry a click on the label opens: its
// heading says in words what the value is, its facts line gives the unit.

#include <QString>

class QWidget;

// "Gtit — conductance of the opaque skin" and "Unit: W/(K·m³)" on two lines, from the
// entry with the anchor on the glossary page of the language; empty when the page or the
// entry is missing.
QString glossaryTooltip(int language, const QString& anchor);

// Gives every control of the window that its template names a glossary entry for
// ("help") the tooltip of that entry in the window's language.
void explainGlossaryLabels(QWidget* window, int language);

// Forgets the pages read so far (the data folder changed).
void forgetGlossaryTooltips();
