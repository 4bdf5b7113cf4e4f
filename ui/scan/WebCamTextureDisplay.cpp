// SPDX-License-Identifier: MIT
#include "ui/scan/WebCamTextureDisplay.h"

#include <cstdlib>
#include <cstring>

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "scanner/WebCamTextureDisplay.h"

// Shows the live camera picture in a raw image: new frames are copied into a texture held here,
// and the image is turned, mirrored and sized to match the camera. SetWebcamTexture hands over the
// camera, Update carries on from there frame by frame, and EnvelopParent is run again whenever the
// texture is made anew. The camera is kept as a plain pointer, so it must outlive its use here.
void WebCamTextureDisplay::SetWebcamTexture(engine::camera::WebCamTexture& texture) {
    activeTexture = &texture;
    CopyPicture();
}

void WebCamTextureDisplay::EnvelopParent() {
    if (!display || !activeTexture) return;
    auto* rect = display->GetComponent<engine::RectTransform>();
    auto* parent = rect && rect->gameObject().parent()
                       ? rect->gameObject().parent()->GetComponent<engine::RectTransform>()
                       : nullptr;
    if (!parent) return;
    const engine::Rect area = parent->rect();
    const cv::Size2f size = scanner::WebCamTextureDisplay::EnvelopParent(
        {area.width, area.height}, {activeTexture->width(), activeTexture->height()},
        activeTexture->videoRotationAngle());
    rect->SetSizeDelta({size.width, size.height});
}

void WebCamTextureDisplay::CopyPicture() {
    if (!display || !activeTexture || activeTexture->width() <= 0 || activeTexture->height() <= 0) return;
    const int w = activeTexture->width(), h = activeTexture->height();
    // A new texture is needed only for the first picture or a changed size, such as 640 by 480
    // becoming 1280 by 720.
    if (!shown_ || shown_->width() != w || shown_->height() != h) {
        shown_ = std::make_shared<engine::packages::Texture2D>("CameraPicture", w, h);
        display->SetTexture(shown_);
        EnvelopParent();
    }
    activeTexture->GetPixels32(pixels_);
    // Four bytes make one colour: 640 by 480 pixels arrive as 1228800 bytes and give 307200
    // colours.
    std::vector<engine::packages::Color32> colours(pixels_.size() / 4);
    std::memcpy(colours.data(), pixels_.data(), colours.size() * 4);
    shown_->SetPixels32(colours);
}

void WebCamTextureDisplay::Update() {
    if (!display || !activeTexture) return;
    // The second test keeps trying while nothing has been shown yet, as when the camera still had
    // no size in SetWebcamTexture.
    if (activeTexture->didUpdateThisFrame() || !shown_) CopyPicture();
    const int angle = activeTexture->videoRotationAngle();
    auto& transform = display->gameObject().transform();
    transform.SetLocalRotation(
        engine::Quaternion::Euler(0, 0, scanner::WebCamTextureDisplay::Rotation(angle)));
    const cv::Point2f scale =
        scanner::WebCamTextureDisplay::Scale(angle, activeTexture->videoVerticallyMirrored());
    transform.SetLocalScale({scale.x, scale.y, 1});
}
