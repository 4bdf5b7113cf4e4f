// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "engine/camera/WebCamTexture.h"
#include "engine/object/Object.h"
#include "engine/packages/Asset.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/RawImage.h"

// The camera picture of the scan screen: the live texture upright, mirrored back when the camera
// mirrors, and covering its frame.
class WebCamTextureDisplay : public engine::MonoBehaviour {
  public:
    engine::Ref<engine::RawImage> display;
    engine::camera::WebCamTexture* activeTexture = nullptr;

    void SetWebcamTexture(engine::camera::WebCamTexture& texture);
    void EnvelopParent();

    void Update() override;
    void OnDestroy() override { activeTexture = nullptr; }

  private:
    // The picture copied in whenever the camera delivers a new one.
    void CopyPicture();
    std::shared_ptr<engine::packages::Texture2D> shown_;
    std::vector<std::uint8_t> pixels_;
};
