// SPDX-License-Identifier: MIT
#include "ui/scan/PhoneCameraView.h"

#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/RawImage.h"
#include "ui/kit/ViewBuilding.h"

namespace ui::scan {

// Builds the preview as three nested objects and wires them to a PhoneCamera on the outermost. The
// middle one takes the rotation and the innermost holds the image, its mirroring and its aspect
// ratio, so these adjustments stay separate. The picture starts inactive, and EnableCamera shows
// it once the camera plays.
PhoneCamera& BuildPhoneCamera(engine::GameObject& parent) {
    engine::GameObject& root = kit::Stretched("PhoneCamera", &parent).gameObject();
    engine::RectTransform& rotated = kit::Stretched("CameraRotatedParent", &root);
    engine::GameObject& picture = kit::Stretched("CameraBackground", &rotated.gameObject()).gameObject();
    auto& background = picture.AddComponent<engine::RawImage>();
    auto& fitter = picture.AddComponent<engine::AspectRatioFitter>();
    fitter.SetAspectMode(engine::AspectRatioFitter::AspectMode::EnvelopeParent);
    picture.SetActive(false);

    auto& camera = root.AddComponent<PhoneCamera>();
    camera.background = &background;
    camera.fitter = &fitter;
    camera.rotatedParent = &rotated;
    return camera;
}

}  // namespace ui::scan
