// SPDX-License-Identifier: MIT
#include "content/localization/LocLabel.h"

#include "content/localization/CompositeFormat.h"
#include "content/localization/LocalizationAssetStub.h"
#include "content/localization/LocalizationManager.h"
#include "engine/object/GameObject.h"

namespace content {

// Finds a text by resource id and puts it into the label's text element, which is searched for on
// the same object when first needed and then kept. Both setters go through Lookup and then the
// virtual Show, so a subclass can change how a text is displayed without touching the look-up.
engine::Text* LocLabel::Target() {
    if (!text) text = gameObject().GetComponent<engine::Text>();
    return text.get();
}

void LocLabel::Show(std::string shown) {
    if (auto* target = Target()) target->SetText(std::move(shown));
}

std::optional<std::string> LocLabel::Lookup(std::string_view resourceID) const {
    auto* manager = LocalizationManager::instance();
    // HasText is asked first because GetString would log an error for an absent id. Without a
    // start-up table the look-up drops through to the manager, if there is one.
    if (fallBackToStartUpTexts && (!manager || !manager->HasText(resourceID)))
        if (auto stub = LocalizationAssetStub::instance()) return stub->GetString(resourceID);
    if (!manager) return std::nullopt;
    return manager->GetString(resourceID);
}

void LocLabel::SetTextByID(std::string_view resourceID) {
    if (auto shown = Lookup(resourceID)) Show(std::move(*shown));
}

void LocLabel::SetTextByIDFormat(std::string_view resourceID, const std::vector<FormatArg>& args) {
    if (auto shown = Lookup(resourceID)) Show(CompositeFormat::Format(*shown, args));
}

}  // namespace content
