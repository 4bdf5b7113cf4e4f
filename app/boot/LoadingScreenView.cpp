// SPDX-License-Identifier: MIT
#include "app/boot/LoadingScreenView.h"

#include "engine/ui/Animator.h"
#include "engine/ui/UIObjects.h"
#include "ui/kit/AnimatorControllers.h"
#include "ui/kit/Palette.h"
#include "ui/kit/ViewBuilding.h"
#include "ui/shell/ConfirmDialogView.h"

namespace {

using engine::Vector2;
using ui::kit::Box;
using ui::kit::Space;
using ui::kit::TextStyle;

// Builds the loading screen and its cards in code. BuildLoadingScreen lays out the title, text and
// bar under one animated screen object and returns the parts that start-up drives. The bar gets
// the card template by name and later creates its cards from it through BuildLoadingCard.
constexpr Vector2 kTitleSize{Space(56), Space(12)};
// Half the panel, a gap and half the title, measured from the centre: the title's lower edge ends
// Space(2) above a centred panel.
constexpr Vector2 kTitleOffset{0, ui::shell::kDialogPanelSize.y / 2 + Space(2) + kTitleSize.y / 2};
// The card picture's own shape, 63:88.
constexpr Vector2 kLoadingCardSize{60, 84};

}  // namespace

LoadingScreenParts BuildLoadingScreen(engine::GameObject& root) {
    namespace kit = ui::kit;
    kit::MakeCanvas(root, 10);
    engine::GameObject& screen = kit::Stretched("LoadingScreen", &root).gameObject();
    kit::Fill(screen, kit::kInk);
    auto& screenAnimator = screen.AddComponent<engine::Animator>();
    screenAnimator.SetController(kit::LoadingScreenController());
    kit::Label(Box("Title", &screen, {0.5f, 0.5f}, kTitleSize, kTitleOffset).gameObject(), TextStyle::Title,
               kit::kPaper)
        .SetText("Card Collector");
    auto& loadText = kit::Label(
        Box("LoadingText", &screen, {0.5f, 0.5f}, {Space(56), Space(6)}, {0, -Space(5)}).gameObject(),
        TextStyle::Body, kit::kPaper);
    engine::GameObject& barObject =
        Box("LoadingBar", &screen, {0.5f, 0.5f}, {Space(57), Space(6)}, {0, -Space(14)}).gameObject();
    kit::CentredRow(barObject, Space(1));
    auto& bar = barObject.AddComponent<LoadingBar>();
    bar.loadingCardPrefab = engine::Template{kLoadingCardTemplate};
    // FinishLoad sets its trigger on this animator, which sits on the whole screen object and not
    // on the bar.
    bar.screenAnimation = &screenAnimator;

    // Dialogs is a sibling of LoadingScreen, created after it, so it is not part of the object
    // that hides.
    return {&loadText, &bar, &kit::Stretched("Dialogs", &root)};
}

void BuildLoadingCard(engine::GameObject& root) {
    engine::EnsureRectTransform(root).SetSizeDelta(kLoadingCardSize);
    ui::kit::Fill(root, ui::kit::kIdle);
    auto& animator = root.AddComponent<engine::Animator>();
    animator.SetController(ui::kit::LoadingCardController());
    // Must start switched off: LoadingBar lights a card by enabling this animator, and litCount
    // counts the enabled ones.
    animator.SetEnabled(false);
}
