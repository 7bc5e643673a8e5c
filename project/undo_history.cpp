// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/undo_history.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Two changed runs closer than this are stored as one: a range costs its offset and size.
constexpr std::size_t joinGap = 2 * sizeof(std::uint32_t);
// Equal stretches are skipped a block at a time.
constexpr std::size_t block = 64;

// The ranges sorted, joined where they touch and cut to the record.
std::vector<ByteRange> normalised(std::vector<ByteRange> ranges, std::size_t recordSize) {
    std::ranges::sort(ranges, {}, &ByteRange::offset);
    std::vector<ByteRange> result;
    for (ByteRange range : ranges) {
        if (range.offset >= recordSize) continue;
        range.size = std::min(range.size, recordSize - range.offset);
        if (range.size == 0) continue;
        if (!result.empty() && range.offset <= result.back().offset + result.back().size) {
            ByteRange& last = result.back();
            last.size = std::max(last.offset + last.size, range.offset + range.size) - last.offset;
        } else {
            result.push_back(range);
        }
    }
    return result;
}

// The ranges without the parts that the (normalised) cuts cover.
std::vector<ByteRange> without(const std::vector<ByteRange>& ranges,
                               const std::vector<ByteRange>& cuts) {
    std::vector<ByteRange> result;
    for (ByteRange range : ranges) {
        std::size_t at = range.offset;
        const std::size_t end = range.offset + range.size;
        for (const ByteRange& cut : cuts) {
            if (cut.offset + cut.size <= at || cut.offset >= end) continue;
            if (cut.offset > at) result.push_back({at, cut.offset - at});
            at = std::max(at, cut.offset + cut.size);
        }
        if (at < end) result.push_back({at, end - at});
    }
    return result;
}

// The runs of bytes in which a and b differ within range, appended to runs; runs of the
// range closer than joinGap become one.
void differingRuns(const std::byte* a, const std::byte* b, ByteRange range,
                   std::vector<ByteRange>& runs) {
    std::size_t at = range.offset;
    const std::size_t end = range.offset + range.size;
    while (at < end) {
        const std::size_t step = std::min(block, end - at);
        if (std::memcmp(a + at, b + at, step) == 0) {
            at += step;
            continue;
        }
        while (at < end && a[at] == b[at])
            ++at;
        std::size_t runEnd = at;
        // A run ends at the first stretch of joinGap equal bytes (or the range's end).
        for (std::size_t equal = 0; runEnd < end && equal < joinGap; ++runEnd)
            equal = a[runEnd] == b[runEnd] ? equal + 1 : 0;
        while (runEnd > at && a[runEnd - 1] == b[runEnd - 1])
            --runEnd;
        if (!runs.empty() && runs.back().offset >= range.offset &&
            runs.back().offset + runs.back().size + joinGap > at)
            runs.back().size = runEnd - runs.back().offset;
        else
            runs.push_back({at, runEnd - at});
        at = runEnd;
    }
}

}  // namespace

UndoHistory::UndoHistory(std::size_t recordSize, std::vector<ByteRange> tracked,
                         std::vector<ByteRange> quiet, EditNamer namer, std::size_t capacity)
    : tracked_(normalised(std::move(tracked), recordSize)),
      compared_(without(tracked_, normalised(std::move(quiet), recordSize))),
      namer_(std::move(namer)),
      capacity_(std::max<std::size_t>(capacity, 1)),
      current_(recordSize) {}

void UndoHistory::reset(std::span<const std::byte> state, bool saved) {
    entries_.clear();
    position_ = 0;
    dropped_ = 0;
    saved_ = saved ? 0 : -1;
    copyTracked(state.data());
}

bool UndoHistory::differs(std::span<const std::byte> state) const {
    for (const ByteRange& range : compared_)
        if (std::memcmp(current_.data() + range.offset, state.data() + range.offset, range.size) !=
            0)
            return true;
    return false;
}

bool UndoHistory::commit(std::span<const std::byte> state) {
    if (!differs(state)) {
        if (!sameTracked(state.data())) absorb(state);
        return false;
    }
    // A new edit after undoing: the undone entries, and a saved state among them, are gone.
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position_), entries_.end());
    if (saved_ > static_cast<std::ptrdiff_t>(position_)) saved_ = -1;

    Entry entry = between(state.data(), current_.data());
    entry.edit = namer_ ? namer_(entry.changed()) : 0;
    copyTracked(state.data());
    entries_.push_back(std::move(entry));
    ++position_;

    if (entries_.size() > capacity_) {
        // The state before the oldest entry can no longer be reached.
        entries_.pop_front();
        --position_;
        ++dropped_;
        saved_ = saved_ > 0 ? saved_ - 1 : -1;
    }
    return true;
}

