// SPDX-License-Identifier: MIT
#include "ui/shell/ConfirmDialog.h"

#include "content/localization/FormatArg.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/widgets/ButtonPress.h"

namespace {

// A button is named by its text, words joined and capitalised ("Debug proceed" is "DebugProceed"), so that
// scripts and tests can find it by a name without blanks.
std::string ButtonName(const std::string& text) {
    std::string name;
    // Starts true so that the first letter is raised as well.
    bool wordStart = true;
    for (char c : text) {
        if (c == ' ') {
            wordStart = true;
            continue;
        }
        // Only a to z are raised; digits, underscores and non-ASCII bytes pass through, so the key
        // "ui_ok" becomes "Ui_ok".
        name += wordStart && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        wordStart = false;
    }
    // An empty or all-blank text still gives the object a name.
    return name.empty() ? std::string("DialogButton") : name;
}

}  // namespace

// Meant for one call per dialog: the buttons and btnWidth add up and are never reset here.
void ConfirmDialog::SetupDialog(const std::vector<std::string>& dialogtxt,
                                const std::optional<std::vector<ButtonInfo>>& buttonInfos, bool useRawText) {
    if (content::LocTMP* label = dialogText.get(); label && !dialogtxt.empty()) {
        if (useRawText) {
            label->SetTextRaw(dialogtxt[0]);
        } else if (dialogtxt.size() == 1) {
            label->SetTextByID(dialogtxt[0]);
        } else {
            // The first entry is the key and the rest are its arguments, so {"key", "a", "b"}
            // formats "key" with "a" and "b".
            std::vector<content::FormatArg> args(dialogtxt.begin() + 1, dialogtxt.end());
            label->SetTextByIDFormat(dialogtxt[0], args);
        }
    }
    if (buttonGroup) btnGroupLayout = buttonGroup->GetComponent<engine::HorizontalLayoutGroup>();
    // Close uses this reference too, so the dialog can only animate shut after it has been set up.
    m_animator = GetComponent<engine::Animator>();
    if (buttonInfos && buttonGroup) {
        for (const ButtonInfo& info : *buttonInfos) {
            engine::GameObject* made = engine::Instantiate(buttonPrefab, &buttonGroup->gameObject());
            if (!made) continue;
            made->SetName(ButtonName(info.ButtonText));
            // The search includes inactive children because the button's template keeps its label
            // switched off until it has a text.
            if (auto* label = made->GetComponentInChildren<content::LocTMP>(true)) {
                if (useRawText)
                    label->SetTextRaw(info.ButtonText);
                else
                    label->SetTextByID(info.ButtonText);
                label->gameObject().SetActive(true);
            }
            if (info.OnClickAudioOverride)
                if (auto* press = made->GetComponent<ButtonPress>())
                    press->OverrideOnClickAudioClip(info.OnClickAudioOverride);
            if (auto* button = made->GetComponent<engine::Button>()) {
                // One listener runs the action and then closes; a press that lands while the dialog is
                // already closing does nothing, so no action runs twice.
                engine::Ref<ConfirmDialog> self(this);
                // The action is copied into the listener, since the caller's button list may be
                // gone by the time of the press. It may be empty, and calling an empty
                // std::function throws. The dialog is checked again afterwards because the action
                // itself may have destroyed it.
                button->onClick.AddListener([self, action = info.OnClick] {
                    if (!self || self->closing_) return;
                    if (action) action();
                    if (self) self->Close();
                });
            }
            if (auto* rect = made->GetComponent<engine::RectTransform>()) btnWidth += rect->rect().width;
        }
        if (btnGroupLayout) {
            const float groupWidth = buttonGroup->rect().width;
            // Shares the free width between the gaps, counting one at each end: a group 56 wide
            // with two buttons of 16 leaves 24, so the spacing is 24 / 3 = 8. The added one also
            // keeps the divisor above zero for an empty list.
            btnGroupLayout->SetSpacing((groupWidth - btnWidth) / static_cast<float>(buttonInfos->size() + 1));
        }
    }
    if (engine::Animator* animator = m_animator.get()) {
        animator->SetBool("Open", true);
        animator->SetBool("DestroyOnClose", true);
    }
}

void ConfirmDialog::Close() {
    // Set before the animation starts, so that presses landing while it plays are ignored.
    closing_ = true;
    if (engine::Animator* animator = m_animator.get()) animator->SetBool("Open", false);
}
