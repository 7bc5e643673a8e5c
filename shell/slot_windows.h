// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Registers the window of every slot that has one (setSlotProcedure). A new window adds
// its line to the table in slot_windows.cpp.
void installSlotWindows();
