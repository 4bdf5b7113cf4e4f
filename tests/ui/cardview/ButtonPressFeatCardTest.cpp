// SPDX-License-Identifier: MIT
#include "ui/cardview/ButtonPressFeatCard.h"

#include <gtest/gtest.h>

#include "engine/ui/PointerEventData.h"
#include "tests/support/WidgetTestSupport.h"
#include "ui/shell/OverlayManager.h"

namespace {

struct Carousel : engine::MonoBehaviour, PausableScroller {
    void PauseScroll() override { ++pauses; }
    void ResumeScroll() override { ++resumes; }
    int pauses = 0, resumes = 0;
};

class ButtonPressFeatCardTest : public widgets_test::WidgetTest {
  protected:
    ButtonPressFeatCardTest() {
        cell = &Rect("Featured_ALP1_2", {268, 375});
        press = &cell->gameObject().AddComponent<ButtonPressFeatCard>();
        carousel = &engine::GameObject::Create("Carousel")->AddComponent<Carousel>();
        press->SetScrollerController(carousel);
        runtime.Step();
    }
    engine::RectTransform* cell = nullptr;
    ButtonPressFeatCard* press = nullptr;
    Carousel* carousel = nullptr;
    engine::PointerEventData event{nullptr};
};

TEST_F(ButtonPressFeatCardTest, PressingPausesTheCarouselAndShrinksFromTheCellsCurrentScale) {
    // The carousel has scaled the cell by its distance from the centre.
    cell->SetLocalScale({0.8f, 0.8f, 0.8f});
    press->OnPointerDown(event);
    EXPECT_EQ(carousel->pauses, 1);
    runtime.StepSeconds(0.2f);
    // The press scales by 0.95 from the cell's own size, 0.8 * 0.95 = 0.76, and release returns to
    // 0.8 rather than 1.
    EXPECT_NEAR(cell->localScale().x, 0.76f, 1e-5);
    EXPECT_FALSE(press->inTransition) << "an animation that ended is forgotten";
    press->OnPointerUp(event);
    runtime.StepSeconds(0.2f);
    EXPECT_NEAR(cell->localScale().x, 0.8f, 1e-5);
    EXPECT_EQ(carousel->resumes, 0) << "a press pauses without resuming";
}

TEST_F(ButtonPressFeatCardTest, AClickSetsTheReferenceScaleAtOnce) {
    press->OnPointerDown(event);
    runtime.StepSeconds(0.05f);
    // Arrives while the shrink is still running, so the scale of 1 must replace the animated value
    // without waiting for it to end.
    press->OnPointerClick(event);
    EXPECT_FLOAT_EQ(cell->localScale().x, 1);
}

}  // namespace
