// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a picture shows in place of a value that came out as no number: a pale field
// with "no result", so that a failed calculation never passes for a believable gauge.

#include <QRect>
#include <QString>

struct Device;

// "no result" in the current language.
QString noResultText();

// A pale grey field of width x height at (x, y) with noResultText centred in font 3;
// returns the area it drew, the text included where it is wider than the field.
QRect drawNoResult(Device& device, int x, int y, int width, int height);
