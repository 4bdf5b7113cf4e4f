// SPDX-License-Identifier: MIT
#include "ui/cardview/FullCardSlots.h"

#include <gtest/gtest.h>

namespace {

using Indexes = FullCardSlots::Indexes;

// Each row gives the list size, the starting index, the direction, the index reached, and then the
// cards held by the middle, right and left slots. Stepping forward from 4 of 5 wraps to 0, with
// card 1 on the right and card 4 on the left.
TEST(FullCardSlots, TheSlotsWrapAroundEveryListSizeInBothDirections) {
    struct Case {
        int count, index, direction, next;
        Indexes slots;
        bool unloads;
    };
    const Case cases[] = {
        {1, 0, FullCardSlots::kNext, 0, {0, 0, 0}, false},
        {1, 0, FullCardSlots::kPrevious, 0, {0, 0, 0}, false},
        {2, 0, FullCardSlots::kNext, 1, {1, 0, 0}, false},
        {2, 1, FullCardSlots::kPrevious, 0, {0, 1, 1}, false},
        {3, 2, FullCardSlots::kNext, 0, {0, 1, 2}, true},
        {3, 0, FullCardSlots::kPrevious, 2, {2, 0, 1}, true},
        {5, 4, FullCardSlots::kNext, 0, {0, 1, 4}, true},
        {5, 0, FullCardSlots::kPrevious, 4, {4, 0, 3}, true},
        {5, 2, FullCardSlots::kNone, 2, {2, 3, 1}, true},
    };
    for (const Case& c : cases) {
        const int next = FullCardSlots::Step(c.index, c.count, c.direction);
        EXPECT_EQ(next, c.next) << c.count << " cards from " << c.index;
        EXPECT_EQ(FullCardSlots::At(next, c.count), c.slots) << c.count << " cards at " << next;
        // With one or two cards, the card leaving a slot is still shown in another, so its package
        // must stay.
        EXPECT_EQ(FullCardSlots::UnloadsRecycled(c.count), c.unloads) << c.count;
    }
}

TEST(FullCardSlots, AnEmptyListHoldsNothingToPage) {
    // Wrapping by a count of zero would divide by zero, so the empty list has to be handled apart.
    EXPECT_EQ(FullCardSlots::Step(0, 0, FullCardSlots::kNext), 0);
    EXPECT_EQ(FullCardSlots::At(0, 0), Indexes{});
}

}  // namespace
