// SPDX-License-Identifier: MIT
#include "ui/kit/DestroyBehaviours.h"

#include <gtest/gtest.h>

#include "engine/ui/Animator.h"
#include "engine/ui/AnimatorController.h"
#include "tests/support/WidgetTestSupport.h"

namespace {

// An animator state carrying the Destroy behaviour must remove the animator's whole game object
// once that state is entered.
class DestroyBehavioursTest : public widgets_test::WidgetTest {};

TEST_F(DestroyBehavioursTest, DestroyGoesWithItsStateOnEntry) {
    auto graph = std::make_shared<engine::AnimatorController>("Gone");
    graph->AddState("Gone", 1).AddBehaviour<Destroy>();
    engine::GameObject* o = engine::GameObject::Create("Flash", &canvasRect->gameObject());
    o->AddComponent<engine::Animator>().SetController(graph);
    // The reference turns false when the object is destroyed; the raw pointer would give no sign
    // of it.
    engine::Ref<engine::GameObject> ref(o);
    EXPECT_TRUE(runtime.StepUntil([&] { return !ref; }, 10));
}

}  // namespace
