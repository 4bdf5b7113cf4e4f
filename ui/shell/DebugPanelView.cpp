// SPDX-License-Identifier: MIT
#include "ui/shell/DebugPanelView.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "ui/kit/Palette.h"
#include "ui/kit/ViewBuilding.h"
#include "ui/shell/DebugActions.h"
#include "ui/shell/DebugButtonActions.h"
#include "ui/shell/OptionsRows.h"

namespace ui::shell {
namespace {

using engine::GameObject;
using kit::Space;
using kit::TextStyle;

// Developer tools speak English; they are never shown to users.
DebugButtonActions& HoldButton(const std::string& name, GameObject& content, int row,
                               const std::string& text) {
    GameObject& object = OptionsRow(name, content, row).gameObject();
    // White, so the flash shows its colours as they are; the label keeps the button readable.
    kit::Fill(object, engine::Color::white());
    kit::Label(kit::Stretched("Label", &object).gameObject(), TextStyle::Body, kit::kInk).SetText(text);
    object.AddComponent<engine::Button>();
    return object.AddComponent<DebugButtonActions>();
}

// A hold button whose work is one action of a tool component on its own object.
template <class Tool>
void HoldTool(GameObject& content, int row, const std::string& name, const std::string& text,
              void (Tool::*run)()) {
    DebugButtonActions& hold = HoldButton(name, content, row, text);
    engine::Ref<Tool> tool(&hold.gameObject().AddComponent<Tool>());
    hold.work.AddPersistentListener([tool, run] {
        if (tool) ((*tool).*run)();
    });
}

}  // namespace

void BuildDebugPanel(GameObject& content) {
    kit::Label(OptionsRow("DebugHint", content, 0).gameObject(), TextStyle::Caption, kit::kIdle)
        .SetText("Hold a button for 1.5 seconds to run it");

    HoldTool(content, 1, "DebugClearPrefs", "Clear preferences", &DebugClearPlayerPrefs::ClearAllPrefs);
    HoldTool(content, 2, "DebugClearOwned", "Clear owned cards", &DebugClearPlayerSave::ClearPlayerSave);
    HoldTool(content, 3, "DebugClearBundles", "Unload content and restart",
             &DebugClearAssetBundles::ClearAssetBundles);
    HoldTool(content, 4, "DebugAcquireAll", "Acquire all cards", &DebugAcquireAllCards::AcquireAllCards);
    // The card-on-click switch has no behaviour; its object stays out of sight.
    GameObject& onClick = OptionsRow("DebugAcquireCardOnClick", content, 5).gameObject();
    onClick.AddComponent<DebugAcquireCardOnClick>();
    onClick.AddComponent<DisableOnNonDebugBuilds>();

    GameObject& date = OptionsRow("DebugOverrideDate", content, 5).gameObject();
    kit::Fill(date, engine::Color::white());
    GameObject& text = kit::Stretched("Text", &date).gameObject();
    auto& shown = kit::Label(text, TextStyle::Body, kit::kInk);
    GameObject& hint = kit::Stretched("Placeholder", &date).gameObject();
    kit::Label(hint, TextStyle::Body, kit::kIdle).SetText("Override date (yyyy-mm-dd)");
    auto& field = date.AddComponent<engine::InputField>();
    field.SetTextComponent(&shown);
    field.SetPlaceholder(hint.GetComponent<engine::Text>());
    auto& modify = date.AddComponent<ModifyDate>();
    engine::Ref<ModifyDate> self(&modify);
    field.onEndEdit.AddPersistentListener([self](const std::string& value) {
        if (self) self->OnUpdateModifyDate(value);
    });
}

}  // namespace ui::shell
