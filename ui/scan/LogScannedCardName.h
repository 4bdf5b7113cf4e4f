// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Object.h"
#include "engine/ui/Text.h"
#include "scanner/ImageDetectionPipeline.h"

// A debug label that shows the card a scanner announced, once something registers it as a listener.
class LogScannedCardName : public engine::Component {
  public:
    void CardScanned(const std::string& cardName, const std::vector<std::string>& otherOptions);

    engine::Ref<scanner::ImageDetectionPipeline> scanner;
    engine::Ref<engine::Text> logOutput;
};
