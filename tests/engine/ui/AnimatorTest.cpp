// SPDX-License-Identifier: MIT
#include "engine/ui/Animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/object/GameObject.h"
#include "engine/routine/Runtime.h"

namespace engine::test {
namespace {

// Drives Animator through small controllers built in code and checks which states it enters and
// leaves, and in which frame. The fixture owns a Runtime with 0.1 s frames; a test makes an
// animator, sets parameters or calls Play, then steps the runtime, since state changes happen
// during a step. Recorder behaviours append to the fixture's log through this pointer, because
// AddBehaviour constructs them without arguments. The pointer is set only while a fixture exists,
// so a Recorder must not run outside one.
std::vector<std::string>* g_log = nullptr;

class Recorder : public StateMachineBehaviour {
  public:
    void OnStateEnter(Animator&, const AnimatorStateInfo& info) override {
        g_log->push_back("enter " + info.name);
    }
    void OnStateExit(Animator&, const AnimatorStateInfo& info) override {
        g_log->push_back("exit " + info.name);
    }
};

// Destroys the dialog when its open state is left and it was asked to go on closing, as dialogs do.
class DestroyOnStateExit : public StateMachineBehaviour {
  public:
    // Reads the bool at the moment the state is left, so it can be set any time while the dialog
    // is open.
    void OnStateExit(Animator& animator, const AnimatorStateInfo&) override {
        if (animator.GetBool("DestroyOnClose")) Destroy(animator.gameObject());
    }
};

class AnimatorTest : public ::testing::Test {
  protected:
    AnimatorTest() {
        g_log = &log;
        runtime.clock().SetTargetFrameRate(10);  // 0.1 s frames
    }
    ~AnimatorTest() override { g_log = nullptr; }

    // Needs the fixture's runtime to be alive. The object name "animated" is part of the warning
    // text that one test compares, so the two must change together.
    Animator& Make(std::shared_ptr<AnimatorController> controller) {
        auto& a = GameObject::Create("animated")->AddComponent<Animator>();
        a.SetController(std::move(controller));
        return a;
    }

    // Closed <-> Open on the bool "Open"; opening blends for 0.25 s.
    static std::shared_ptr<AnimatorController> Dialog() {
        auto c = std::make_shared<AnimatorController>("dialog");
        c->AddBool("Open").AddBool("DestroyOnClose");
        auto& closed = c->AddState("Closed");
        // A length of 0.5 s means that one 0.1 s frame advances the normalised time by 0.2.
        auto& open = c->AddState("Open", 0.5f);
        closed.AddBehaviour<Recorder>();
        open.AddBehaviour<Recorder>();
        closed.AddTransition("Open").When(AnimatorConditionMode::If, "Open").Duration(0.25f);
        // Has no duration, so closing switches within one step, unlike opening.
        open.AddTransition("Closed").When(AnimatorConditionMode::IfNot, "Open");
        return c;
    }

    Runtime runtime;
    std::vector<std::string> log;
};

// Setting the controller enters nothing by itself; the log stays empty until the first step.
TEST_F(AnimatorTest, DefaultStateIsEnteredOnTheFirstStep) {
    Animator& a = Make(Dialog());
    EXPECT_TRUE(log.empty());
    runtime.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"enter Closed"}));
    EXPECT_EQ(a.currentStateName(), "Closed");
}

// During a blend both states are live: Open has been entered and is reported as the next state,
// while Closed stays current and gets its exit call last.
TEST_F(AnimatorTest, TimedTransitionEntersAtOnceAndLeavesWhenTheBlendEnds) {
    Animator& a = Make(Dialog());
    runtime.Step();
    a.SetBool("Open", true);
    runtime.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"enter Closed", "enter Open"}));
    EXPECT_TRUE(a.IsInTransition());
    EXPECT_EQ(a.currentStateName(), "Closed");
    EXPECT_EQ(a.GetNextAnimatorStateInfo().name, "Open");
    // The step that started the blend counts as 0 s, so these two bring it to 0.2 s of 0.25 s. The
    // following step reaches 0.3 s and ends it.
    runtime.StepFrames(2);
    EXPECT_TRUE(a.IsInTransition());
    runtime.Step();
    EXPECT_FALSE(a.IsInTransition());
    EXPECT_EQ(a.currentStateName(), "Open");
    EXPECT_EQ(log.back(), "exit Closed");
}

TEST_F(AnimatorTest, InstantTransitionLeavesThenEnters) {
    Animator& a = Make(Dialog());
    a.SetBool("Open", true);
    // The first frame enters Closed and starts the blend, and the fourth finishes it, so five are
    // enough to be settled in Open.
    runtime.StepFrames(5);
    log.clear();
    a.SetBool("Open", false);
    runtime.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"exit Open", "enter Closed"}));
    EXPECT_EQ(a.currentStateName(), "Closed");
}

