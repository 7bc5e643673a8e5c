// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Parametric sweeps: the full factorial of a few input fields, each variant edited from
// the loaded project and computed, one CSV row per variant in variant order. The
// variants run in worker processes forked after loading (the calculation works on the
// one live record and its working globals, so threads would share them); the parent
// merges the rows in variant order, so the bytes do not depend on the number of jobs.
// A worker that dies ends the sweep within moments: the others are ended, and the rows
// written so far stay, whole (a worker's death may come from its variant itself, which
// would only kill the next worker that ran it again).

#include <string>
#include <string_view>
#include <vector>

#include "project/record_edit.h"

// One varied field: steps values from from to to, both included, evenly spaced.
struct SweepAxis {
    FieldElement element;
    double from = 0.0;
    double to = 0.0;
    int steps = 1;
};

// Reads "NAME=FROM:TO:STEPS"; false with a message.
bool parseSweepAxis(std::string_view text, SweepAxis& axis, std::string& error);

// The value of step i of an axis.
double axisValue(const SweepAxis& axis, int i);

// A column of the rows after the variant and the varied values.
struct SweepColumn {
    std::string name;
    int standard = -1;     // index into the standard columns, or -1
    FieldElement element;  // a number of the record otherwise
};

// The columns of a comma-separated list (standard names or field elements of the
// record), or the standard ones for an empty list; false with a message.
bool parseSweepColumns(std::string_view list, std::vector<SweepColumn>& columns,
                       std::string& error);

struct SweepPlan {
    std::vector<FieldEdit> sets;  // applied first, to every variant, in order
    std::vector<SweepAxis> axes;  // the first varies slowest
    std::vector<SweepColumn> columns;
    int jobs = 1;
    int shard = 1;  // 1..shards: the variants whose index is shard - 1 modulo shards
    int shards = 1;
    bool progress = false;  // a progress bar on standard error
};

// Number of variants of the full factorial; 0 when it does not fit a 64-bit count.
long long variantCount(const std::vector<SweepAxis>& axes);

// How a sweep went.
struct SweepOutcome {
    long long variants = 0;    // the rows of the shard
    long long written = 0;     // rows that reached the output, each whole, in variant order
    long long incomplete = 0;  // rows among them with a column that gave no number
    int stopSignal = 0;        // the signal that cut the sweep short, or 0
};

// Runs the sweep on the live record, which holds the loaded and computed project, and
// writes the CSV to the descriptor out: the header, then a row per variant of the shard.
// A variant whose results are no number gets empty cells and its row names them in the
// last column. False with a message when an edit is refused, a worker stops before its
// variants are done, a write fails (the sweep stops at the first) or a signal cuts the
// sweep (stopSignal names it; the caller ends by it). Whatever stops it, the output
// holds the header and whole rows of the first variants only.
bool runSweep(const SweepPlan& plan, int out, SweepOutcome& outcome, std::string& error);

// The processors this process may run on (its affinity, so a batch system's share).
int availableProcessors();
