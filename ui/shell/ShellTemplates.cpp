// SPDX-License-Identifier: MIT
#include "ui/shell/ShellTemplates.h"

#include "engine/object/GameObject.h"
#include "ui/kit/KitTemplates.h"
#include "ui/shell/ConfirmDialogView.h"
#include "ui/shell/DebugManager.h"
#include "ui/shell/MusicManager.h"
#include "ui/shell/OptionsView.h"
#include "ui/shell/PrivacyAndTOUManager.h"

namespace ui::shell {

// Registers with the given world a builder for each object the shell creates by template name. The
// dialog, its button and the language entry have their own build functions, the music manager
// comes from a kit helper, and the other two managers are a single component added to the root.
void RegisterTemplates(engine::World& world) {
    world.RegisterTemplate(kConfirmDialogTemplate, BuildConfirmDialog);
    world.RegisterTemplate(kDialogButtonTemplate, BuildDialogButton);
    world.RegisterTemplate("MusicManager", kit::WithAudioSource<MusicManager>);
    world.RegisterTemplate("PrivacyAndTOUManager",
                           [](engine::GameObject& root) { root.AddComponent<PrivacyAndTOUManager>(); });
    world.RegisterTemplate("DebugManager",
                           [](engine::GameObject& root) { root.AddComponent<DebugManager>(); });
    world.RegisterTemplate(kLanguageEntryTemplate, BuildLanguageEntry);
}

}  // namespace ui::shell
