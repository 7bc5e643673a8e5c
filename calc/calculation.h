// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Computes every result of the project record from its inputs, in place. The caller
// sets harmonicCount to 113 around it.
void runCalculation();
