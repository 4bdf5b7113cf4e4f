// SPDX-License-Identifier: MIT
// The owned-cards files, MS-NRBF streams.
#include "catalogue/manager/OwnedCardsFile.h"
#include "engine/nrbf/NrbfTypes.h"
#include "fuzz/FuzzSupport.h"

// Feeds the raw input to the owned-cards reader; an NrbfError is an expected rejection, other
// exceptions escape to the fuzzer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    try {
        (void)catalogue::ReadOwnedCards({data, size});
    } catch (const engine::nrbf::NrbfError&) {
    }
    return 0;
}
