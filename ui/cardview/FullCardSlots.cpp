// SPDX-License-Identifier: MIT
#include "ui/cardview/FullCardSlots.h"

// Index arithmetic for the pager, wrapping at both ends: with 5 cards, index 4 has 0 on its right
// and 3 on its left.
FullCardSlots::Indexes FullCardSlots::At(int index, int count) {
    if (count <= 0) return {};
    return {index, (index + 1) % count, index == 0 ? count - 1 : index - 1};
}

int FullCardSlots::Step(int index, int count, int direction) {
    if (count <= 0) return 0;
    if (direction == kNext) return (index + 1) % count;
    if (direction == kPrevious) return index == 0 ? count - 1 : index - 1;
    return index;
}
