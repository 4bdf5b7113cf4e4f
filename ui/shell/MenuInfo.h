// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/packages/Asset.h"

// One screen of the shell. Its object also carries the canvas group whose alpha the fades drive.
class MenuInfo : public engine::Component {
  public:
    // The title bar's text, a localisation key.
    std::string menuTitle;
    // None shows the default background colour.
    std::shared_ptr<engine::packages::Sprite> bgImage;
    bool darkenBG = false;
    // A top-level screen: showing it empties the back stack and clears the background picture.
    bool isBaseLevel = false;
};