// Quiet bytes that changed alone join the current state; the entries on either side are
// made again against it, so that undo and redo still reach their states exactly.
void UndoHistory::absorb(std::span<const std::byte> state) {
    std::vector<std::byte> before, after;
    if (position_ > 0) before = neighbour(entries_[position_ - 1]);
    if (position_ < entries_.size()) after = neighbour(entries_[position_]);
    copyTracked(state.data());
    if (!before.empty()) remake(entries_[position_ - 1], before);
    if (!after.empty()) remake(entries_[position_], after);
}

std::vector<std::byte> UndoHistory::neighbour(const Entry& entry) const {
    std::vector<std::byte> state = current_;
    const std::byte* stored = entry.bytes.data();
    for (std::size_t i = 0; i < entry.ranges.size(); i += 2) {
        std::memcpy(state.data() + entry.ranges[i], stored, entry.ranges[i + 1]);
        stored += entry.ranges[i + 1];
    }
    return state;
}

void UndoHistory::remake(Entry& entry, const std::vector<std::byte>& other) {
    const int edit = entry.edit;
    entry = between(current_.data(), other.data());
    entry.edit = edit;
}

UndoHistory::Entry UndoHistory::between(const std::byte* here, const std::byte* there) const {
    std::vector<ByteRange> runs;
    for (const ByteRange& range : tracked_)
        differingRuns(here, there, range, runs);
    Entry entry;
    std::size_t total = 0;
    for (const ByteRange& run : runs)
        total += run.size;
    entry.ranges.reserve(2 * runs.size());
    entry.bytes.resize(total);
    std::byte* out = entry.bytes.data();
    for (const ByteRange& run : runs) {
        entry.ranges.push_back(static_cast<std::uint32_t>(run.offset));
        entry.ranges.push_back(static_cast<std::uint32_t>(run.size));
        std::memcpy(out, there + run.offset, run.size);
        out += run.size;
    }
    return entry;
}

std::vector<ByteRange> UndoHistory::Entry::changed() const {
    std::vector<ByteRange> runs;
    for (std::size_t i = 0; i < ranges.size(); i += 2)
        runs.push_back({ranges[i], ranges[i + 1]});
    return runs;
}

bool UndoHistory::sameTracked(const std::byte* state) const {
    for (const ByteRange& range : tracked_)
        if (std::memcmp(current_.data() + range.offset, state + range.offset, range.size) != 0)
            return false;
    return true;
}

void UndoHistory::copyTracked(const std::byte* state) {
    for (const ByteRange& range : tracked_)
        std::memcpy(current_.data() + range.offset, state + range.offset, range.size);
}

bool UndoHistory::undo(std::span<std::byte> state) {
    if (position_ == 0) return false;
    --position_;
    swapBytes(entries_[position_]);
    writeState(state);
    return true;
}

bool UndoHistory::redo(std::span<std::byte> state) {
    if (position_ == entries_.size()) return false;
    swapBytes(entries_[position_]);
    ++position_;
    writeState(state);
    return true;
}

std::size_t UndoHistory::memoryUsed() const {
    std::size_t used = sizeof *this + current_.capacity() +
                       (tracked_.capacity() + compared_.capacity()) * sizeof(ByteRange);
    for (const Entry& entry : entries_)
        used +=
            sizeof entry + entry.ranges.capacity() * sizeof(std::uint32_t) + entry.bytes.capacity();
    return used;
}

// Crossing an entry exchanges its bytes with the current state's: the entry then holds
// the side just left.
void UndoHistory::swapBytes(Entry& entry) {
    std::byte* stored = entry.bytes.data();
    for (std::size_t i = 0; i < entry.ranges.size(); i += 2) {
        std::byte* live = current_.data() + entry.ranges[i];
        const std::size_t size = entry.ranges[i + 1];
        std::swap_ranges(live, live + size, stored);
        stored += size;
    }
}

// Every tracked byte, not only the entry's: the state becomes exactly the entry's.
void UndoHistory::writeState(std::span<std::byte> state) const {
    for (const ByteRange& range : tracked_)
        std::memcpy(state.data() + range.offset, current_.data() + range.offset, range.size);
}
