// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace engine::test {
namespace {

class RaycastTest : public UiTest {
  protected:
    // Returns the names of everything hit at p in the order RaycastAll gives, topmost first, so
    // tests can compare whole stacks.
    std::vector<std::string> HitsAt(Vector2 p) {
        std::vector<std::string> names;
        for (const auto& r : EventSystem::current()->RaycastAll(p)) names.push_back(r.gameObject->name());
        return names;
    }
    // Created without a parent, so it is a root canvas of its own beside the fixture's canvas and
    // is ordered against it by sortingOrder.
    RectTransform& SecondCanvas(const std::string& name, int sortingOrder) {
        RectTransform& rect = CreateUIObject(name);
        rect.gameObject().AddComponent<Canvas>().SetSortingOrder(sortingOrder);
        return rect;
    }
};

// At (120, 120) the later sibling "front" covers "back", and backChild, which ends at 100, is
// missed. At (60, 60) the child comes before its own parent.
TEST_F(RaycastTest, LaterSiblingsAndChildrenAreHitFirst) {
    RectTransform& back = Box("back", {0, 0, 200, 200});
    Box("backChild", &back.gameObject(), {50, 50, 50, 50});
    Box("front", {100, 100, 200, 200});
    EXPECT_EQ(HitsAt({120, 120}), (std::vector<std::string>{"front", "back"}));
    EXPECT_EQ(HitsAt({60, 60}), (std::vector<std::string>{"backChild", "back"}));
    EXPECT_TRUE(HitsAt({500, 500}).empty());
}

TEST_F(RaycastTest, SiblingOrderChangesTheTopmost) {
    RectTransform& a = Box("a", {0, 0, 100, 100});
    Box("b", {0, 0, 100, 100});
    EXPECT_EQ(HitsAt({50, 50}).front(), "b");
    // The boxes cover the same area, so the sibling order alone decides which is on top.
    a.SetAsLastSibling();
    EXPECT_EQ(HitsAt({50, 50}).front(), "a");
}

// The fixture's canvas sorts between 5 and -5. "underlay" comes last although it was created last,
// so the sorting order outranks the creation order.
TEST_F(RaycastTest, HigherSortingOrderCanvasLiesOnTop) {
    Box("main", {0, 0, 100, 100});
    RectTransform& over = SecondCanvas("overlay", 5);
    Box("overlayBox", &over.gameObject(), {0, 0, 100, 100});
    RectTransform& under = SecondCanvas("underlay", -5);
    Box("underlayBox", &under.gameObject(), {0, 0, 100, 100});
    EXPECT_EQ(HitsAt({10, 10}), (std::vector<std::string>{"overlayBox", "main", "underlayBox"}));
}

// Until it overrides, the nested canvas takes its place in the hierarchy, below the later sibling.
// With its own order of 1 it rises above the sibling together with its contents.
TEST_F(RaycastTest, NestedCanvasSortsWithItsParentUnlessItOverrides) {
    RectTransform& nested = Box("nested", {0, 0, 100, 100});
    auto& nestedCanvas = nested.gameObject().AddComponent<Canvas>();
    Box("inNested", &nested.gameObject(), {0, 0, 100, 100});
    Box("sibling", {0, 0, 100, 100});
    EXPECT_EQ(HitsAt({10, 10}), (std::vector<std::string>{"sibling", "inNested", "nested"}));
    nestedCanvas.SetOverrideSorting(true);
    nestedCanvas.SetSortingOrder(1);
    EXPECT_EQ(HitsAt({10, 10}), (std::vector<std::string>{"inNested", "nested", "sibling"}));
}

// All boxes lie on the same spot, and each later one is taken out in a different way. Any that
// still counted would appear before "under".
TEST_F(RaycastTest, NonTargetsInactiveAndDisabledGraphicsAreNotHit) {
    Box("under", {0, 0, 100, 100});
    Box("notTarget", {0, 0, 100, 100}).gameObject().GetComponent<Image>()->SetRaycastTarget(false);
    Box("inactive", {0, 0, 100, 100}).gameObject().SetActive(false);
    Box("disabled", {0, 0, 100, 100}).gameObject().GetComponent<Image>()->SetEnabled(false);
    RectTransform& label = CreateUIObject("label", &canvasRect->gameObject());
    label.gameObject().AddComponent<Text>().SetRaycastTarget(false);
    EXPECT_EQ(HitsAt({50, 50}), (std::vector<std::string>{"under"}));
}

TEST_F(RaycastTest, ObjectsWithoutAGraphicAreNotHit) {
    Box("under", {0, 0, 100, 100});
    RectTransform& bare = CreateUIObject("bare", &canvasRect->gameObject());
    // Centred on the canvas, this covers the whole screen and is the last sibling, so only its
    // missing graphic keeps it out of the hits.
    bare.SetSizeDelta({2000, 2000});
    EXPECT_EQ(HitsAt({50, 50}), (std::vector<std::string>{"under"}));
}

// The group's setting reaches the panel itself and the button inside it. Once the group component
// is disabled, both are hit again.
TEST_F(RaycastTest, CanvasGroupThatDoesNotBlockLetsHitsThroughItsSubtree) {
    Box("under", {0, 0, 100, 100});
    RectTransform& panel = Box("panel", {0, 0, 100, 100});
    Box("button", &panel.gameObject(), {0, 0, 50, 50});
    auto& group = panel.gameObject().AddComponent<CanvasGroup>();
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(HitsAt({10, 10}), (std::vector<std::string>{"under"}));
    group.SetEnabled(false);
    EXPECT_EQ(HitsAt({10, 10}), (std::vector<std::string>{"button", "panel", "under"}));
}

TEST_F(RaycastTest, IgnoreParentGroupsRestoresBlockingBelowIt) {
    Box("under", {0, 0, 100, 100});
    RectTransform& panel = Box("panel", {0, 0, 100, 100});
    panel.gameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    RectTransform& inner = Box("inner", &panel.gameObject(), {0, 0, 50, 50});
    // The inner group blocks by default and no longer listens to the panel's group, so "inner" is
    // hit while the panel around it still lets hits through.
    inner.gameObject().AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
    EXPECT_EQ(HitsAt({10, 10}), (std::vector<std::string>{"inner", "under"}));
}

TEST_F(RaycastTest, FullScreenBlockerTakesEveryHit) {
    Box("button", {0, 0, 100, 100});
    // A zero size with anchors at the opposite corners of the canvas makes the box exactly as
    // large as the canvas, so points near both ends are covered.
    RectTransform& blocker = Box("blocker", {0, 0, 0, 0});
    blocker.SetAnchorMin({0, 0});
    blocker.SetAnchorMax({1, 1});
    EXPECT_EQ(HitsAt({10, 10}).front(), "blocker");
    EXPECT_EQ(HitsAt({790, 590}).front(), "blocker");
    // Deactivating the blocker must free the button below at once, without a frame in between.
    blocker.gameObject().SetActive(false);
    EXPECT_EQ(HitsAt({10, 10}).front(), "button");
}

// Additive loading keeps the first scene, so both canvases exist together. The new one has sorting
// order 2 and its box covers the screen, so it is hit first, with the old box still behind it.
TEST_F(RaycastTest, CanvasesOfEveryLoadedSceneAreHit) {
    runtime.world().RegisterScene("Extra", [](Scene&) {
        RectTransform& c = CreateUIObject("ExtraCanvas");
        c.gameObject().AddComponent<Canvas>().SetSortingOrder(2);
        RectTransform& box = CreateUIObject("extraBox", &c.gameObject());
        box.SetSizeDelta({2000, 2000});
        box.gameObject().AddComponent<Image>();
    });
    Box("main", {0, 0, 100, 100});
    runtime.world().LoadSceneNow("Extra", LoadSceneMode::Additive);
    EXPECT_EQ(HitsAt({10, 10}), (std::vector<std::string>{"extraBox", "main"}));
}

}  // namespace
}  // namespace engine::test
