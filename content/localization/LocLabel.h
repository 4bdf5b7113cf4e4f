// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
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
    // A text the language tables lack (or leave empty) comes from the built-in start-up table instead:
    // for labels that must never show blank, such as those of the consent popup.
    bool fallBackToStartUpTexts = false;

  protected:
    engine::Text* Target();
    // The text of an id from the language tables, or from the start-up table where allowed and needed;
    // none when there is nothing to look it up in.
    std::optional<std::string> Lookup(std::string_view resourceID) const;
    virtual void Show(std::string shown);
};

}  // namespace content
