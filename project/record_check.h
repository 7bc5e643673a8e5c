// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "project/project_record.h"
#include "project/record_elements.h"

// Checks of a project record against what the program can compute and show: inputs
// that hold no number, inputs outside the ranges the windows allow, and results that
// came out as no number. Fields are named as in the record, elements with their
// index or member ("heatingNeed[3]", "climateEdited.seasons[1].dayB.T").

// The first input of record that is not a finite number; empty when there is none.
// Inputs are the fields the user edits and the stored results that a calculation
// reads without writing them afresh (the shape's dimensions, the skin table, the solar
// efficiencies, the two facade openings openingA and openingB of each season).
std::string firstNonFiniteInput(const ProjectRecord& record);

// Whether a file's value of the element is used: an input, or a stored result that the
// calculation reads before it writes it; the other results it writes afresh.
bool isReadFromFile(const RecordElement& element);

// The inputs outside the ranges the windows allow (and skin areas or facade openings
// no building has), each as "latitude 80 (29..75)" or, for an array, a count and the
// first value.
std::vector<std::string> inputsOutsideRanges(const ProjectRecord& record);

// The first result of the live project (the record's result fields, then
// consumptionByUse) that is not a finite number; empty when every result is one.
std::string firstNonFiniteResult();

// Sets every result that the calculation writes afresh to 0, so nothing of a file's
// own results outlives the next calculation; the stored results it reads stay.
void clearRecomputedResults(ProjectRecord& record);
