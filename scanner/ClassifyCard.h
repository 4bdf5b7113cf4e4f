// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include <opencv2/core.hpp>

#include "scanner/HashMatcher.h"
#include "scanner/Pair.h"

namespace scanner {

// The cv::rotate flag that undoes a camera rotation of rotateAmount degrees (90, 180, 270 after
// normalising); throws std::invalid_argument for any other.
int GetFlagForRotation(int rotateAmount);

// One frame through counter-rotation, detection, hashing and ranking. frame is RGBA, bottom row first,
// and is changed in place. None when no card is found; errors are logged as "Classify failed:" and give
// none too.
std::optional<ResultList> ClassifyFrame(cv::Mat& frame, int counterRotation, const HashMatcher& matcher,
                                        bool logVerbose, MatchRule* rule = nullptr);

}  // namespace scanner
