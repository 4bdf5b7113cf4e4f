// SPDX-License-Identifier: MIT
#include "ui/scan/ScanHashTable.h"

#include <memory>

void ScanHashTable::Start() {
    if (!pipeline) return;
    auto matcher = std::make_shared<scanner::HashMatcher>();
    // A refused table is logged; the scan ticks then fail and register nothing.
    matcher->Start();
    pipeline->hashMatcher = std::move(matcher);
}
