// SPDX-License-Identifier: MIT
#include "ui/shell/ConfirmDialogView.h"

#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIObjects.h"
#include "ui/kit/AnimatorControllers.h"
#include "ui/kit/Palette.h"
#include "ui/kit/ViewBuilding.h"
#include "ui/shell/ConfirmDialog.h"
#include "ui/widgets/ButtonPress.h"

namespace ui::shell {

using kit::Box;
using kit::Space;
using kit::TextStyle;

// Assembles the object trees of the confirm dialog and of its buttons in code. The dialog's tree
// ends with an empty button row and the name of a template, from which ConfirmDialog::SetupDialog
// makes one button per entry. The references set here are what SetupDialog works through, and it
// skips a text or row that is unset.
void BuildConfirmDialog(engine::GameObject& root) {
    kit::Stretch(engine::EnsureRectTransform(root));
    kit::Fill(root, kit::kScrim);
    root.AddComponent<engine::Animator>().SetController(kit::DialogController());
    auto& dialog = root.AddComponent<ConfirmDialog>();
    engine::GameObject& panel = Box("Panel", &root, {0.5f, 0.5f}, kDialogPanelSize).gameObject();
    kit::Fill(panel, kit::kPaper);
    engine::GameObject& text =
        Box("DialogText", &panel, {0.5f, 0.5f}, {Space(52), Space(24)}, {0, Space(5)}).gameObject();
    kit::Label(text, TextStyle::Body, kit::kInk);
    dialog.dialogText = &text.AddComponent<content::LocTMP>();
    // In Space steps from the panel's centre the row covers -18 to -8 and the text -7 to 17, so
    // the two do not overlap.
    engine::RectTransform& buttons =
        Box("Buttons", &panel, {0.5f, 0.5f}, {Space(56), Space(10)}, {0, -Space(13)});
    kit::CentredRow(buttons.gameObject());
    dialog.buttonGroup = &buttons;
    dialog.buttonPrefab = engine::Template{kDialogButtonTemplate};
}

void BuildDialogButton(engine::GameObject& root) {
    engine::EnsureRectTransform(root).SetSizeDelta({Space(16), Space(8)});
    kit::Fill(root, kit::kInk);
    root.AddComponent<engine::Button>();
    // SetupDialog looks for this component when a button brings its own click sound.
    root.AddComponent<ButtonPress>();
    engine::GameObject& label = kit::Stretched("Label", &root).gameObject();
    kit::Label(label, TextStyle::Body, kit::kPaper);
    label.AddComponent<content::LocTMP>();
    // SetupDialog switches the label on once it has set the text.
    label.SetActive(false);
}

}  // namespace ui::shell