TEST_F(AnimatorTest, NormalisedTimeFollowsTheGameClock) {
    Animator& a = Make(Dialog());
    // Keeps the condition for returning to Closed false, so the state's time can run on
    // undisturbed.
    a.SetBool("Open", true);
    a.Play("Open");
    runtime.Step();
    // The step that enters a state does not advance it. Two more frames give 0.2 s / 0.5 s = 0.4,
    // and one at double speed adds another 0.4.
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0);
    runtime.StepFrames(2);
    EXPECT_NEAR(a.normalizedTime(), 0.4f, 1e-5);
    a.SetSpeed(2);
    runtime.Step();
    EXPECT_NEAR(a.normalizedTime(), 0.8f, 1e-5);
}

// Both transitions wait for the same trigger, so one that stayed set would send the animator
// straight back to Loading.
TEST_F(AnimatorTest, TriggerFiresOneTransitionAndIsConsumed) {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Complete");
    c->AddState("Loading").AddTransition("Done").When(AnimatorConditionMode::If, "Complete");
    c->AddState("Done").AddTransition("Loading").When(AnimatorConditionMode::If, "Complete");
    Animator& a = Make(c);
    runtime.Step();
    a.SetTrigger("Complete");
    EXPECT_TRUE(a.GetBool("Complete"));
    runtime.Step();
    EXPECT_EQ(a.currentStateName(), "Done");
    EXPECT_FALSE(a.GetBool("Complete"));
    // The odd number matters: with an unconsumed trigger the state would flip each frame, and an
    // even number of flips would end in Done again and hide it.
    runtime.StepFrames(3);
    EXPECT_EQ(a.currentStateName(), "Done");
}

// Entering takes the first frame, so four frames put Intro at about 0.3 of its 1 s length, short
// of the 0.5 exit time. Two more bring it to 0.5, and the transition, which has no other
// condition, is taken.
TEST_F(AnimatorTest, ExitTimeWaitsForTheShareOfTheState) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Intro", 1.0f).AddTransition("Idle").ExitTime(0.5f);
    c->AddState("Idle");
    Animator& a = Make(c);
    runtime.StepFrames(4);
    EXPECT_EQ(a.currentStateName(), "Intro");
    runtime.StepFrames(2);
    EXPECT_EQ(a.currentStateName(), "Idle");
}

// One comparison of the int "Tab" with a threshold; moves tells whether the transition from A to B
// should be taken. The name also becomes the suffix of the test name, so it must be unique and
// made of letters, digits or underscores.
struct ConditionCase {
    const char* name;
    AnimatorConditionMode mode;
    float threshold;
    int value;
    bool moves;
};

class ConditionTest : public AnimatorTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(ConditionTest, NumberConditionsCompareWithTheThreshold) {
    const ConditionCase& p = GetParam();
    auto c = std::make_shared<AnimatorController>();
    c->AddInt("Tab");
    c->AddState("A").AddTransition("B").When(p.mode, "Tab", p.threshold);
    c->AddState("B");
    Animator& a = Make(c);
    a.SetInteger("Tab", p.value);
    // One step is enough both to enter A and to follow its transition to B.
    runtime.Step();
    EXPECT_EQ(a.currentStateName(), p.moves ? "B" : "A");
}

// Value 2 against threshold 2 fails for Greater, which fixes the comparison as strict.
INSTANTIATE_TEST_SUITE_P(
    Conditions, ConditionTest,
    ::testing::Values(ConditionCase{"GreaterHolds", AnimatorConditionMode::Greater, 1, 2, true},
                      ConditionCase{"GreaterFails", AnimatorConditionMode::Greater, 2, 2, false},
                      ConditionCase{"LessHolds", AnimatorConditionMode::Less, 3, 2, true},
                      ConditionCase{"EqualsHolds", AnimatorConditionMode::Equals, 2, 2, true},
                      ConditionCase{"EqualsFails", AnimatorConditionMode::Equals, 1, 2, false},
                      ConditionCase{"NotEqualHolds", AnimatorConditionMode::NotEqual, 1, 2, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, FloatConditionsCompareWithTheThreshold) {
    auto c = std::make_shared<AnimatorController>();
    c->AddFloat("Speed");
    c->AddState("Slow").AddTransition("Fast").When(AnimatorConditionMode::Greater, "Speed", 0.5f);
    c->AddState("Fast");
    Animator& a = Make(c);
    a.SetFloat("Speed", 0.4f);
    runtime.Step();
    EXPECT_EQ(a.currentStateName(), "Slow");
    a.SetFloat("Speed", 0.6f);
    runtime.Step();
    EXPECT_EQ(a.currentStateName(), "Fast");
}

// Play only records a request: the current state is still Closed until the step, which then calls
// exit before enter. "Open" is false here, yet that step does not also follow the Open state's own
// transition back to Closed. The entering step adds no time, so the requested start of 0.5 is read
// back unchanged.
TEST_F(AnimatorTest, PlayJumpsOnTheNextStepWithExitAndEnter) {
    Animator& a = Make(Dialog());
    runtime.Step();
    a.Play("Open", 0.5f);
    EXPECT_EQ(a.currentStateName(), "Closed");
    runtime.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"enter Closed", "exit Closed", "enter Open"}));
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.5f);
}

