// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "content/assets/AssetBundleManager.h"
#include "content/localization/LocalizationAsset.h"
#include "content/localization/LocalizationManager.h"
#include "content/localization/LocalizationSettings.h"
#include "engine/log/LogCapture.h"
#include "engine/object/Scene.h"
#include "engine/ui/AnimatorController.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Text.h"
#include "tests/support/WidgetTestSupport.h"
#include "ui/kit/AnimatorControllers.h"
#include "ui/kit/DestroyBehaviours.h"
#include "ui/kit/SFXManager.h"
#include "ui/shell/ConfirmDialog.h"
#include "ui/shell/OverlayManager.h"
#include "ui/shell/Restart.h"
#include "ui/widgets/ButtonPress.h"

namespace {

using widgets_test::Clip;

// One state and no transitions: the graph never moves, whatever the value of "Open". The overlay
// tests can therefore read the flag just as the manager left it, without waiting for an animation.
std::shared_ptr<const engine::AnimatorController> OverlayGraph() {
    auto c = std::make_shared<engine::AnimatorController>("Overlay");
    c->AddBool("Open");
    c->AddState("Closed", 1);
    return c;
}

// Gives the dialog tests known texts, a "Dialog" template and a sound effects player. Tests build
// a dialog with MakeDialog, fill it through SetupDialog and then read the result back through
// Text, Buttons and Label.
class OverlaysTest : public widgets_test::WidgetTest {
  protected:
    OverlaysTest() {
        auto settings = std::make_shared<content::LocalizationSettings>();
        settings->useLanguageTags = false;
        settings->alwaysUseEnglish = false;
        // The settings are one shared instance for the whole process, installed here before the
        // LocalizationManager is added and cleared again in the destructor.
        content::LocalizationSettings::SetInstance(settings);
        auto* loc = &engine::GameObject::Create("Loc")->AddComponent<content::LocalizationManager>();
        // The table is filled by hand, so lookups have fixed answers and no language file has to
        // be loaded.
        loc->loadedLocTable = std::make_shared<content::LocalizationAsset>();
        loc->loadedLocTable->locTable.Set("ui_ok", "OK");
        loc->loadedLocTable->locTable.Set("ui_hello", "Hello");
        loc->loadedLocTable->locTable.Set("ui_pair", "{0} and {1}");
        loc->loadedLocTable->locTable.Set("ui_browse_help_text", "How to browse");
        auto& world = runtime.world();
        world.RegisterTemplate("Button200", [](engine::GameObject& root) {
            // The width of 200 enters the layout figures that ButtonsShareTheRowSpaceEvenly
            // expects; changing it or the 900 of the row changes those figures too.
            engine::EnsureRectTransform(root).SetSizeDelta({200, 100});
            root.AddComponent<engine::Image>();
            root.AddComponent<engine::Button>();
            root.AddComponent<ButtonPress>().SetOnClickAudioClip(Clip("click"));
            auto& label = engine::CreateUIObject("Label", &root);
            label.gameObject().AddComponent<engine::Text>();
            label.gameObject().AddComponent<content::LocTMP>();
            label.gameObject().SetActive(false);
        });
        world.RegisterTemplate("Dialog", [](engine::GameObject& root) {
            engine::EnsureRectTransform(root);
            root.AddComponent<engine::Animator>().SetController(ui::kit::DialogController());
            auto& dialog = root.AddComponent<ConfirmDialog>();
            auto& text = engine::CreateUIObject("Text", &root);
            text.gameObject().AddComponent<engine::Text>();
            // The dialog holds the LocTMP, while the tests read the engine::Text beside it, so
            // both components must sit on the same object.
            dialog.dialogText = &text.gameObject().AddComponent<content::LocTMP>();
            auto& group = engine::CreateUIObject("Buttons", &root);
            group.SetSizeDelta({900, 100});
            group.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
            dialog.buttonGroup = &group;
            // The button template is referred to by name only, so this string must match the name
            // registered above.
            dialog.buttonPrefab = engine::Template{"Button200"};
        });
        sfxObject = engine::GameObject::Create("SFX");
        auto& source = sfxObject->AddComponent<engine::AudioSource>();
        sfxObject->AddComponent<SFXManager>()._audioSource = &source;
    }
    // Takes the shared settings away again, so that a later test does not run with the ones made
    // here.
    ~OverlaysTest() override { content::LocalizationSettings::SetInstance(nullptr); }

