// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/log/LogCapture.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/routine/Runtime.h"
#include "tests/engine/object/Recorder.h"

namespace engine::test {
namespace {

// Checks that registered templates build object trees and that their components wake only once the
// builder has finished. The fixture's Card template sets fields after adding each recorder, and
// each recorder stores the value it saw in Awake, so waking too early shows up as a wrong number.
// Further tests nest instances inside other builders, place them under inactive parents and let a
// builder throw.
class Templates : public ::testing::Test {
  protected:
    // Outlives the runtime, being declared first, because the recorders point to it.
    Journal journal;
    Runtime runtime;
    World& world = runtime.world();

    void SetUp() override {
        world.RegisterTemplate("Card", [this](GameObject& root) {
            // The value is set after AddComponent returns. Had Awake run inside that call, it
            // would have seen the default 0 instead of 5.
            root.AddComponent<Recorder>("card", journal).value = 5;
            auto* face = GameObject::Create("Face", &root);
            face->AddComponent<Recorder>("face", journal).value = 6;
        });
    }
};

TEST_F(Templates, InstantiateBuildsUnderTheParentAndWakesAfterTheBuilder) {
    auto* parent = GameObject::Create("Parent");
    GameObject* card = Instantiate(Template{"Card"}, parent);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->name(), "Card");
    EXPECT_EQ(card->parent(), parent);
    ASSERT_EQ(card->childCount(), 1);
    EXPECT_EQ(card->GetChild(0)->name(), "Face");
    // Each object gets Awake and OnEnable together before its child's turn, rather than all Awake
    // calls first.
    EXPECT_EQ(journal.lines, (Lines{"card.Awake", "card.OnEnable", "face.Awake", "face.OnEnable"}));
    EXPECT_EQ(card->GetComponent<Recorder>()->valueSeenInAwake, 5);
    EXPECT_EQ(card->GetChild(0)->GetComponent<Recorder>()->valueSeenInAwake, 6);
    // Start waits for the first step; instantiating alone doesn't run it.
    runtime.Step();
    EXPECT_EQ(journal.Only("Start"), (Lines{"card.Start", "face.Start"}));
}

TEST_F(Templates, EachInstanceIsItsOwnTree) {
    GameObject* one = world.Instantiate("Card");
    GameObject* two = world.Instantiate("Card");
    EXPECT_NE(one, two);
    // Without a parent each instance becomes a root of the active scene.
    EXPECT_EQ(world.activeScene()->rootCount(), 2);
    EXPECT_TRUE(world.HasTemplate("Card"));
    EXPECT_FALSE(world.HasTemplate("Deck"));
}

TEST_F(Templates, UnderAnInactiveParentNothingWakesUntilActivated) {
    auto* parent = GameObject::Create("Parent");
    parent->SetActive(false);
    Instantiate(Template{"Card"}, parent);
    EXPECT_TRUE(journal.lines.empty());
    // Activating the parent wakes the waiting tree from the top down.
    parent->SetActive(true);
    EXPECT_EQ(journal.Only("Awake"), (Lines{"card.Awake", "face.Awake"}));
}

TEST_F(Templates, UnknownOrEmptyTemplatesLogAnError) {
    LogCapture log;
    // Both mistakes give a null pointer and a log line; neither throws.
    EXPECT_EQ(world.Instantiate("Deck"), nullptr);
    EXPECT_EQ(Instantiate(Template{}), nullptr);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"The object template 'Deck' is not registered",
                                                     "Instantiate of an empty object template"}));
}

TEST_F(Templates, NestedInstancesWakeWhereverTheBuilderPutThem) {
    auto* elsewhere = GameObject::Create("Elsewhere");
    world.RegisterTemplate("Deck", [&](GameObject& root) {
        root.AddComponent<Recorder>("deck", journal);
        // These instances are made while Deck's own builder is still running, so their waking has
        // to be arranged across nested builds.
        world.Instantiate("Card", &root);
        world.Instantiate("Card");             // a root of its own
        world.Instantiate("Card", elsewhere);  // under an object outside this tree
    });
    world.Instantiate("Deck");
    // One deck plus three cards with a face each: 1 + 3 * 2 = 7.
    EXPECT_EQ(journal.Only("Awake").size(), 7u);
    // Deck compares 0 with 0, cards 5 with 5 and faces 6 with 6, so an instance woken before its
    // fields were set would be named here.
    for (auto* r : world.FindObjectsOfType<Recorder>()) EXPECT_EQ(r->valueSeenInAwake, r->value) << r->tag;
    runtime.Step();
    EXPECT_EQ(journal.Only("Start").size(), 7u);
}

TEST_F(Templates, BuilderFieldsAreSetBeforeAwakeInScenesToo) {
    world.RegisterScene("Level", [&](Scene&) {
        GameObject* card = world.Instantiate("Card");
        // Overrides the 5 set by the template. Awake sees 9 only because waking waits for the
        // scene's builder, not just for the template's.
        card->GetComponent<Recorder>()->value = 9;
    });
    world.LoadSceneNow("Level", LoadSceneMode::Single);
    // Relies on the card's recorder being found before the face's, which holds 6.
    EXPECT_EQ(world.FindObjectOfType<Recorder>()->valueSeenInAwake, 9);
}

TEST_F(Templates, AThrowingBuilderReachesTheCallerAndLeavesNothingBehind) {
    world.RegisterTemplate("Broken", [this](GameObject& root) {
        root.AddComponent<Recorder>("broken", journal);
        world.Instantiate("Card");  // a root of its own, complete: it still wakes
        throw std::runtime_error("builder broke");
    });
    // Unlike a scene builder's exception, which is logged, this one passes through to the caller.
    EXPECT_THROW(world.Instantiate("Broken"), std::runtime_error);
    EXPECT_EQ(journal.Only("Awake"), (Lines{"card.Awake", "face.Awake"}));
    runtime.Step();
    EXPECT_EQ(GameObject::Find("Broken"), nullptr);
    EXPECT_NE(GameObject::Find("Card"), nullptr);
    // The broken root never woke, so it gets no OnDestroy either, and the finished Card stays
    // alive.
    EXPECT_EQ(journal.Only("OnDestroy"), Lines{});
}

}  // namespace
}  // namespace engine::test
