// SPDX-License-Identifier: MIT
#include "ui/kit/DestroyBehaviours.h"

#include "engine/object/GameObject.h"

// Removes an animator's object on entering a state or, if "DestroyOnClose" is set, on leaving one.
void Destroy::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    engine::Destroy(animator.gameObject());
}

void DestroyOnStateExit::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    // Checked first, so graphs without this bool are never asked for it.
    if (animator.HasParameter("DestroyOnClose") && animator.GetBool("DestroyOnClose"))
        engine::Destroy(animator.gameObject());
}
