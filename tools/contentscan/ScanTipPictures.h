// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "tools/contentpack/ContentPack.h"

namespace contentscan {

inline constexpr int kTipCount = 4;

// The "scantips" package: one picture "scan_tip_" + n for each tip n from 1 to kTipCount.
contentpack::PackageSpec ScanTipsPackage();

// PNG of tip n's diagram.
std::string DrawTipPicture(int tip);

}  // namespace contentscan
