// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "catalogue/manager/SetInfo.h"
#include "content/localization/LocTMP.h"
#include "engine/object/Component.h"
#include "engine/object/Object.h"
#include "engine/packages/Asset.h"
#include "engine/ui/Image.h"

// One row of a set group in the expansion picker: the set's symbol and title.
class ExpansionSetEntry : public engine::Component {
  public:
    // Shows the set's title key and its symbol; the symbol's image is hidden when there is none.
    void SetupExpansion(const catalogue::SetInfo& set, std::shared_ptr<engine::packages::Sprite> icon);
    // A row that carries only a title key.
    void SetupTitle(const std::string& titleKey);

    engine::Ref<engine::Image> logoImg;
    engine::Ref<content::LocTMP> logoTitle;
};