    // The world owns the dialog. The reference dangles once the dialog has been destroyed, so a
    // test that closes it must take an engine::Ref first and check that instead.
    ConfirmDialog& MakeDialog() {
        return *engine::Instantiate(engine::Template{"Dialog"}, &canvasRect->gameObject())
                    ->GetComponent<ConfirmDialog>();
    }
    static std::string Text(ConfirmDialog& d) { return d.dialogText->GetComponent<engine::Text>()->text(); }
    // The tests index this list in the order of the ButtonInfo entries they passed to SetupDialog.
    static std::vector<engine::Button*> Buttons(ConfirmDialog& d) {
        return d.buttonGroup->gameObject().GetComponentsInChildren<engine::Button>();
    }
    static std::string Label(engine::Button& b) { return b.GetComponentInChildren<engine::Text>()->text(); }

    engine::GameObject* sfxObject = nullptr;
};

// Three buttons of 200 take 600 of the 900 units of the row. The 300 left over are split into four
// gaps, one before, one after and two between the buttons, which gives a spacing of 75.
TEST_F(OverlaysTest, ButtonsShareTheRowSpaceEvenly) {
    ConfirmDialog& d = MakeDialog();
    d.SetupDialog({"ui_hello"},
                  std::vector<ButtonInfo>{ButtonInfo("ui_ok"), ButtonInfo("ui_ok"), ButtonInfo("ui_ok")},
                  false);
    EXPECT_FLOAT_EQ(d.btnGroupLayout->spacing(), 75);
    EXPECT_FLOAT_EQ(d.btnWidth, 600);
    // SetupDialog also opens the dialog and marks it for destruction on closing; no separate call
    // is needed for either.
    EXPECT_TRUE(d.m_animator->GetBool("Open"));
    EXPECT_TRUE(d.m_animator->GetBool("DestroyOnClose"));
}

// The first string is always a key here. Further strings fill the placeholders of the text found
// for it: "ui_pair" gives "{0} and {1}", and with "salt" and "pepper" that becomes "salt and
// pepper". Passing std::nullopt for the buttons leaves the row empty.
TEST_F(OverlaysTest, OneTextIsLookedUpAndMoreAreFormatArguments) {
    ConfirmDialog& one = MakeDialog();
    one.SetupDialog({"ui_hello"}, std::vector<ButtonInfo>{ButtonInfo("ui_ok")}, false);
    EXPECT_EQ(Text(one), "Hello");
    ASSERT_EQ(Buttons(one).size(), 1u);
    EXPECT_EQ(Label(*Buttons(one)[0]), "OK");
    ConfirmDialog& three = MakeDialog();
    three.SetupDialog({"ui_pair", "salt", "pepper"}, std::nullopt, false);
    EXPECT_EQ(Text(three), "salt and pepper");
    EXPECT_TRUE(Buttons(three).empty());
}

// The last argument of SetupDialog switches the lookup off. Although the table has an entry for
// "ui_pair", the key itself is shown and "salt" is dropped.
TEST_F(OverlaysTest, RawModeShowsTextsAsGivenAndIgnoresArguments) {
    ConfirmDialog& d = MakeDialog();
    d.SetupDialog({"ui_pair", "salt"}, std::vector<ButtonInfo>{ButtonInfo("Debug proceed")}, true);
    EXPECT_EQ(Text(d), "ui_pair");
    EXPECT_EQ(Label(*Buttons(d)[0]), "Debug proceed");
    // Named by its text without blanks, so that a script can tap it.
    EXPECT_EQ(Buttons(d)[0]->gameObject().name(), "DebugProceed");
}

TEST_F(OverlaysTest, AButtonSoundReplacesTheTemplateClickOnlyWhenGiven) {
    ConfirmDialog& d = MakeDialog();
    auto beep = Clip("beep");
    d.SetupDialog({"ui_hello"}, std::vector<ButtonInfo>{ButtonInfo("ui_ok", {}, beep), ButtonInfo("ui_ok")},
                  false);
    auto buttons = Buttons(d);
    EXPECT_EQ(buttons[0]->GetComponent<ButtonPress>()->onClickAudioClip(), beep);
    // Compared by name, since the test holds no pointer to the clip that the template made; the
    // beep above can be compared by pointer.
    EXPECT_EQ(buttons[1]->GetComponent<ButtonPress>()->onClickAudioClip()->name, "click");
}

// The presses are made by invoking onClick directly, so this covers the dialog's own guard against
// a second press and not the blocking of input.
TEST_F(OverlaysTest, EveryButtonRunsItsActionThenClosesAndTheDialogGoes) {
    ConfirmDialog& d = MakeDialog();
    int ran = 0;
    d.SetupDialog({"ui_hello"}, std::vector<ButtonInfo>{ButtonInfo("ui_ok", [&] { ++ran; })}, false);
    // Taken while the dialog is alive, because d may not be touched after it has been destroyed.
    engine::Ref<ConfirmDialog> ref(&d);
    runtime.StepSeconds(0.5);
    engine::Button* button = Buttons(d)[0];
    // The runtime does not step between the two calls, so the button still exists for the second
    // one. The action has run once and "Open" is already false when the checks follow.
    button->onClick.Invoke();
    // A second press while the dialog closes does nothing.
    button->onClick.Invoke();
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(d.m_animator->GetBool("Open"));
    EXPECT_TRUE(runtime.StepUntil([&] { return !ref; }, 100));
}

// Counterpart of the test above: closing by itself does not remove the dialog, the
// "DestroyOnClose" flag does.
TEST_F(OverlaysTest, LeavingTheOpenStateKeepsTheDialogWithoutDestroyOnClose) {
    ConfirmDialog& d = MakeDialog();
    d.SetupDialog({"ui_hello"}, std::nullopt, false);
    engine::Ref<ConfirmDialog> ref(&d);
    runtime.StepSeconds(0.5);
    // SetupDialog sets this flag to true, so it has to be cleared after the setup and before
    // Close.
    d.m_animator->SetBool("DestroyOnClose", false);
    d.Close();
    runtime.StepSeconds(0.5);
    EXPECT_TRUE(ref);
}

// The graph has a single state, which is entered as soon as the animator runs. Its Destroy
// behaviour then removes the whole game object, not just the animator, within ten steps.
TEST_F(OverlaysTest, DestroyGoesWithItsStateOnEntry) {
    auto graph = std::make_shared<engine::AnimatorController>("Gone");
    graph->AddState("Gone", 1).AddBehaviour<Destroy>();
    engine::GameObject* o = engine::GameObject::Create("Flash", &canvasRect->gameObject());
    o->AddComponent<engine::Animator>().SetController(graph);
    engine::Ref<engine::GameObject> ref(o);
    EXPECT_TRUE(runtime.StepUntil([&] { return !ref; }, 10));
}

// Adds an OverlayManager with two overlays, a dialog template, a show sound and a scroller that
// counts its calls. The overlays are addressed by index: 0 is "Full" and 1 is "Goals".
class OverlayManagerTest : public OverlaysTest {
  protected:
    // Counts the calls and scrolls nothing, so a test can tell one pause from two.
    struct Carousel : engine::MonoBehaviour, PausableScroller {
        void PauseScroll() override { ++pauses; }
        void ResumeScroll() override { ++resumes; }
        int pauses = 0, resumes = 0;
    };
    OverlayManagerTest() {
        // The manager sits on the canvas object itself, so the dialogs it opens are looked for
        // among the canvas's direct children.
        host = &canvasRect->gameObject().AddComponent<OverlayManager>();
        host->confirmDialog = engine::Template{"Dialog"};
        host->_onShowAudioClip = Clip("whoosh");
        for (const char* name : {"Full", "Goals"}) {
            auto* o = engine::GameObject::Create(name, &canvasRect->gameObject());
            auto& a = o->AddComponent<engine::Animator>();
            a.SetController(OverlayGraph());
            host->overlay.emplace_back(&a);
        }
        carousel = &engine::GameObject::Create("Carousel")->AddComponent<Carousel>();
        host->featuredCardScroller = carousel;
        runtime.Step();
    }
    // Counts by clip name in the audio record. std::count_if returns a signed number; the cast
    // lets the tests compare with unsigned literals such as 1u without a sign warning.
    std::size_t Played(const std::string& clip) const {
        return static_cast<std::size_t>(std::count_if(audio->played.begin(), audio->played.end(),
                                                      [&](const auto& p) { return p.clip == clip; }));
    }
    OverlayManager* host = nullptr;
    Carousel* carousel = nullptr;
};

// At most one overlay is open at a time: opening 1 clears "Open" on 0 without a CloseOverlay in
// between. CloseOverlay then acts on the current overlay, clears currentOverlay and resumes the
// scroller once.
TEST_F(OverlayManagerTest, OpeningPausesTheCarouselPlaysTheSoundAndClosesTheOtherOverlay) {
    host->OpenOverlay(0);
    EXPECT_TRUE(host->overlay[0]->GetBool("Open"));
    EXPECT_EQ(host->currentOverlay.get(), host->overlay[0].get());
    EXPECT_EQ(carousel->pauses, 1);
    EXPECT_EQ(Played("whoosh"), 1u);
    host->OpenOverlay(1);
    EXPECT_FALSE(host->overlay[0]->GetBool("Open"));
    EXPECT_TRUE(host->overlay[1]->GetBool("Open"));
    host->CloseOverlay();
    EXPECT_FALSE(host->overlay[1]->GetBool("Open"));
    EXPECT_EQ(host->currentOverlay.get(), nullptr);
    EXPECT_EQ(carousel->resumes, 1);
}

// The second call must return before its side effects; otherwise the pause count and the sound
// count would both be 2.
TEST_F(OverlayManagerTest, OpeningTheOpenOverlayAgainDoesNothing) {
    host->OpenOverlay(0);
    host->OpenOverlay(0);
    EXPECT_EQ(carousel->pauses, 1);
    EXPECT_EQ(Played("whoosh"), 1u);
}

// ResumeScroll is called even though nothing was paused, so a PausableScroller has to cope with a
// resume that has no matching pause.
TEST_F(OverlayManagerTest, ClosingWithNoneOpenOnlyResumes) {
    host->CloseOverlay();
    EXPECT_EQ(carousel->resumes, 1);
}

TEST_F(OverlayManagerTest, DialogsOpenAboveEverythingElseOfTheHost) {
    ConfirmDialog* d = host->OpenDialog({"ui_hello"}, {ButtonInfo("ui_ok")});
    ASSERT_NE(d, nullptr);
    // Siblings later in the list are drawn over earlier ones, so being the last child, at index
    // childCount - 1, is what puts the dialog on top.
    EXPECT_EQ(&canvasRect->gameObject()
                   .transform()
                   .GetChild(canvasRect->gameObject().childCount() - 1)
                   ->gameObject(),
              &d->gameObject());
    EXPECT_EQ(Text(*d), "Hello");
}

TEST_F(OverlayManagerTest, TheInputBlockerFollowsItsSwitch) {
    auto* blocker = engine::GameObject::Create("Blocker", &canvasRect->gameObject());
    host->inputBlocker = blocker;
    host->SetInputBlocker(false);
    EXPECT_FALSE(blocker->activeSelf());
    host->SetInputBlocker(true);
    EXPECT_TRUE(blocker->activeSelf());
}

// The button is given no reference to the host, so the test looks through the world for the
// dialog. The size check guards the index below it and also shows that one tap opens one dialog.
TEST_F(OverlayManagerTest, TheHelpButtonExplainsBrowsing) {
    engine::GameObject::Create("Help")->AddComponent<HelpButtonActions>().HelpButtonTapped();
    auto dialogs = runtime.world().FindObjectsOfType<ConfirmDialog>();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(Text(*dialogs[0]), "How to browse");
    EXPECT_EQ(Label(*Buttons(*dialogs[0])[0]), "OK");
}

// The restart goes through a scene of its own: LoadRestartScene loads it, the component on its
// camera clears the world, and then "Initialization" is loaded. Both scenes must be registered
// before the restart begins.
TEST_F(OverlaysTest, RestartClearsEveryObjectButTheRestartCameraThenLoadsTheBootScene) {
    auto& world = runtime.world();
    int boots = 0;
    world.RegisterScene("Initialization", [&](engine::Scene&) {
        ++boots;
        engine::GameObject::Create("Fresh");
    });
    world.RegisterScene(kRestartScene, [](engine::Scene&) {
        engine::GameObject::Create(kRestartCamera)->AddComponent<RestartGameClearCache>();
    });
    auto* kept = engine::GameObject::Create("Coordinator");
    // Objects marked this way survive an ordinary scene change, so their disappearance below shows
    // that the restart removes them on purpose.
    engine::DontDestroyOnLoad(*kept);
    engine::GameObject::Create("Child", kept);
    auto& assets = engine::GameObject::Create("Assets")->AddComponent<content::AssetBundleManager>();
    engine::DontDestroyOnLoad(assets.gameObject());
    engine::Ref<engine::GameObject> keptRef(kept), assetsRef(&assets.gameObject());
    runtime.Step();
    RestartGame::LoadRestartScene();
    runtime.StepSeconds(0.3);
    // The clearing is not immediate: 0.3 seconds after the request the kept object is still there.
    EXPECT_TRUE(keptRef);
    ASSERT_TRUE(runtime.StepUntil([&] { return boots == 1; }, 200));
    runtime.Step();
    EXPECT_FALSE(keptRef);
    EXPECT_FALSE(assetsRef);
    EXPECT_EQ(engine::GameObject::Find("Canvas"), nullptr);
    EXPECT_NE(engine::GameObject::Find("Fresh"), nullptr);
    // The restart scene must not stay loaded beside the boot scene, or its camera would live on.
    EXPECT_EQ(world.GetSceneByName(kRestartScene), nullptr);
}

}  // namespace
