// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "core/singletons/ManagerSingleton.h"
#include "core/singletons/MonoSingleton.h"
#include "engine/log/LogCapture.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/routine/Runtime.h"

// At global scope, so that their error texts carry the bare class names as the app's classes do.
class SampleManager : public ManagerSingleton<SampleManager> {};
class SampleScreen : public MonoSingleton<SampleScreen> {};

namespace {

// Gives the text expected in the log when a second instance of T appears. The two singleton bases
// word it differently, so a type added to SingletonTypes needs a specialization of its own here.
template <class T>
struct SingletonCase {
    static constexpr const char* kError = "";
};
template <>
struct SingletonCase<SampleManager> {
    static constexpr const char* kError = "An instance of this SampleManager singleton already exists.";
};
template <>
struct SingletonCase<SampleScreen> {
    static constexpr const char* kError = "An instance of type SampleScreen singleton already exists.";
};

// Each test gets a new runtime. The tests reach it through this-> because the base class depends
// on the type parameter.
template <class T>
class SingletonTest : public ::testing::Test {
  protected:
    engine::Runtime runtime;
};

using SingletonTypes = ::testing::Types<SampleManager, SampleScreen>;
TYPED_TEST_SUITE(SingletonTest, SingletonTypes);

TYPED_TEST(SingletonTest, NoneBeforeAnyWakes) {
    // Asking for the instance gives null and does not create one on demand.
    EXPECT_EQ(TypeParam::instance(), nullptr);
}

TYPED_TEST(SingletonTest, DuplicateLosesOnlyItsComponentAndFirstStaysRegistered) {
    auto* firstObject = engine::GameObject::Create("first");
    auto& first = firstObject->template AddComponent<TypeParam>();
    EXPECT_EQ(TypeParam::instance(), &first);

    engine::LogCapture log;
    auto* secondObject = engine::GameObject::Create("second");
    secondObject->template AddComponent<TypeParam>();
    // Checked before any step, so the duplicate has to be reported while AddComponent runs.
    EXPECT_TRUE(log.Contains(SingletonCase<TypeParam>::kError)) << ::testing::PrintToString(log.Texts());
    EXPECT_EQ(log.Count(engine::LogType::Exception), 1);
    EXPECT_EQ(TypeParam::instance(), &first);

    // The duplicate component is looked for only after a step, by which time its removal must have
    // taken effect.
    this->runtime.Step();
    EXPECT_EQ(secondObject->template GetComponent<TypeParam>(), nullptr);
    EXPECT_EQ(engine::GameObject::Find("second"), secondObject);  // the object itself stays
    EXPECT_EQ(TypeParam::instance(), &first);
}

TYPED_TEST(SingletonTest, NewInstancesRegisterAfterARestartDestroyedEverything) {
    auto& old = engine::GameObject::Create("run one")->template AddComponent<TypeParam>();
    // Even an object marked to survive loading has to go in DestroyAll and give up its
    // registration. After that call the reference old must not be used.
    engine::DontDestroyOnLoad(old.gameObject());
    this->runtime.world().DestroyAll();
    EXPECT_EQ(TypeParam::instance(), nullptr);

    engine::LogCapture log;
    auto& fresh = engine::GameObject::Create("run two")->template AddComponent<TypeParam>();
    EXPECT_EQ(TypeParam::instance(), &fresh);
    // An exception here would mean that fresh was taken for a duplicate of the destroyed instance.
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
}

TYPED_TEST(SingletonTest, InstanceMadeFromATemplateIsRegisteredWhenInstantiateReturns) {
    // The function given here builds the object: it receives the new root and adds the singleton
    // to it.
    this->runtime.world().RegisterTemplate(
        "Service", [](engine::GameObject& root) { root.template AddComponent<TypeParam>(); });
    auto* parent = engine::GameObject::Create("coordinator");
    auto* made = this->runtime.world().Instantiate("Service", parent);
    ASSERT_NE(made, nullptr);
    // No step runs in between, so callers may use the instance as soon as Instantiate returns.
    EXPECT_EQ(TypeParam::instance(), made->template GetComponent<TypeParam>());
}

TYPED_TEST(SingletonTest, InstancesOfTheNextRuntimeRegisterToo) {
    {
        // This runtime ends with the block, while the fixture's own lives on. A registration left
        // behind by it would turn the component on "here" into a duplicate, with an exception in
        // the log and another instance registered.
        engine::Runtime other;
        engine::GameObject::Create("elsewhere")->template AddComponent<TypeParam>();
    }
    engine::LogCapture log;
    auto& fresh = engine::GameObject::Create("here")->template AddComponent<TypeParam>();
    EXPECT_EQ(TypeParam::instance(), &fresh);
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
}

}  // namespace
