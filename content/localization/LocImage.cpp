// SPDX-License-Identifier: MIT
#include "content/localization/LocImage.h"

#include "content/localization/LocalizationSettings.h"
#include "engine/object/GameObject.h"

namespace content {

// Picks the first list entry whose language equals the current tag exactly and gives its texture
// to the image. This happens once, at start, so a later language change does not swap the picture.
void LocImage::Start() {
    if (!img) img = gameObject().GetComponent<engine::RawImage>();
    if (!img) return;
    const std::string tag = LocalizationSettings::instanceOrDefaults()->GetLanguageTag();
    for (const auto& entry : locImgs) {
        if (entry.language != tag) continue;
        img->SetTexture(entry.texture);
        return;
    }
}

}  // namespace content
