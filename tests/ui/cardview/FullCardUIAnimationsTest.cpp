// SPDX-License-Identifier: MIT
#include "ui/cardview/FullCardUIAnimations.h"

#include <gtest/gtest.h>

#include "tests/support/WidgetTestSupport.h"

namespace {

// An overlay with a middle card, two buttons and three fading controls, the last of them inactive.
// The constructor wires it all and enables it, so each test starts from the state that enabling
// leaves behind.
class FullCardUIAnimationsTest : public widgets_test::WidgetTest {
  protected:
    FullCardUIAnimationsTest() {
        auto& overlay = Stretched("FullCard");
        // Kept inactive while it is wired, so that the component is first enabled with its fields
        // already filled in.
        overlay.gameObject().SetActive(false);
        animations = &overlay.gameObject().AddComponent<FullCardUIAnimations>();
        auto& card = Rect("MiddleCard", {600, 840}, &overlay.gameObject());
        middleGroup = &card.gameObject().AddComponent<engine::CanvasGroup>();
        animations->middleCard = &card;
        // The first pass finds closeBtn empty and fills it with CardClose; the second finds it set
        // and fills resizeBtn with Resize. The order of the names therefore matters.
        for (const char* name : {"CardClose", "Resize"}) {
            auto& button =
                Rect(name, {96, 96}, &overlay.gameObject()).gameObject().AddComponent<engine::Button>();
            (animations->closeBtn ? animations->resizeBtn : animations->closeBtn) = &button;
        }
        for (const char* name : {"SetInfo", "Owned", "Hidden"}) {
            auto& group =
                Rect(name, {96, 96}, &overlay.gameObject()).gameObject().AddComponent<engine::CanvasGroup>();
            animations->fadeObjs.emplace_back(&group);
        }
        // An inactive control, there to show that the fades pass over it.
        animations->fadeObjs[2]->gameObject().SetActive(false);
        // Enabling happens here, and it is what hides the controls and picks the close button.
        overlay.gameObject().SetActive(true);
        runtime.Step();
    }
    FullCardUIAnimations* animations = nullptr;
    engine::CanvasGroup* middleGroup = nullptr;
};

TEST_F(FullCardUIAnimationsTest, EnablingHidesTheControlsAndShowsTheCloseButton) {
    for (const auto& group : animations->fadeObjs) EXPECT_EQ(group->alpha(), 0);
    EXPECT_TRUE(animations->closeBtn->gameObject().activeSelf());
    EXPECT_FALSE(animations->resizeBtn->gameObject().activeSelf());
    animations->SetCloseBtnActive(false);
    EXPECT_FALSE(animations->closeBtn->gameObject().activeSelf());
    EXPECT_TRUE(animations->resizeBtn->gameObject().activeSelf());
}

TEST_F(FullCardUIAnimationsTest, FadesReachTheirTargetsAndLeaveInactiveControlsAlone) {
    animations->FadeInObjs();
    EXPECT_TRUE(animations->fadeObjs[0]->interactable()) << "set at once";
    // Longer than the fade in, so the alphas can be compared exactly with their target.
    runtime.StepSeconds(0.3f);
    EXPECT_EQ(animations->fadeObjs[0]->alpha(), 1);
    EXPECT_EQ(animations->fadeObjs[1]->alpha(), 1);
    // Still at the 0 that enabling gave it: an inactive control is not faded in with the others.
    EXPECT_EQ(animations->fadeObjs[2]->alpha(), 0);
    animations->FadeOutObjs();
    // Input is refused as soon as the fade out starts, while the control may still be visible.
    EXPECT_FALSE(animations->fadeObjs[0]->interactable());
    runtime.StepSeconds(0.2f);
    EXPECT_EQ(animations->fadeObjs[0]->alpha(), 0);
}

TEST_F(FullCardUIAnimationsTest, TheIntroRisesIntoPlaceAndTheOutroDropsTheMaterialAndFades) {
    animations->FullCardIntro();
    runtime.Step();
    // One frame in, the card is still below its resting place at 0.
    EXPECT_LT(animations->middleCard->anchoredPosition().y, 0);
    runtime.StepSeconds(0.3f);
    EXPECT_EQ(animations->middleCard->anchoredPosition(), (engine::Vector2{0, 0}));
    EXPECT_EQ(middleGroup->alpha(), 1);

    // The card gets its image only now; the intro above ran without one.
    auto& image = animations->middleCard->gameObject().AddComponent<engine::RawImage>();
    animations->cardImg = &image;
    auto sheen = std::make_shared<engine::Material>();
    image.SetMaterial(sheen);
    animations->AddMaterialOverTime();
    // The material is taken off at once and the same object is put back after a delay, so the
    // image is plain in between.
    EXPECT_FALSE(image.material());
    runtime.StepSeconds(0.45f);
    EXPECT_EQ(image.material(), sheen);
    animations->FullCardOutro();
    // The outro removes the material straight away, before the fade has finished.
    EXPECT_FALSE(image.material());
    runtime.StepSeconds(0.2f);
    EXPECT_EQ(middleGroup->alpha(), 0);
}

}  // namespace
