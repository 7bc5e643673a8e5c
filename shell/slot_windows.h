// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window table: every window that lives in a slot, with its template, procedure,
// redraw rank, menu command and help context. Adding a window is its files and its row
// in slot_windows.cpp.

#include <span>

#include "shell/modeless_slots.h"

// The table as written, for the test that walks it.
std::span<const WindowRow> programWindowTable();
// Installs the table (installWindowTable, shell/modeless_slots.h), before the first tick
// opens the summary panel.
void installSlotWindows();
