// SPDX-License-Identifier: MIT
#include "content/localization/LocTMP.h"

#include "content/config/ConfigService.h"
#include "content/localization/LocalizationSettings.h"
#include "engine/ui/LayoutRebuilder.h"

namespace content {

// Chooses the label's first text: a non-empty configuration value wins and ends the search,
// otherwise the start resource id is looked up, and with neither the element keeps what it shows.
// Both ways end in Show, which sets the text and can rebuild the layout.
void LocTMP::Start() {
    if (!configID.empty()) {
        if (auto* config = ConfigService::instance()) {
            const std::string tag = LocalizationSettings::instanceOrDefaults()->GetLanguageTag();
            std::string value = config->GetValue(configID + "_" + tag, "");
            if (!value.empty()) {
                SetTextRaw(std::move(value));
                return;
            }
        }
    }
    if (!startResourceID.empty()) SetTextByID(startResourceID);
}

void LocTMP::SetTextRaw(std::string shown) {
    Show(std::move(shown));
}

void LocTMP::Show(std::string shown) {
    auto* target = Target();
    if (!target) return;
    target->SetText(std::move(shown));
    // Comes after SetText so that the rebuild measures the new text.
    if (forceMeshUpdate) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(target->rectTransform());
}

}  // namespace content
