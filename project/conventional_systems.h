// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Writes the settings of the conventional systems that a project saved without them
// gets when it is loaded: activation temperature 23 of the solar protections, no
// system marked absent, efficiencies 0.7 (heating, hot water) and 2.0 (cooling).
void repairConventionalSystems();
