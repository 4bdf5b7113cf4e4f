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

// The hashes of the card in a frame (RGBA, bottom row first, left as it is) once turned by rotateFlag
// (a cv::rotate flag, or -1 for none); none when no card is found. Throws on a frame that is not RGBA.
std::optional<CardHashes> FindCardHashes(const cv::Mat& frame, int rotateFlag, bool logVerbose);

// One frame through counter-rotation, detection, hashing and ranking. frame is RGBA, bottom row first,
// and is left as it is. None when no card is found; errors are logged as "Classify failed:" and give
// none too.
std::optional<ResultList> ClassifyFrame(const cv::Mat& frame, int counterRotation, const HashMatcher& matcher,
                                        bool logVerbose, MatchRule* rule = nullptr);

}  // namespace scanner
