// SPDX-License-Identifier: MIT
#include "content/localization/LocLabel.h"

#include "content/localization/CompositeFormat.h"
#include "content/localization/LocalizationManager.h"
#include "engine/object/GameObject.h"

namespace content {

engine::Text* LocLabel::Target() {
    if (!text) text = gameObject().GetComponent<engine::Text>();
    return text.get();
}

void LocLabel::Show(std::string shown) {
    if (auto* target = Target()) target->SetText(std::move(shown));
}

void LocLabel::SetTextByID(std::string_view resourceID) {
    auto* manager = LocalizationManager::instance();
    if (!manager) return;
    Show(manager->GetString(resourceID));
}

void LocLabel::SetTextByIDFormat(std::string_view resourceID, const std::vector<FormatArg>& args) {
    auto* manager = LocalizationManager::instance();
    if (!manager) return;
    Show(CompositeFormat::Format(manager->GetString(resourceID), args));
}

}  // namespace content
