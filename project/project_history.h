// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The undo history of the live project record: its committed states, one entry per
// edit, each named after what the edit changed.
//
// An entry keeps the bytes a calculation starts from, not its results: the inputs and the
// results it reads without writing them afresh (the skin table the shape generated, the
// solar efficiencies, the facade openings). An undo restores those and the calculation
// that follows writes every other result again, so a skin regenerated after a shape edit
// goes back with the edit, and a thousand edits take far less memory than results would.
// The calculation reads the collector efficiencies that the one before it stored and
// stores them afresh at its end; the history keeps them as read, so the results written
// after an undo are the very bits the project had. A change of them alone (a dialog
// cancelled after its values were calculated) is no edit, nor one of what windows store
// as they show the record. The project's name belongs to its file, not to an edit: an
// undo keeps it. The project's extra values (project/extra_values.h) are kept with the
// record: the history's state is the record's bytes followed by theirs.

#include <cstddef>
#include <span>
#include <vector>

#include "calc/time_base.h"
#include "project/undo_history.h"

struct ProjectRecord;

enum class ProjectEdit : int {
    other,
    location,
    climateData,
    surroundings,
    shape,
    volume,
    people,
    buildingUse,
    useParameters,
    systemsEfficiency,
    solarHotWater,
    photovoltaics,
    interiorDivisions,
    interior,
    skin,
    weatherFileImport,  // a location with the climate of a weather file
    energyCarriers,
    floorArea,
    comfortStandard,
    discountRate,
};
inline constexpr int projectEditCount = static_cast<int>(ProjectEdit::discountRate) + 1;

// The record's bytes that the history keeps and an undo restores.
std::vector<ByteRange> projectHistoryRanges();

// The edit that changed these ranges of the history's state (sorted): the window, or the summary
// panel's field, whose values they hold. A change that reaches several (a location that
// moves the site height, a shape that regenerates the skin) is named after the one that
// brings the others about.
ProjectEdit projectEditOf(std::span<const ByteRange> changed);
// The same for the changes that made record what it is: a location that brings the climate
// of a weather file is that file's import.
ProjectEdit projectEditOf(std::span<const ByteRange> changed, const ProjectRecord& record);

// The edit's name in the three languages (English, Catalan, Spanish; UTF-8, lower case),
// as the edit menu says what it would undo.
const char* const* projectEditName(ProjectEdit edit);

class ProjectHistory {
  public:
    explicit ProjectHistory(std::size_t capacity = UndoHistory::defaultCapacity);

    // Starts a new history at the live record, computed (New, Load, a recovered project,
    // the start-up); saved tells whether that is the saved state.
    void reset(bool saved);
    // Called just before every calculation of the live record.
    void calculationStarts();
    // Before calculating again a state just calculated, of which only values no
    // calculation reads have changed since (what a window stores as it shows the record):
    // the collector efficiencies go back to those the last calculation read, so that it
    // gives the same results again rather than those of one calculation later.
    void readEfficienciesAgain();

    // A commit point: the live record, computed since its last change, becomes a new
    // entry when it differs from the current one. True when it did.
    bool commit();
    // True when the live record holds changes that are no entry yet.
    bool differs() const;

    // Takes the live record one entry back (forward); false when there is none. The
    // caller calculates it then (calculationStarts and the calculation).
    bool undo();
    bool redo();

    void markSaved() { history_.markSaved(); }
    bool atSaved() const { return history_.atSaved(); }
    std::size_t undoCount() const { return history_.undoCount(); }
    std::size_t redoCount() const { return history_.redoCount(); }
    ProjectEdit undoEdit() const { return static_cast<ProjectEdit>(history_.undoEdit()); }
    ProjectEdit redoEdit() const { return static_cast<ProjectEdit>(history_.redoEdit()); }
    bool atOldestKept() const { return history_.atOldestKept(); }
    std::size_t memoryUsed() const { return history_.memoryUsed(); }

  private:
    // Runs action on the live record while it holds these collector efficiencies.
    template <typename Action>
    auto withEfficiencies(const float* efficiencies, Action action) const;

    // The live record and extra values copied into the state, and back.
    std::span<std::byte> gather() const;
    void scatter() const;

    UndoHistory history_;
    float efficienciesRead_[seasonCount] = {};
    mutable std::vector<std::byte> state_;
};
