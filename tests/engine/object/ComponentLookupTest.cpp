// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/routine/Runtime.h"

namespace engine {
namespace {

// Checks component and object lookups by type and by name over a small tree with active and
// inactive branches. Components carry an id, so a result can be compared as a list of strings that
// shows both content and order. Most tests ask the same question with and without inactive
// objects, and the difference comes from a1 and b being switched off.
struct Base : Component {
    explicit Base(std::string id = {}) : id(std::move(id)) {}
    std::string id;
};
struct Derived : Base {
    using Base::Base;
};
struct Other : Component {};

// Keeps the order of the search result, so the comparisons also test ordering.
std::vector<std::string> Ids(const std::vector<Base*>& found) {
    std::vector<std::string> out;
    for (auto* b : found) out.push_back(b->id);
    return out;
}

// root(Base r) / a(Derived a) / a1(Base a1, inactive)
//              / b(inactive, Derived b) / b1(Base b1)
class Lookup : public ::testing::Test {
  protected:
    // Members are initialised in declaration order: the runtime has to exist before the objects,
    // and each parent before its children.
    Runtime runtime;
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root);
    GameObject* a1 = GameObject::Create("a1", a);
    GameObject* b = GameObject::Create("b", root);
    GameObject* b1 = GameObject::Create("b1", b);

    void SetUp() override {
        root->AddComponent<Base>("r");
        a->AddComponent<Derived>("a");
        a1->AddComponent<Base>("a1");
        a1->SetActive(false);
        b->AddComponent<Derived>("b");
        b1->AddComponent<Base>("b1");
        // Only b is switched off. b1 keeps its own active flag but counts as inactive through its
        // parent.
        b->SetActive(false);
    }
};

TEST_F(Lookup, OnSelfByExactOrBaseTypeInOrder) {
    auto* go = GameObject::Create("x");
    auto& first = go->AddComponent<Base>("first");
    auto& second = go->AddComponent<Derived>("second");
    EXPECT_EQ(go->GetComponent<Base>(), &first);
    EXPECT_EQ(go->GetComponent<Derived>(), &second);
    // The transform is itself a component and precedes the added ones, so asking for the common
    // base type finds it first.
    EXPECT_EQ(go->GetComponent<Component>(), &go->transform());
    EXPECT_EQ(go->GetComponent<Other>(), nullptr);
    EXPECT_EQ(Ids(go->GetComponents<Base>()), (std::vector<std::string>{"first", "second"}));
    // A component searches the object it sits on, so second finds its sibling first, which was
    // added earlier.
    EXPECT_EQ(second.GetComponent<Base>(), &first);
}

TEST_F(Lookup, InParentsStartsWithSelfAndSkipsInactiveUnlessAsked) {
    EXPECT_EQ(a->GetComponentInParent<Base>()->id, "a");
    EXPECT_EQ(a->GetComponentInParent<Derived>()->id, "a");
    // b holds a Derived but is inactive, and root holds only a Base, so nothing matches.
    EXPECT_EQ(b1->GetComponentInParent<Derived>(), nullptr);
    EXPECT_EQ(b1->GetComponentInParent<Derived>(true)->id, "b");
    EXPECT_EQ(Ids(b1->GetComponentsInParent<Base>(true)), (std::vector<std::string>{"b1", "b", "r"}));
    // The starting object gets no exemption: a1 is inactive, so its own component is left out.
    EXPECT_EQ(Ids(a1->GetComponentsInParent<Base>()), (std::vector<std::string>{"a", "r"}));
}

TEST_F(Lookup, InChildrenInHierarchyOrder) {
    EXPECT_EQ(Ids(root->GetComponentsInChildren<Base>()), (std::vector<std::string>{"r", "a"}));
    EXPECT_EQ(Ids(root->GetComponentsInChildren<Base>(true)),
              (std::vector<std::string>{"r", "a", "a1", "b", "b1"}));
    EXPECT_EQ(root->GetComponentInChildren<Derived>()->id, "a");
    // b is inactive itself, which rules out its own component and the whole branch below it.
    EXPECT_EQ(b->GetComponentInChildren<Base>(), nullptr);
    EXPECT_EQ(b->GetComponentInChildren<Base>(true)->id, "b");
    EXPECT_EQ(Ids(b->GetComponentsInChildren<Base>(true)), (std::vector<std::string>{"b", "b1"}));
}

TEST_F(Lookup, FindObjectsOfTypeCoversEveryScene) {
    auto* kept = GameObject::Create("kept");
    kept->AddComponent<Derived>("kept");
    // Moves the object out of the current scene; its component is then listed after those of that
    // scene.
    DontDestroyOnLoad(*kept);
    EXPECT_EQ(Ids(runtime.world().FindObjectsOfType<Base>()), (std::vector<std::string>{"r", "a", "kept"}));
    EXPECT_EQ(Ids(runtime.world().FindObjectsOfType<Base>(true)),
              (std::vector<std::string>{"r", "a", "a1", "b", "b1", "kept"}));
    EXPECT_EQ(runtime.world().FindObjectOfType<Derived>()->id, "a");
    EXPECT_EQ(runtime.world().FindObjectOfType<Other>(), nullptr);
}

TEST_F(Lookup, FindByNameSeesActiveObjectsOnly) {
    EXPECT_EQ(GameObject::Find("a"), a);
    // b1 exists and has its own flag set, but its inactive parent hides it from the search.
    EXPECT_EQ(GameObject::Find("b1"), nullptr);
    EXPECT_EQ(GameObject::Find("none"), nullptr);
    // Unlike GameObject::Find, the transform's search follows a slash-separated path and reaches
    // the inactive a1.
    EXPECT_EQ(root->transform().Find("a/a1"), &a1->transform());
    EXPECT_EQ(root->transform().Find("a/zz"), nullptr);
}

}  // namespace
}  // namespace engine
