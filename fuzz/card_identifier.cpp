// SPDX-License-Identifier: MIT
// A card key of the scanner's hash labels.
#include <stdexcept>

#include "catalogue/manager/CardIdentifier.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    try {
        catalogue::CardIdentifier id(fuzz::Text(data, size));
        (void)id.GetAssetBundleName();
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
