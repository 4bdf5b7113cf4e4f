// SPDX-License-Identifier: MIT
#pragma once

// Which cards of a paged list the viewer's three slots hold, and which one a page change lets go.
struct FullCardSlots {
    // -1 pages to the next card (the content left to the left), +1 to the previous one.
    enum Direction { kNext = -1, kNone = 0, kPrevious = 1 };

    // Card indexes of the middle, right and left slots with the middle at `index` of `count` cards,
    // wrapping at both ends.
    struct Indexes {
        int middle = 0;
        int right = 0;
        int left = 0;
        bool operator==(const Indexes&) const = default;
    };
    static Indexes At(int index, int count);
    // The middle index after a page change in `direction`.
    static int Step(int index, int count, int direction);
    // With more than two cards the card that leaves the slots is shown nowhere else and can be let go.
    static bool UnloadsRecycled(int count) { return count > 2; }
};
