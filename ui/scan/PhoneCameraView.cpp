// SPDX-License-Identifier: MIT
#include "ui/scan/PhoneCameraView.h"

#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UIObjects.h"

namespace ui::scan {
namespace {

engine::RectTransform& Filling(const char* name, engine::GameObject& parent) {
    engine::RectTransform& rect = engine::CreateUIObject(name, &parent);
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    return rect;
}

}  // namespace

PhoneCamera& BuildPhoneCamera(engine::GameObject& parent) {
    engine::GameObject& root = Filling("PhoneCamera", parent).gameObject();
    engine::RectTransform& rotated = Filling("CameraRotatedParent", root);
    engine::GameObject& picture = Filling("CameraBackground", rotated.gameObject()).gameObject();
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
