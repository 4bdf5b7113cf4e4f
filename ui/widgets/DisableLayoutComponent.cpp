// SPDX-License-Identifier: MIT
#include "ui/widgets/DisableLayoutComponent.h"
#include "engine/object/GameObject.h"

#include "engine/object/Object.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

// Finds the layout group on its own object, lets the frame run to its end and then disables the
// group.
void DisableLayoutComponent::Start() {
    StartRoutine(DisableAtEndOfFrame());
}

engine::Routine DisableLayoutComponent::DisableAtEndOfFrame() {
    engine::LayoutGroup* group = GetComponent<engine::HorizontalLayoutGroup>();
    if (!group) group = GetComponent<engine::VerticalLayoutGroup>();
    if (!group) co_return;
    // The group can be destroyed during the wait, so it is held in a Ref and tested again
    // afterwards.
    engine::Ref<engine::LayoutGroup> target(group);
    co_await engine::EndOfFrame{};
    if (target) target->SetEnabled(false);
}
