// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/undo_history.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

namespace {

// A record of 4096 bytes whose first 16 bytes are not tracked (they stand for what the
// calculation writes); the edit's name is the offset of the first byte it changed.
class UndoHistoryTest : public ::testing::Test {
  protected:
    static constexpr std::size_t size = 4096;
    static constexpr std::size_t untracked = 16;
    static constexpr std::size_t quiet = 4000;  // 4 bytes a window stores as it shows them

    UndoHistoryTest()
        : history(size, {{untracked, size - untracked}}, {{quiet, 4}},
                  [](std::span<const ByteRange> changed) {
                      return static_cast<int>(changed.front().offset);
                  }),
          record(size) {
        history.reset(record, true);
    }

    // Writes value at each offset and commits; true when the history took an entry.
    bool edit(std::initializer_list<std::size_t> offsets, std::byte value) {
        for (std::size_t offset : offsets)
            record[offset] = value;
        return history.commit(record);
    }
    std::byte at(std::size_t offset) const { return record[offset]; }

    UndoHistory history;
    std::vector<std::byte> record;
};

// Undo and redo walk the committed states, each a whole state (every byte the edit
// changed), and stop with the record untouched at either end.
TEST_F(UndoHistoryTest, UndoAndRedoWalkTheCommittedStates) {
    ASSERT_TRUE(edit({100}, std::byte{1}));
    ASSERT_TRUE(edit({200, 3000}, std::byte{2}));
    ASSERT_TRUE(edit({100}, std::byte{3}));
    EXPECT_EQ(history.undoCount(), 3u);

    struct State {
        std::byte at100, at200, at3000;
    };
    const State states[] = {{std::byte{0}, std::byte{0}, std::byte{0}},
                            {std::byte{1}, std::byte{0}, std::byte{0}},
                            {std::byte{1}, std::byte{2}, std::byte{2}},
                            {std::byte{3}, std::byte{2}, std::byte{2}}};
    auto expectState = [&](int index, const char* when) {
        EXPECT_EQ(at(100), states[index].at100) << when << " state " << index;
        EXPECT_EQ(at(200), states[index].at200) << when << " state " << index;
        EXPECT_EQ(at(3000), states[index].at3000) << when << " state " << index;
    };
    for (int index = 2; index >= 0; --index) {
        ASSERT_TRUE(history.undo(record));
        expectState(index, "undo to");
    }
    EXPECT_FALSE(history.undo(record));
    expectState(0, "undo at the start keeps");
    for (int index = 1; index <= 3; ++index) {
        ASSERT_TRUE(history.redo(record));
        expectState(index, "redo to");
    }
    EXPECT_FALSE(history.redo(record));
    expectState(3, "redo at the end keeps");
}

// What changed between two commit points (a brush stroke, a slider dragged from press to
// release, several boxes before one poll) is one entry; a commit point that finds nothing
// changed (a poll tick, a change in what is not tracked) takes none.
TEST_F(UndoHistoryTest, OneEntryHoldsEverythingChangedBetweenTwoCommits) {
    for (std::size_t cell = 500; cell < 2500; cell += 37)
        record[cell] = std::byte{7};
    ASSERT_TRUE(history.commit(record));
    EXPECT_FALSE(history.commit(record)) << "an unchanged record is no edit";
    record[3] = std::byte{9};
    EXPECT_FALSE(history.commit(record)) << "untracked bytes are no edit";
    EXPECT_EQ(history.undoCount(), 1u);

    ASSERT_TRUE(history.undo(record));
    for (std::size_t cell = 500; cell < 2500; cell += 37)
        EXPECT_EQ(record[cell], std::byte{0})
            << "one undo takes back the whole stroke, cell " << cell;
    EXPECT_EQ(record[3], std::byte{9}) << "an undo leaves the untracked bytes alone";
}

// Bytes a window stores as it shows the record are no edit alone: they join the state
// the history stands at, wherever that is, and the states on either side stay as they
// were; with an edit they go into its entry.
TEST_F(UndoHistoryTest, QuietBytesAloneAreNoEditButJoinTheCurrentState) {
    EXPECT_FALSE(edit({quiet}, std::byte{5}));
    EXPECT_EQ(history.undoCount(), 0u);
    record[100] = std::byte{1};
    ASSERT_TRUE(edit({quiet}, std::byte{6}));
    EXPECT_EQ(history.undoEdit(), 100) << "named after what is no quiet byte";
    ASSERT_TRUE(history.undo(record));
    EXPECT_EQ(at(quiet), std::byte{5}) << "the state before the edit, as it was shown";

    EXPECT_FALSE(edit({quiet}, std::byte{7}));
    EXPECT_EQ(history.redoCount(), 1u) << "joining the current state keeps the redo";
    ASSERT_TRUE(history.redo(record));
    EXPECT_EQ(at(100), std::byte{1});
    EXPECT_EQ(at(quiet), std::byte{6});
    ASSERT_TRUE(history.undo(record));
    EXPECT_EQ(at(100), std::byte{0});
    EXPECT_EQ(at(quiet), std::byte{7});
}

// Undoing and then editing drops what could have been redone, as every editor does.
TEST_F(UndoHistoryTest, NewEditAfterUndoClearsRedo) {
    edit({100}, std::byte{1});
    edit({200}, std::byte{2});
    ASSERT_TRUE(history.undo(record));
    ASSERT_TRUE(history.undo(record));
    EXPECT_EQ(history.redoCount(), 2u);
    ASSERT_TRUE(edit({300}, std::byte{3}));
    EXPECT_EQ(history.redoCount(), 0u);
    EXPECT_FALSE(history.redo(record));
    EXPECT_EQ(history.undoEdit(), 300);
    ASSERT_TRUE(history.undo(record));
    EXPECT_EQ(at(100), std::byte{0});
    EXPECT_EQ(at(200), std::byte{0});
    EXPECT_EQ(at(300), std::byte{0});
}

// The saved marker says when the record is the saved state again: after undoing back to
// it, after redoing forward to it, never once the state it marked cannot be reached.
TEST_F(UndoHistoryTest, SavedMarkerFollowsTheSavedState) {
    EXPECT_TRUE(history.atSaved()) << "a loaded project is saved";
    edit({100}, std::byte{1});
    EXPECT_FALSE(history.atSaved());
    history.undo(record);
    EXPECT_TRUE(history.atSaved()) << "undoing back to the loaded state";

    history.redo(record);
    edit({200}, std::byte{2});
    history.markSaved();  // saved after two edits
    history.undo(record);
    EXPECT_FALSE(history.atSaved());
    history.redo(record);
    EXPECT_TRUE(history.atSaved()) << "redoing forward to the saved state";

    history.undo(record);
    edit({300}, std::byte{3});  // the saved state was among the undone ones
    for (bool moved = true; moved; moved = history.undo(record))
        EXPECT_FALSE(history.atSaved()) << "the saved state cannot be reached any more";

    history.reset(record, false);  // a recovered project: no state of it is saved
    EXPECT_FALSE(history.atSaved());
    edit({400}, std::byte{4});
    history.undo(record);
    EXPECT_FALSE(history.atSaved());
}

// The history keeps the last thousand edits; the oldest go, and with them a saved state
// that only they led back to. Undone to the oldest it kept, it tells that older edits fell
// away, which a history that still holds every edit does not.
TEST_F(UndoHistoryTest, KeepsTheLastThousandEditsAndTellsWhenOlderOnesFellAway) {
    constexpr int kept = 1000, made = 1050;
    auto byteOf = [](int i) { return static_cast<std::size_t>(untracked + i); };
    for (int i = 1; i <= kept; ++i)
        ASSERT_TRUE(edit({byteOf(i)}, std::byte{1}));
    while (history.undo(record)) {
    }
    EXPECT_FALSE(history.atOldestKept()) << "every edit is still there";
    EXPECT_TRUE(history.atSaved());
    while (history.redo(record)) {
    }

    for (int i = kept + 1; i <= made; ++i)
        ASSERT_TRUE(edit({byteOf(i)}, std::byte{1}));
    EXPECT_EQ(history.undoCount(), static_cast<std::size_t>(kept));
    int undone = 0;
    while (history.undo(record))
        ++undone;
    EXPECT_EQ(undone, kept);
    for (int i = 1; i <= made; ++i)
        EXPECT_EQ(at(byteOf(i)), i <= made - kept ? std::byte{1} : std::byte{0})
            << "the oldest state kept is the one after edit 50; byte of edit " << i;
    EXPECT_FALSE(history.atSaved()) << "the loaded state dropped out of the history";
    EXPECT_TRUE(history.atOldestKept());
    ASSERT_TRUE(history.redo(record));
    EXPECT_FALSE(history.atOldestKept());
    history.reset(record, true);
    EXPECT_FALSE(history.atOldestKept());
}

// Entries hold the bytes an edit changed, not copies of the record: a hundred small
// edits of a project-sized record take far less than one more record.
TEST(UndoHistoryMemory, StoresOnlyTheChangedBytes) {
    constexpr std::size_t size = 660100;
    std::vector<std::byte> record(size);
    UndoHistory history(size, {{0, size}}, {}, {});
    history.reset(record, true);
    const std::size_t empty = history.memoryUsed();
    for (std::size_t i = 0; i < 100; ++i) {
        // A float in a different place each time, and three more next to each other.
        std::memset(record.data() + (i * 6481) % (size - 16), static_cast<int>(i + 1), 4);
        std::memset(record.data() + (i * 977 + 33) % (size - 16), static_cast<int>(i + 1), 12);
        ASSERT_TRUE(history.commit(record));
    }
    EXPECT_LT(history.memoryUsed() - empty, 100u * 200u)
        << "a hundred edits of 16 bytes each took " << history.memoryUsed() - empty << " bytes";
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(history.undo(record));
    EXPECT_EQ(std::count(record.begin(), record.end(), std::byte{0}),
              static_cast<std::ptrdiff_t>(size))
        << "undoing them all gives back the empty record";
}

}  // namespace
