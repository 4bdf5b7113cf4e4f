// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/routine/Runtime.h"

namespace engine {
namespace {

// Checks how world and local transforms relate under a moved, turned and scaled parent, and how
// reparenting and sibling order behave. Positions are compared with a small tolerance, since
// rotation leaves float rounding errors.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class Transforms : public ::testing::Test {
  protected:
    // Members are initialised in this order: the runtime has to exist before objects are created,
    // and the parent before its child.
    Runtime runtime;
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);

    void SetUp() override {
        parent->transform().SetLocalPosition({10, 0, 0});
        parent->transform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
        parent->transform().SetLocalScale({2, 2, 2});
        child->transform().SetLocalPosition({1, 0, 0});
    }
};

TEST_F(Transforms, WorldPositionComposesScaleRotationAndTranslation) {
    // Scaled to (2,0,0), turned a quarter about z to (0,2,0), moved to (10,2,0).
    ExpectNear(child->transform().position(), {10, 2, 0});
    // The same steps undone in reverse: minus (10,0,0) gives (0,2,0), turned back (2,0,0), halved
    // (1,0,0).
    ExpectNear(parent->transform().InverseTransformPoint({10, 2, 0}), {1, 0, 0});
    ExpectNear(child->transform().lossyScale(), {2, 2, 2});
    // This is the parent's own world position, so the local one becomes zero.
    child->transform().SetPosition({10, 0, 0});
    ExpectNear(child->transform().localPosition(), {0, 0, 0});
}

TEST_F(Transforms, ReparentingKeepsTheWorldPositionOrTheLocalOneAsAsked) {
    // By default the world position is kept.
    child->SetParent(nullptr);
    ExpectNear(child->transform().position(), {10, 2, 0});
    // With false the local numbers stay; for a root these were its world position, (10,2,0).
    child->SetParent(parent, false);
    ExpectNear(child->transform().localPosition(), {10, 2, 0});
    child->transform().SetParent(nullptr, true);
    EXPECT_EQ(child->transform().parent(), nullptr);
}

TEST_F(Transforms, SiblingOrderCanBeChanged) {
    auto* second = GameObject::Create("second", parent);
    auto* third = GameObject::Create("third", parent);
    // From child, second, third to third, child, second.
    third->transform().SetAsFirstSibling();
    EXPECT_EQ(parent->GetChild(0), third);
    EXPECT_EQ(child->GetSiblingIndex(), 1);
    // Now third, second, child.
    child->transform().SetAsLastSibling();
    EXPECT_EQ(parent->GetChild(2), child);
    // A negative index is taken as 0, giving second, third, child.
    second->SetSiblingIndex(-5);
    EXPECT_EQ(parent->GetChild(0), second);
    EXPECT_EQ(parent->transform().GetChild(1), &third->transform());
    // Three children, so index 3 is out of range and yields null.
    EXPECT_EQ(parent->GetChild(3), nullptr);
}

}  // namespace
}  // namespace engine
