// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/localization/LocTMP.h"
#include "engine/object/Component.h"
#include "engine/object/Object.h"
#include "engine/object/World.h"
#include "engine/packages/Asset.h"
#include "engine/ui/RectTransform.h"

// The button that shows the picked set group: its title and a row of its sets' symbols.
class ExpansionSelectBtn : public engine::Component {
  public:
    using Sprites = std::vector<std::shared_ptr<engine::packages::Sprite>>;

    // Shows the title key and one symbol object per icon in place of the previous ones, laid out at once.
    void UpdateButton(const std::string& titleLocID, const Sprites& newIcons);

    engine::Ref<content::LocTMP> titleTxt;
    engine::Ref<engine::RectTransform> iconsParent;
    engine::Template scanSelectIconPrefab;
    Sprites currentIcons;
    std::vector<engine::Ref<engine::GameObject>> currentIconGO;
};
