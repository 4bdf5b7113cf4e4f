// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/localization/FormatArg.h"
#include "engine/object/Component.h"
#include "engine/object/Object.h"
#include "engine/ui/Text.h"

namespace content {

// What the localised text labels share: the text element they fill and the look-ups by resource id.
class LocLabel : public engine::Component {
  public:
    void SetTextByID(std::string_view resourceID);
    // The looked-up text is a composite format filled with `args`.
    void SetTextByIDFormat(std::string_view resourceID, const std::vector<FormatArg>& args);

    // When none is set, the text element on the same object.
    engine::Ref<engine::Text> text;
    std::string startResourceID;

  protected:
    engine::Text* Target();
    virtual void Show(std::string shown);
};

}  // namespace content
