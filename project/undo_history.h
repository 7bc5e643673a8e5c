// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The undo history of a fixed-size record: the states the user committed, one entry per
// edit. Only the state the history stands at is held whole; every entry holds the bytes
// that its edit changed, so a thousand small edits take a few records' worth.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <vector>

// Bytes offset .. offset + size - 1 of the record.
struct ByteRange {
    std::size_t offset;
    std::size_t size;
};

class UndoHistory {
  public:
    // Names an edit (an id the caller defines) from the byte ranges it changed, sorted.
    using EditNamer = std::function<int(std::span<const ByteRange> changed)>;

    // A history of records of recordSize bytes that keeps and restores only the tracked
    // ranges (what the rest holds is recomputed or belongs to no edit). The quiet ones
    // among them are kept and restored too, but a change of them alone is no edit (what
    // a window stores as it shows the record). It keeps the last capacity edits (at least
    // one).
    UndoHistory(std::size_t recordSize, std::vector<ByteRange> tracked,
                std::vector<ByteRange> quiet, EditNamer namer,
                std::size_t capacity = defaultCapacity);

    // The edits a history keeps unless told otherwise: a day's work of typical edits, a few
    // megabytes.
    static constexpr std::size_t defaultCapacity = 1000;

    // Starts a new history at state: nothing to undo or redo. The state is the saved one
    // when saved is true, else no state is.
    void reset(std::span<const std::byte> state, bool saved);

    // True when the tracked bytes of state, the quiet ones left out, differ from the
    // state the history stands at.
    bool differs(std::span<const std::byte> state) const;
    // A committed edit: when state differs, it becomes a new entry after the current one
    // (with the quiet bytes that changed as well),
    // what could be redone is dropped and, beyond the capacity, the oldest entry. True
    // when it recorded an entry.
    bool commit(std::span<const std::byte> state);

    // Steps back (forward) one entry and writes that state's tracked bytes into state;
    // false, with state untouched, when there is nothing to undo (redo).
    bool undo(std::span<std::byte> state);
    bool redo(std::span<std::byte> state);

    std::size_t undoCount() const { return position_; }
    std::size_t redoCount() const { return entries_.size() - position_; }
    // The name of the edit that undo (redo) would revert (repeat); only when there is one.
    int undoEdit() const { return entries_[position_ - 1].edit; }
    int redoEdit() const { return entries_[position_].edit; }
    // True when the history stands at the oldest edit it kept and older ones fell away
    // beyond the capacity: undo stops here though the user made more edits.
    bool atOldestKept() const { return position_ == 0 && dropped_ > 0; }

    // The state the history stands at becomes the saved one; the former saved state is no
    // longer marked.
    void markSaved() { saved_ = static_cast<std::ptrdiff_t>(position_); }
    // True when the history stands at the saved state.
    bool atSaved() const { return saved_ == static_cast<std::ptrdiff_t>(position_); }

    // The state the history stands at; only its tracked bytes hold anything.
    std::span<const std::byte> current() const { return current_; }

    // Memory the history holds: the current state and every entry, bytes.
    std::size_t memoryUsed() const;

  private:
    // One edit: the ranges it changed, and their bytes in the state on the side of the
    // entry that the history does not stand on (the state before the edit while it can be
    // undone, the state after it once it has been).
    struct Entry {
        std::vector<std::uint32_t> ranges;  // offset, size, offset, size, ...
        std::vector<std::byte> bytes;
        int edit = 0;

        std::vector<ByteRange> changed() const;
    };

    // The entry from here to there: where they differ, with there's bytes.
    Entry between(const std::byte* here, const std::byte* there) const;
    void absorb(std::span<const std::byte> state);
    // The whole state on the other side of an entry next to the current one.
    std::vector<std::byte> neighbour(const Entry& entry) const;
    void remake(Entry& entry, const std::vector<std::byte>& other);
    bool sameTracked(const std::byte* state) const;
    void copyTracked(const std::byte* state);
    void swapBytes(Entry& entry);
    void writeState(std::span<std::byte> state) const;

    std::vector<ByteRange> tracked_;
    std::vector<ByteRange> compared_;  // the tracked ranges without the quiet ones
    EditNamer namer_;
    std::size_t capacity_;
    std::vector<std::byte> current_;
    std::deque<Entry> entries_;
    std::size_t position_ = 0;  // entries before the current state
    std::ptrdiff_t saved_ = 0;  // the saved state's position; -1: none is kept
    std::size_t dropped_ = 0;   // edits that fell away since the reset
};
