// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// Asks before a new location replaces a detailed skin or edited climate data, owned by
// owner; true when nothing would be lost or the user answered yes.
bool confirmLocationChange(QWidget* owner);