// The requested state replaces the default one, so Closed is neither entered nor left.
TEST_F(AnimatorTest, PlayBeforeTheFirstStepStartsInThatState) {
    Animator& a = Make(Dialog());
    a.SetBool("Open", true);
    a.Play("Open");
    runtime.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"enter Open"}));
    EXPECT_EQ(a.currentStateName(), "Open");
}

TEST_F(AnimatorTest, ClosingADialogDestroysItWhenAskedTo) {
    auto c = Dialog();
    // Index 1 is Open, the second state that Dialog() adds. The cast allows a behaviour to be
    // added to a state reached through states().
    auto& open = const_cast<AnimatorState&>(c->states()[1]);
    open.AddBehaviour<DestroyOnStateExit>();
    Animator& a = Make(c);
    // Taken while the object exists, because this handle turns false once the object is destroyed,
    // whereas the reference a could no longer be used to find out.
    Ref<GameObject> dialog(&a.gameObject());
    a.SetBool("Open", true);
    a.SetBool("DestroyOnClose", true);
    runtime.StepFrames(5);
    ASSERT_TRUE(dialog);
    a.SetBool("Open", false);
    // A single step takes the instant transition, runs the exit behaviour and carries out the
    // destruction.
    runtime.Step();
    EXPECT_FALSE(dialog);
}

// "Open" exists but is a bool, so using it as a trigger gives a different message from a missing
// parameter. A missing bool reads as false, even after an attempt to set it.
TEST_F(AnimatorTest, UnknownParametersAndStatesAreWarnedAbout) {
    Animator& a = Make(Dialog());
    LogCapture capture;
    a.SetBool("Missing", true);
    a.SetTrigger("Open");
    a.Play("Nowhere");
    EXPECT_EQ(
        capture.Texts(),
        (std::vector<std::string>{"Parameter 'Missing' does not exist.", "Parameter 'Open' is not a trigger.",
                                  "Animator on 'animated' has no state named 'Nowhere'"}));
    EXPECT_FALSE(a.GetBool("Missing"));
}

// While disabled the animator does not even enter its default state; that happens once, in the
// first step after it is enabled.
TEST_F(AnimatorTest, DisabledAnimatorHoldsItsState) {
    Animator& a = Make(Dialog());
    a.SetEnabled(false);
    runtime.StepFrames(3);
    EXPECT_TRUE(log.empty());
    a.SetEnabled(true);
    runtime.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"enter Closed"}));
}

// Switching the object off and on is enough to clear the bool, with no step between. The next step
// starts again in the default state, and with "Open" back at false it stays there.
TEST_F(AnimatorTest, DeactivatingTheObjectResetsStateAndParameters) {
    Animator& a = Make(Dialog());
    a.SetBool("Open", true);
    runtime.StepFrames(5);
    ASSERT_EQ(a.currentStateName(), "Open");
    a.gameObject().SetActive(false);
    a.gameObject().SetActive(true);
    EXPECT_FALSE(a.GetBool("Open"));
    log.clear();
    runtime.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"enter Closed"}));
}

// Both animators share one controller. A behaviour shared along with it would count 1 and then 2;
// separate instances each log 1.
TEST_F(AnimatorTest, EachAnimatorHasItsOwnBehaviours) {
    class Counter : public StateMachineBehaviour {
      public:
        void OnStateEnter(Animator&, const AnimatorStateInfo&) override {
            g_log->push_back(std::to_string(++n));
        }
        int n = 0;
    };
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Only").AddBehaviour<Counter>();
    Make(c);
    Make(c);
    runtime.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"1", "1"}));
}

TEST_F(AnimatorTest, AnyStateTransitionWinsOverTheStateOwn) {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Reset").AddBool("Go");
    c->AddState("Start");
    c->AddState("Middle").AddTransition("End").When(AnimatorConditionMode::If, "Go");
    c->AddState("End");
    c->AddAnyStateTransition("Start").When(AnimatorConditionMode::If, "Reset");
    Animator& a = Make(c);
    // Starts in Middle, so that the state's own transition and the one from any state can become
    // due in the same step.
    a.Play("Middle");
    runtime.Step();
    a.SetBool("Go", true);
    a.SetTrigger("Reset");
    runtime.Step();
    EXPECT_EQ(a.currentStateName(), "Start");
}

}  // namespace
}  // namespace engine::test
