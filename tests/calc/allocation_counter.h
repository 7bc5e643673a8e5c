// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The number of allocations made through operator new so far, so that a test can see
// that a calculation allocates nothing.
extern long allocationCount;
