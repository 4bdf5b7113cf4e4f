// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/object/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListCellView.h"
#include "engine/ui/RawImage.h"

struct FeaturedCardScrollerData;

// One card of the featured carousel, with its reflection beneath; a tap opens the viewer on it.
class FeaturedCardCellView : public engine::ListCellView {
  public:
    static constexpr const char* kNamePrefix = "Featured_";

    engine::Ref<engine::RawImage> featuredCardObject;
    engine::Ref<engine::RawImage> cardImageReflection;
    engine::Ref<engine::Button> button;

    void SetData(const FeaturedCardScrollerData& data);
    static void ClickBehavior(const std::string& cardImageName);
};
