// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include <opencv2/core.hpp>

#include "engine/routine/MonoBehaviour.h"

namespace app {

// The card a "synthetic:CARDKEY" camera holds up, taken from the content: the card's image package,
// loaded and kept once the content scene starts.
void SetSyntheticCardKey(std::string cardKey);
const std::string& SyntheticCardKey();

// The card picture of a key (RGBA, top row first) from its loaded image package; empty when the package
// is not loaded or has no picture of that name.
cv::Mat SyntheticCardPicture(const std::string& cardKey);

class SyntheticCardLoader : public engine::MonoBehaviour {
  public:
    void Start() override;

  private:
    engine::Routine Load(std::string cardKey);
};

}  // namespace app
