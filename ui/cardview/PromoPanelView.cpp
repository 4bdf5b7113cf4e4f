// SPDX-License-Identifier: MIT
#include "ui/cardview/PromoPanelView.h"

#include <string>

#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "ui/cardview/CardViewButtons.h"
#include "ui/cardview/SavePromoImage.h"
#include "ui/cardview/TarvishSelector.h"
#include "ui/kit/Palette.h"
#include "ui/kit/ViewBuilding.h"

namespace ui::cardview {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using kit::Space;
using kit::TextStyle;

// Builds the promotional-art panel in code and later opens it on a card. BuildPromoPanel creates
// the TarvishFullCard first and then hands it each piece as it is made; in its per-tab arrays
// index 0 is the card and index 1 the art, and headers, contents and options must keep that order.
// Clicks return to the component through a Ref. OpenPromoArt copies the viewer's picture into the
// finished panel, shows it and then switches to the art.
constexpr float kButton = kButtonSide;
constexpr float kCardAspect = 63.0f / 88.0f;

}  // namespace

TarvishFullCard& BuildPromoPanel(GameObject& parent, const PromoPanelPlace& place,
                                 engine::MonoBehaviour& loadHost, engine::CanvasGroup* setInfo) {
    const std::string& prefix = place.prefix;
    // Held one level down, so that opening the overlay (which shows its children) leaves it hidden.
    GameObject& holder = kit::Stretched(prefix + "PromoHolder", &parent).gameObject();
    RectTransform& panelRect = kit::Stretched(prefix + "PromoPanel", &holder);
    panelRect.SetOffsetMin({0, place.bottom});
    panelRect.SetOffsetMax({0, -place.top});
    GameObject& panel = panelRect.gameObject();
    kit::Fill(panel, kit::kInk);
    auto& tarvish = panel.AddComponent<TarvishFullCard>();
    auto& composer = panel.AddComponent<SavePromoImage>();
    // CombineImage adds the offsets to the corner's position, so -16 and 16 move the mark 16
    // pixels inwards from the right and bottom edges.
    composer.wmAnchor = SavePromoImage::WmAnchor::BottomRight;
    composer.xOffset = -16;
    composer.yOffset = 16;
    tarvish.TarvishUI = &panel.AddComponent<engine::CanvasGroup>();
    tarvish.setInfo = setInfo;
    tarvish.loadHost = &loadHost;
    // The click listeners capture this instead of a raw reference, so they can test whether the
    // component is still there.
    engine::Ref<TarvishFullCard> ref(&tarvish);

    RectTransform& tabs =
        kit::Box(prefix + "PromoTabs", &panel, {0.5f, 1}, {place.width, kButton}, {0, -kButton / 2});
    // Both arrays are indexed up to kTabs, so another tab needs an entry in each, as well as its
    // own position in the row.
    const char* tabKeys[] = {"ui_tarvish_tab_card", "ui_tarvish_tab_art"};
    const std::string tabNames[] = {prefix + "PromoTabCard", prefix + "PromoTabArt"};
    for (int i = 0; i < TarvishFullCard::kTabs; ++i) {
        GameObject& tab =
            kit::Box(tabNames[i], &tabs.gameObject(), {i == 0 ? 0.3f : 0.7f, 0.5f}, {Space(24), kButton})
                .gameObject();
        // The clear fill gives the whole tab box a surface that takes presses. The label and the
        // underline opt out of raycasts so that they do not intercept them.
        kit::Fill(tab, Color::clear());
        GameObject& label = kit::Stretched("Label", &tab).gameObject();
        kit::LocLabel(label, TextStyle::Heading, kit::kPaper, tabKeys[i]);
        auto& text = *label.GetComponent<engine::Text>();
        text.SetRaycastTarget(false);
        // The underline starts with no width and is handed to the selector as its indicator.
        RectTransform& underline = kit::Box("Underline", &tab, {0.5f, 0}, {0, Space(1) / 2}, {0, Space(1)});
        kit::Fill(underline.gameObject(), kit::kAccent).SetRaycastTarget(false);
        auto& selector = tab.AddComponent<TarvishSelector>();
        selector.selectMngr = &tarvish;
        selector.colorSel = kit::kAccent;
        // The unselected colour is the label's own paper colour at 60% opacity.
        selector.colorUnSel = {kit::kPaper.r, kit::kPaper.g, kit::kPaper.b, 0.6f};
        selector.text = &text;
        selector.selectIndicator = &underline;
        tarvish.selections[static_cast<std::size_t>(i)] = &selector;
        // The index is captured by value, so each tab keeps its own number after the loop has
        // moved on.
        tab.AddComponent<engine::Button>().onClick.AddPersistentListener([ref, i] {
            if (ref) ref->SetTarvishUI(i);
        });
    }

    // Tab 0: the card as the viewer shows it. Tab 1: the art, wider than tall, with the logo.
    for (int i = 0; i < TarvishFullCard::kTabs; ++i) {
        RectTransform& content = kit::Stretched(prefix + (i == 0 ? "PromoCardTab" : "PromoArtTab"), &panel);
        // Both contents get the same insets: the upper one clears the tab row, the lower one
        // leaves room for the save button.
        content.SetOffsetMax({0, -kButton - Space(2)});
        content.SetOffsetMin({0, kButton + Space(4)});
        tarvish.selectionObjs[static_cast<std::size_t>(i)] = &content;
        tarvish.selectionCanvases[static_cast<std::size_t>(i)] =
            &content.gameObject().AddComponent<engine::CanvasGroup>();
    }
    GameObject& cardTab = tarvish.selectionObjs[0]->gameObject();
    GameObject& cardPicture = kit::Stretched(prefix + "PromoCardImage", &cardTab).gameObject();
    auto& cardImage = cardPicture.AddComponent<engine::RawImage>();
    cardImage.SetRaycastTarget(false);
    auto& cardFit = cardPicture.AddComponent<engine::AspectRatioFitter>();
    cardFit.SetAspectMode(engine::AspectRatioFitter::AspectMode::FitInParent);
    // Width over height, about 0.72: in a square parent of 600 the card is 600 high and about 430
    // wide. The art uses the inverse, about 1.40, and comes out 600 wide and 430 high.
    cardFit.SetAspectRatio(kCardAspect);
    tarvish.cardImage = &cardImage;

    GameObject& artTab = tarvish.selectionObjs[1]->gameObject();
    RectTransform& artFrame = kit::Stretched(prefix + "PromoImage", &artTab);
    artFrame.SetOffsetMin({Space(2), 0});
    artFrame.SetOffsetMax({-Space(2), 0});
    auto& art = artFrame.gameObject().AddComponent<engine::RawImage>();
    art.SetRaycastTarget(false);
    auto& artFit = artFrame.gameObject().AddComponent<engine::AspectRatioFitter>();
    artFit.SetAspectMode(engine::AspectRatioFitter::AspectMode::FitInParent);
    artFit.SetAspectRatio(1 / kCardAspect);
    tarvish.promoImage = &art;
    // As a child of the art frame the logo follows the picture's fitted size. It sits in the
    // bottom right corner, the one the composer uses for the saved image.
    GameObject& logo = kit::Box(prefix + "PromoLogo", &artFrame.gameObject(), {1, 0}, {Space(16), Space(8)},
                                {-Space(8) - Space(1), Space(4) + Space(1)})
                           .gameObject();
    auto& logoImage = logo.AddComponent<engine::RawImage>();
    logoImage.SetRaycastTarget(false);
    tarvish.promoLogo = &logoImage;

    // Shown only with their tab: nothing for the card, the save button for the art.
    GameObject& cardOption = kit::Stretched(prefix + "PromoCardOption", &panel).gameObject();
    cardOption.SetActive(false);
    tarvish.selectionOptions[0] = &cardOption;
    engine::Button& save = TextButton(prefix + "SavePromo", panel, {0.5f, 0}, {Space(40), kButton},
                                      {0, kButton / 2 + Space(2)}, "ui_tarvish_save");
    save.gameObject().AddComponent<engine::CanvasGroup>();
    save.onClick.AddPersistentListener([ref] {
        if (ref) ref->SavePromoArtToCameraRoll();
    });
    // The save button is registered twice: as the art tab's option and as the saveToCamera object.
    tarvish.selectionOptions[1] = &save.gameObject();
    tarvish.saveToCamera = &save.gameObject();

    engine::Button& close = GlyphButton(prefix + "PromoClose", panel, {1, 1},
                                        {-kButton / 2 - Space(2), -kButton / 2}, "\u00d7", Color::clear());
    close.onClick.AddPersistentListener([ref] {
        if (ref) ref->InitializeTarvishUI(false, false);
    });
    // Hidden once everything is wired. OpenPromoArt switches this same object on again, reaching
    // it through the TarvishUI canvas group added to the panel above.
    panel.SetActive(false);
    return tarvish;
}

engine::Routine OpenPromoArt(engine::Ref<TarvishFullCard> promo, engine::Ref<engine::RawImage> card) {
    if (!promo) co_return;
    if (promo->cardImage && card) {
        // Texture and material are copied together, so the card keeps its shader look in the
        // panel.
        promo->cardImage->SetTexture(card->texture());
        promo->cardImage->SetMaterial(card->material());
    }
    promo->TarvishUI->gameObject().SetActive(true);
    promo->SetActiveTarvishUI(true);
    for (int frame = 0; frame < 2; ++frame) co_await engine::NextFrame{};
    // Checked again because the panel may have been destroyed during the two frames of waiting.
    if (promo) promo->SetTarvishUI(1);
}

}  // namespace ui::cardview
