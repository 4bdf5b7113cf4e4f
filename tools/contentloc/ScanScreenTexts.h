// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <vector>

namespace contentloc {

// One text of the scan screen in the eight languages, in LanguageTags() order.
struct ScanScreenText {
    const char* resourceID;
    std::array<const char*, 8> text;
};

// The scan screen's texts: the toggle, the tips, the camera messages and the result panel.
const std::vector<ScanScreenText>& ScanScreenTexts();

}  // namespace contentloc
