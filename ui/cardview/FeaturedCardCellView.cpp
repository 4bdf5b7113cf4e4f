// SPDX-License-Identifier: MIT
#include "ui/cardview/FeaturedCardCellView.h"

#include "catalogue/manager/DataRowWrapperExtensions.h"
#include "engine/object/GameObject.h"
#include "ui/cardview/FeaturedCardManager.h"
#include "ui/cardview/FullCardOverlayManager.h"
#include "ui/cardview/LumoShaderMaterialManager.h"
#include "ui/shell/OverlayManager.h"

// Fills a carousel cell from one entry and opens the full-card viewer when the cell is tapped.
// SetData may run again on the same cell, so it renews the name and the click listener along with
// the textures. ClickBehavior is static and gets only the image name, so it does not depend on the
// cell.
void FeaturedCardCellView::SetData(const FeaturedCardScrollerData& data) {
    if (featuredCardObject) featuredCardObject->SetTexture(data.featuredCardImage);
    if (cardImageReflection) cardImageReflection->SetTexture(data.featuredCardImage);
    if (data.card && featuredCardObject)
        if (const LumoShaderMaterialManager* materials = LumoShaderMaterialManager::instance())
            featuredCardObject->SetMaterial(materials->GetMaterial(
                catalogue::DataRowWrapperExtensions::GetShaderMaterialName(*data.card)));
    // Named from the entry it shows, so that a rebound cell is found by its new card.
    gameObject().SetName(kNamePrefix + data.cardImageName);
    if (!button) return;
    // Without this, a rebound cell would also react for the cards it showed before.
    button->onClick.RemoveAllListeners();
    // The listener takes a copy, as data need not outlive this call.
    const std::string name = data.cardImageName;
    button->onClick.AddListener([name] { ClickBehavior(name); });
}

void FeaturedCardCellView::ClickBehavior(const std::string& cardImageName) {
    FullCardOverlayManager* viewer = FullCardOverlayManager::instance();
    // The overlay stays closed when the viewer does not accept the card.
    if (!viewer || !viewer->SetCard(cardImageName)) return;
    if (OverlayManager* overlays = OverlayManager::instance())
        overlays->OpenOverlay(FullCardOverlayManager::kOverlayIndex);
}
