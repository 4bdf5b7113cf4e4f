// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/localization/LocalizationAsset.h"
#include "content/localization/LocalizationManager.h"
#include "content/localization/LocalizationSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/WidgetTestSupport.h"
#include "ui/kit/AnimatorControllers.h"
#include "ui/shell/ConfirmDialog.h"
#include "ui/widgets/ButtonPress.h"

namespace overlays_test {

using widgets_test::Clip;

// A language table with a few texts, the sound effects player, and a small dialog template whose
// 900-unit button row and 200-unit buttons keep the layout figures round.
class OverlaysTest : public widgets_test::WidgetTest {
  protected:
    OverlaysTest() {
        auto settings = std::make_shared<content::LocalizationSettings>();
        settings->useLanguageTags = false;
        settings->alwaysUseEnglish = false;
        // Installed before the LocalizationManager is added, and shared by the whole process until
        // the destructor clears it.
        content::LocalizationSettings::SetInstance(settings);
        auto* loc = &engine::GameObject::Create("Loc")->AddComponent<content::LocalizationManager>();
        loc->loadedLocTable = std::make_shared<content::LocalizationAsset>();
        loc->loadedLocTable->locTable.Set("ui_ok", "OK");
        loc->loadedLocTable->locTable.Set("ui_hello", "Hello");
        // The only entry with placeholders; a dialog needs two more strings after this key to fill
        // {0} and {1}.
        loc->loadedLocTable->locTable.Set("ui_pair", "{0} and {1}");
        loc->loadedLocTable->locTable.Set("ui_browse_help_text", "How to browse");
        auto& world = runtime.world();
        // Registration only stores the builder under its name. "Dialog" refers to "Button200" by
        // that name, so the two strings must stay the same.
        world.RegisterTemplate("Button200", [](engine::GameObject& root) {
            engine::EnsureRectTransform(root).SetSizeDelta({200, 100});
            root.AddComponent<engine::Image>();
            root.AddComponent<engine::Button>();
            // The default sound of a button, which a ButtonInfo with a clip of its own can
            // replace.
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
            // Text reads the engine::Text on this same object, so the LocTMP must not be moved to
            // another one.
            dialog.dialogText = &text.gameObject().AddComponent<content::LocTMP>();
            auto& group = engine::CreateUIObject("Buttons", &root);
            // With buttons 200 wide, three of them leave 900 - 600 = 300 units, or 75 for each of
            // four equal gaps.
            group.SetSizeDelta({900, 100});
            group.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
            dialog.buttonGroup = &group;
            dialog.buttonPrefab = engine::Template{"Button200"};
        });
        // Kept so that a test can reach the player's object; the world owns it, so the pointer is
        // not to be deleted.
        sfxObject = &AddSoundEffects().gameObject();
    }
    // Without this the settings would leak into the next test in the same process.
    ~OverlaysTest() override { content::LocalizationSettings::SetInstance(nullptr); }

    // Places the dialog under the canvas. The reference is good only until the dialog is
    // destroyed; hold an engine::Ref to watch for that.
    ConfirmDialog& MakeDialog() {
        return *engine::Instantiate(engine::Template{"Dialog"}, &canvasRect->gameObject())
                    ->GetComponent<ConfirmDialog>();
    }
    static std::string Text(ConfirmDialog& d) { return d.dialogText->GetComponent<engine::Text>()->text(); }
    // Searches below the button row only, so buttons elsewhere in the dialog or on the canvas are
    // not counted.
    static std::vector<engine::Button*> Buttons(ConfirmDialog& d) {
        return d.buttonGroup->gameObject().GetComponentsInChildren<engine::Button>();
    }
    static std::string Label(engine::Button& b) { return b.GetComponentInChildren<engine::Text>()->text(); }

    engine::GameObject* sfxObject = nullptr;
};

}  // namespace overlays_test
