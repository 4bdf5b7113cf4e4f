// SPDX-License-Identifier: MIT
#include "ui/scan/CreateDialogBox.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Animator.h"
#include "ui/scan/ScanTipsManager.h"
#include "ui/shell/OverlayManager.h"

// Instantiates the dialog template under the overlay canvas, hands the scan pipeline to the
// ScanTipsManager inside it before the object is activated, and then sets the animator's flags. A
// missing canvas is logged; a failed instantiation returns null without a message. Null also comes
// back with the dialog open when it holds no ScanTipsManager.
ScanTipsManager* CreateDialogBox::OpenDialog() {
    auto* overlays = OverlayManager::instance();
    if (!overlays || !overlays->SSCCanvas) {
        engine::Debug::LogError("CreateDialogBox: no overlay canvas to open the dialog on");
        return nullptr;
    }
    engine::GameObject* made = engine::Instantiate(dialogPrefab, &overlays->SSCCanvas->gameObject());
    if (!made) return nullptr;
    auto* tips = made->GetComponentInChildren<ScanTipsManager>(true);
    if (tips) tips->imgDetect = imgDetect.get();
    made->SetActive(true);
    if (auto* animator = made->GetComponent<engine::Animator>()) {
        animator->SetBool("Open", true);
        animator->SetBool("DestroyOnClose", true);
    }
    return tips;
}
