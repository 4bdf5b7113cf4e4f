// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/localization/LocTMP.h"
#include "engine/object/World.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/Animator.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/shell/ButtonInfo.h"

// A modal dialog: one text and a row of buttons; every button closes it after its own action, and the
// closing animation destroys it.
class ConfirmDialog : public engine::MonoBehaviour {
  public:
    engine::Ref<content::LocTMP> dialogText;
    engine::Ref<engine::RectTransform> buttonGroup;
    engine::Template buttonPrefab;
    float btnWidth = 0;
    engine::Ref<engine::HorizontalLayoutGroup> btnGroupLayout;
    engine::Ref<engine::Animator> m_animator;

    // Raw mode shows dialogtxt[0] and the button texts as they are; otherwise they are keys, and further
    // texts are the format arguments of the first. Without buttons the dialog cannot close itself.
    void SetupDialog(const std::vector<std::string>& dialogtxt,
                     const std::optional<std::vector<ButtonInfo>>& buttonInfos, bool useRawText);
    void Close();
    bool closing() const { return closing_; }

  private:
    bool closing_ = false;
};
