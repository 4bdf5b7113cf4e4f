// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <vector>

#include "engine/camera/WebCamTexture.h"

namespace scanner {

// Owner of the app's one camera texture: the first back-facing camera, made on first use.
class WebCamTextureHelper {
  public:
    // None when there is no back-facing camera; asked again on the next use.
    static engine::camera::WebCamTexture* ActiveTexture();
    // The first device in list order that is not front-facing, asked at the screen's size; "No Webcams
    // Found!" is logged as an error for an empty list.
    static std::unique_ptr<engine::camera::WebCamTexture> SetupBackfacingWebcam(
        const std::vector<engine::camera::WebCamDevice>& devices);
    // Forgets the texture (tests, and the app's shutdown).
    static void Reset();
};

}  // namespace scanner
